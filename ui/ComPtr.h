#pragma once
// A COM interface pointer that is released when it goes out of scope, so that
// every call into the system's speech interface lets go of what it got on every path.

#include <unknwn.h>

#include "ui/ComLibrary.h"

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            pointer_ = other.pointer_;
            other.pointer_ = nullptr;
        }
        return *this;
    }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // For a call that hands out a new reference; whatever was held is released first.
    Interface** put() {
        reset();
        return &pointer_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void reset() {
        if (pointer_) pointer_->Release();
        pointer_ = nullptr;
    }

private:
    Interface* pointer_ = nullptr;
};

// Memory the speech interface handed out with CoTaskMemAlloc (token ids, strings).
class CoTaskText {
public:
    CoTaskText() = default;
    ~CoTaskText() { Free(); }
    CoTaskText(const CoTaskText&) = delete;
    CoTaskText& operator=(const CoTaskText&) = delete;

    wchar_t** put() {
        Free();
        return &text_;
    }
    const wchar_t* get() const { return text_; }

private:
    // Only COM hands such text out, so COM is loaded whenever there is some to free.
    void Free() {
        if (text_ && Com()) Com()->taskMemFree(text_);
        text_ = nullptr;
    }

    wchar_t* text_ = nullptr;
};
