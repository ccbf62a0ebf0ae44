// The test speech server: an in-process COM DLL that the speech tests register in
// their Wine prefix. It holds
// - the test voice's engine (TestEngineClsid): it writes what it is asked to say,
//   when and by which voice to the file named by its token's "Log" value, and takes
//   the token's "SpeakMs" milliseconds to say it unless it is told to stop;
// - a stand-in for the system's voice object and voice category (registered per
//   user under the system's CLSID_SpVoice and CLSID_SpObjectTokenCategory), because
//   Wine 8's own are stubs that never reach an engine. It answers the calls Orvela
//   makes as Windows' SAPI does: categories and tokens by their registry keys (full
//   ids, "Name=Value" attributes matched against ;-separated lists), and a voice that
//   speaks on a thread of its own, creates the engine from the token's CLSID, gives it
//   the token, and stops it through GetActions when purged or released.

#include "tests/speech/SpeechEngineInterfaces.h"
#include "tests/speech/TestSpeechIds.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cwchar>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

LONG objects = 0;

// Returns a copy that the receiver owns and frees with CoTaskMemFree, as COM expects of strings
// handed out, or null when memory runs out. The size + 1 takes the terminator along.
wchar_t* CoCopy(const std::wstring& text) {
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy) std::wmemcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The first call only measures and the second fills the string. The length is passed explicitly,
// so no terminator is counted or written.
std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The registry key of a SAPI id: "HKEY_LOCAL_MACHINE\..." or "HKEY_CURRENT_USER\...".
bool SplitId(const std::wstring& id, HKEY& root, std::wstring& path) {
    static const struct { const wchar_t* name; HKEY root; } kRoots[] = {
        {L"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE}, {L"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER}};
    for (const auto& r : kRoots) {
        const std::size_t length = std::wcslen(r.name);
        // The id must be longer than the prefix, so a bare root with no key below it is refused.
        // The prefix is matched without case: "hkey_current_user\Software\X" gives
        // HKEY_CURRENT_USER and "Software\X".
        if (id.size() > length && _wcsnicmp(id.c_str(), r.name, length) == 0) {
            root = r.root;
            path = id.substr(length);
            return true;
        }
    }
    return false;
}

bool ReadString(const std::wstring& id, const wchar_t* name, std::wstring& value) {
    HKEY root;
    std::wstring path;
    if (!SplitId(id, root, path)) return false;
    wchar_t data[1024];
    DWORD size = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    // Only a REG_SZ value is accepted. One of another type, or too long for the buffer, is
    // reported like a missing one, and `value` then keeps what it held.
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, &type, data, &size) != ERROR_SUCCESS) return false;
    value.assign(data);
    return true;
}

bool KeyExists(const std::wstring& id) {
    HKEY root, key;
    std::wstring path;
    if (!SplitId(id, root, path) || RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// One "Name=Value" of a required-attributes string against the token's Attributes
// key; the value may be one of a ;-separated list.
bool Matches(const std::wstring& tokenId, const wchar_t* required) {
    // No requirement at all is met by every token.
    if (!required || !*required) return true;
    std::wstring rest = required;
    // Each round takes one term off the front, and every term must hold. For
    // "Language=411;Gender=Female" the first round checks Language and leaves "Gender=Female" for
    // the second.
    while (!rest.empty()) {
        const std::size_t end = rest.find(L';');
        const std::wstring term = rest.substr(0, end);
        rest = end == std::wstring::npos ? L"" : rest.substr(end + 1);
        const std::size_t equals = term.find(L'=');
        // A term without "=" is passed over and rules no token out.
        if (equals == std::wstring::npos) continue;
        std::wstring have;
        if (!ReadString(tokenId + L"\\Attributes", term.substr(0, equals).c_str(), have)) return false;
        const std::wstring want = term.substr(equals + 1);
        bool found = false;
        // With "409;411" stored and 411 wanted, the first item is "409", start moves to 4 and the
        // second item "411" matches. The test is <= so that an empty value, or the end after a
        // trailing separator, still counts as one empty item.
        for (std::size_t start = 0; start <= have.size();) {
            const std::size_t stop = have.find(L';', start);
            const std::wstring item = have.substr(start, stop == std::wstring::npos ? std::wstring::npos : stop - start);
            found = found || _wcsicmp(item.c_str(), want.c_str()) == 0;
            if (stop == std::wstring::npos) break;
            start = stop + 1;
        }
        if (!found) return false;
    }
    return true;
}

// Reference counting shared by the objects made on the heap. The count starts at 1, which belongs
// to whoever wrote `new`; handing the pointer out passes that reference on. The destructor is
// virtual so that `delete this` runs the derived class's clean-up.
template <class Derived, class... Interfaces>
class Object : public Interfaces... {
public:
    Object() { InterlockedIncrement(&objects); }
    virtual ~Object() { InterlockedDecrement(&objects); }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The result is kept in a local because refs_ may no longer exist once the object has
        // deleted itself.
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return left;
    }

private:
    LONG refs_ = 1;
};

// Stands where a method's body would, right after `override`, for the interface methods this
// server does not support.
#define NOT_HERE { return E_NOTIMPL; }

// A registry key as SAPI shows one (ISpDataKey); the token and the category are keys too.
template <class Interface>
class DataKeyOf : public Object<DataKeyOf<Interface>, Interface> {
public:
    // The key's full id with its root name, in the form SplitId takes. It is empty until SetId
    // succeeds or the creator fills it in.
    std::wstring id;

    HRESULT STDMETHODCALLTYPE SetData(LPCWSTR, ULONG, const BYTE*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetData(LPCWSTR, ULONG*, BYTE*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetStringValue(LPCWSTR, LPCWSTR) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetStringValue(LPCWSTR name, LPWSTR* value) override {
        if (!value) return E_POINTER;
        *value = nullptr;
        std::wstring text;
        // The result is already null here, so a caller may pass it to CoTaskMemFree whether or not
        // the value was found.
        if (!ReadString(id, name, text)) return SPERR_NOT_FOUND;
        *value = CoCopy(text);
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE SetDWORD(LPCWSTR, DWORD) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetDWORD(LPCWSTR, DWORD*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE OpenKey(LPCWSTR name, ISpDataKey** key) override;
    HRESULT STDMETHODCALLTYPE CreateKey(LPCWSTR, ISpDataKey**) override NOT_HERE
    HRESULT STDMETHODCALLTYPE DeleteKey(LPCWSTR) override NOT_HERE
    HRESULT STDMETHODCALLTYPE DeleteValue(LPCWSTR) override NOT_HERE
    HRESULT STDMETHODCALLTYPE EnumKeys(ULONG, LPWSTR*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE EnumValues(ULONG, LPWSTR*) override NOT_HERE
};

// The plain key that OpenKey hands out. It is defined ahead of OpenKey's body because that body
// creates one and needs the complete type.
class DataKey : public DataKeyOf<ISpDataKey> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_ISpDataKey) {
            *out = static_cast<ISpDataKey*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
};

template <class Interface>
HRESULT DataKeyOf<Interface>::OpenKey(LPCWSTR name, ISpDataKey** key) {
    if (!key) return E_POINTER;
    *key = nullptr;
    // The subkey's id is the parent's with the name appended, so it keeps the root and can itself
    // be opened further or read by ReadString.
    const std::wstring sub = id + L"\\" + (name ? name : L"");
    if (!KeyExists(sub)) return SPERR_NOT_FOUND;
    // The new key's first reference goes to the caller, so there is no AddRef.
    auto* opened = new DataKey;
    opened->id = sub;
    *key = opened;
    return S_OK;
}

// One installed voice, named by its registry key. It reads its values through DataKeyOf and turns
// its "CLSID" value into a running engine.
class Token : public DataKeyOf<ISpObjectToken> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_ISpDataKey || iid == IID_ISpObjectToken) {
            *out = static_cast<ISpObjectToken*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE SetId(LPCWSTR, LPCWSTR tokenId, WINBOOL) override {
        // The key must exist before the id is taken; on failure the token keeps the id it had.
        if (!tokenId || !KeyExists(tokenId)) return SPERR_NOT_FOUND;
        id = tokenId;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetId(LPWSTR* out) override {
        if (!out) return E_POINTER;
        *out = CoCopy(id);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE GetCategory(ISpObjectTokenCategory**) override NOT_HERE
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, DWORD context, REFIID iid, void** out) override {
        // Goes from the token's "CLSID" text to an engine in three steps: create the object, give
        // it this token, and only then ask for the interface the caller wants. A CLSID that is
        // missing or does not parse counts as not found.
        if (!out) return E_POINTER;
        *out = nullptr;
        std::wstring clsidText;
        CLSID clsid;
        if (!ReadString(id, L"CLSID", clsidText) || FAILED(CLSIDFromString(clsidText.c_str(), &clsid))) {
            return SPERR_NOT_FOUND;
        }
        // IUnknown is asked for first because the object must receive its token before the caller
        // gets hold of it.
        IUnknown* object = nullptr;
        HRESULT result = CoCreateInstance(clsid, outer, context, IID_IUnknown, reinterpret_cast<void**>(&object));
        if (FAILED(result)) return result;
        ISpObjectWithToken* withToken = nullptr;
        // An object without ISpObjectWithToken is still accepted; one that has it but refuses the
        // token makes the whole creation fail.
        if (SUCCEEDED(object->QueryInterface(IID_ISpObjectWithToken, reinterpret_cast<void**>(&withToken)))) {
            result = withToken->SetObjectToken(this);
            withToken->Release();
        }
        if (SUCCEEDED(result)) result = object->QueryInterface(iid, out);
        // Drops the reference from the creation. On success the caller's own, taken by
        // QueryInterface, keeps the object alive; on failure this lets go of it.
        object->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE GetStorageFileName(REFCLSID, LPCWSTR, LPCWSTR, ULONG, LPWSTR*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE RemoveStorageFileName(REFCLSID, LPCWSTR, WINBOOL) override NOT_HERE
    HRESULT STDMETHODCALLTYPE Remove(const CLSID*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR, void*, ULONG, IUnknown*, WINBOOL*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG, IUnknown*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE MatchesAttributes(LPCWSTR attributes, WINBOOL* matches) override {
        if (!matches) return E_POINTER;
        *matches = Matches(id, attributes);
        return S_OK;
    }
};

// A list of the token ids that matched when it was made; later changes in the registry do not
// alter it. Token objects are created only as they are asked for.
class TokenList : public Object<TokenList, IEnumSpObjectTokens> {
public:
    std::vector<std::wstring> ids;
    // Index of the id that Next gives out next. It stays between 0 and ids.size(), which Skip
    // relies on for its subtraction.
    ULONG next = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IEnumSpObjectTokens) {
            *out = static_cast<IEnumSpObjectTokens*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) override {
        if (!tokens) return E_POINTER;
        ULONG given = 0;
        // With three ids, Next(2) gives two tokens and S_OK; a second Next(2) gives the one left
        // and S_FALSE. `fetched` tells the caller how many slots were filled, as those past it are
        // not touched.
        for (; given < count && next < ids.size(); ++given, ++next) Item(next, &tokens[given]);
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // The count is compared with what is left rather than added first, so a huge one cannot
        // wrap around. With three ids and next at 2, Skip(5) finds 5 > 1 and stops at 3.
        next = count > ids.size() - next ? static_cast<ULONG>(ids.size()) : next + count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumSpObjectTokens**) override NOT_HERE
    HRESULT STDMETHODCALLTYPE Item(ULONG index, ISpObjectToken** token) override {
        // Each call makes a new Token, whose first reference is the caller's, and leaves the
        // position of Next alone.
        if (!token) return E_POINTER;
        *token = nullptr;
        if (index >= ids.size()) return SPERR_NO_MORE_ITEMS;
        auto* made = new Token;
        made->id = ids[index];
        *token = made;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) override {
        if (!count) return E_POINTER;
        *count = static_cast<ULONG>(ids.size());
        return S_OK;
    }
};

// A group of voices under one registry key. SetId must succeed before EnumTokens, which looks at
// the subkeys of its "Tokens" key.
class Category : public DataKeyOf<ISpObjectTokenCategory> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_ISpDataKey || iid == IID_ISpObjectTokenCategory) {
            *out = static_cast<ISpObjectTokenCategory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE SetId(LPCWSTR categoryId, WINBOOL) override {
        if (!categoryId || !KeyExists(categoryId)) return SPERR_NOT_FOUND;
        id = categoryId;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetId(LPWSTR* out) override {
        if (!out) return E_POINTER;
        *out = CoCopy(id);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE GetDataKey(SPDATAKEYLOCATION, ISpDataKey**) override NOT_HERE
    HRESULT STDMETHODCALLTYPE EnumTokens(LPCWSTR required, LPCWSTR, IEnumSpObjectTokens** out) override {
        // Only the required attributes are applied; the optional ones have no parameter name and
        // do not affect the order. When no token matches, the caller still gets S_OK, with an
        // empty list.
        if (!out) return E_POINTER;
        *out = nullptr;
        if (id.empty()) return SPERR_UNINITIALIZED;
        HKEY root, key;
        std::wstring path;
        if (!SplitId(id + L"\\Tokens", root, path) || RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return SPERR_NOT_FOUND;
        }
        auto* list = new TokenList;
        wchar_t name[256];
        for (DWORD index = 0;; ++index) {
            // RegEnumKeyExW overwrites the length with that of the name it found, so it must be
            // set again each round. 256 holds the longest key name, 255 characters, and its
            // terminator.
            DWORD length = 256;
            // Any failure ends the listing, the normal end of the subkeys included, and what was
            // found so far is returned.
            if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            const std::wstring tokenId = id + L"\\Tokens\\" + name;
            if (Matches(tokenId, required)) list->ids.push_back(tokenId);
        }
        RegCloseKey(key);
        *out = list;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDefaultTokenId(LPCWSTR) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetDefaultTokenId(LPWSTR*) override NOT_HERE
};

// --- The voice -------------------------------------------------------------------

class Voice;

// What the engine sees of the voice during one text. It lives only as long as that call to Speak,
// so an engine must not keep the pointer; for the same reason the reference counts are fixed and
// QueryInterface adds none.
class Site : public ISpTTSEngineSite {
public:
    // Takes the flag by reference, so a stop asked for after the text has begun is seen at the
    // next GetActions.
    explicit Site(const std::atomic<bool>& stop) : stop_(stop) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_ISpEventSink || iid == __uuidof(ISpTTSEngineSite)) {
            *out = static_cast<ISpTTSEngineSite*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the speaking thread's stack
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE AddEvents(const SPEVENT*, ULONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetEventInterest(ULONGLONG* interest) override {
        *interest = 0;
        return S_OK;
    }
    DWORD STDMETHODCALLTYPE GetActions() override { return stop_ ? SPVES_ABORT : SPVES_CONTINUE; }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG bytes, ULONG* written) override {
        // Claims every byte as taken, so the engine never has to write a rest again.
        if (written) *written = bytes;  // there is no sound device to play it on
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRate(long* rate) override {
        *rate = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVolume(USHORT* volume) override {
        *volume = 100;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSkipInfo(SPVSKIPTYPE* type, long* count) override {
        *type = SPVST_SENTENCE;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CompleteSkip(long) override { return S_OK; }

private:
    const std::atomic<bool>& stop_;
};

// Callers put texts into queue_, and one thread takes them out and runs the engine. mutex_ guards
// the queue, the engine, the token and the state flags, but it is not held while the engine
// speaks, so calls can come in and stop it meanwhile.
class Voice : public Object<Voice, ISpVoice> {
public:
    Voice() : thread_([this] { Run(); }) {}
    ~Voice() override {
        {
            // The flags are set under the lock so that the thread cannot miss them between testing
            // its condition and going to sleep. stop_ cuts the text being spoken and closing_ ends
            // the loop after it.
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.clear();
            stop_ = true;
            closing_ = true;
        }
        wake_.notify_all();
        // The thread must have ended before the engine and the token are released below, since it
        // may still be inside the engine's Speak.
        thread_.join();
        if (engine_) engine_->Release();
        if (token_) token_->Release();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // The event and notify interfaces are bases of ISpVoice in a single line, so one pointer
        // serves for all four ids.
        if (iid == IID_IUnknown || iid == IID_ISpVoice || iid == IID_ISpEventSource || iid == IID_ISpNotifySource) {
            *out = static_cast<ISpVoice*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE SetNotifySink(ISpNotifySink*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetNotifyWindowMessage(HWND, UINT, WPARAM, LPARAM) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM, LPARAM) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackInterface(ISpNotifyCallback*, WPARAM, LPARAM) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetNotifyWin32Event() override NOT_HERE
    HRESULT STDMETHODCALLTYPE WaitForNotifyEvent(DWORD) override NOT_HERE
    HANDLE STDMETHODCALLTYPE GetNotifyEventHandle() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG, ULONGLONG) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetEvents(ULONG, SPEVENT*, ULONG*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetInfo(SPEVENTSOURCEINFO*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetOutput(IUnknown*, WINBOOL) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetOutputObjectToken(ISpObjectToken**) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetOutputStream(ISpStreamFormat**) override NOT_HERE
    HRESULT STDMETHODCALLTYPE Pause() override NOT_HERE
    HRESULT STDMETHODCALLTYPE Resume() override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetVoice(ISpObjectToken* token) override {
        if (!token) return E_INVALIDARG;
        // The engine is created before the lock is taken and before anything is changed: if that
        // fails, the old voice, its queue and the text being spoken go on as they were.
        ISpTTSEngine* engine = nullptr;
        const HRESULT result = token->CreateInstance(nullptr, CLSCTX_INPROC_SERVER, __uuidof(ISpTTSEngine),
                                                     reinterpret_cast<void**>(&engine));
        if (FAILED(result)) return result;
        std::unique_lock<std::mutex> lock(mutex_);
        // As SAPI does: the voice changes between two texts, never within one.
        queue_.clear();
        // Has the engine break off its current text at its next GetActions, which keeps the wait
        // below short.
        stop_ = true;
        // The wait gives up the mutex while it sleeps; without that, Run could not take it back to
        // clear speaking_.
        idle_.wait(lock, [this] { return !speaking_; });
        if (engine_) engine_->Release();
        if (token_) token_->Release();
        // engine_ takes over the reference that CreateInstance gave, while the token belongs to
        // the caller and needs one of its own.
        engine_ = engine;
        token_ = token;
        token_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVoice(ISpObjectToken** token) override {
        if (!token) return E_POINTER;
        // The reference is added under the lock, so SetVoice cannot release the token between the
        // read and the AddRef.
        std::lock_guard<std::mutex> lock(mutex_);
        *token = token_;
        if (token_) token_->AddRef();
        return token_ ? S_OK : SPERR_UNINITIALIZED;
    }
    HRESULT STDMETHODCALLTYPE Speak(LPCWSTR text, DWORD flags, ULONG* stream) override {
        std::unique_lock<std::mutex> lock(mutex_);
        // A purge drops the waiting texts and asks the current one to stop, but does not wait for
        // it. With null text that is all the call does, which is how a caller silences the voice.
        if (flags & SPF_PURGEBEFORESPEAK) {
            queue_.clear();
            stop_ = speaking_;
        }
        if (stream) *stream = 0;
        if (!text) return S_OK;
        // Nothing is queued without an engine, and engine_ never goes back to null once set, so
        // Run can use it unchecked.
        if (!engine_) return SPERR_UNINITIALIZED;
        queue_.push_back(text);
        const ULONG number = ++lastStream_;
        if (stream) *stream = number;
        wake_.notify_all();
        if (!(flags & SPF_ASYNC)) idle_.wait(lock, [&] { return done_ >= number || closing_; });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SpeakStream(IStream*, DWORD, ULONG*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetStatus(SPVOICESTATUS*, LPWSTR*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE Skip(LPCWSTR, LONG, ULONG*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetPriority(SPVPRIORITY) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetPriority(SPVPRIORITY*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetAlertBoundary(SPEVENTENUM) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetAlertBoundary(SPEVENTENUM*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetRate(LONG) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetRate(LONG*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE SetVolume(USHORT) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetVolume(USHORT*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE WaitUntilDone(ULONG ms) override {
        std::unique_lock<std::mutex> lock(mutex_);
        // Both parts are needed: a text leaves the queue before it is spoken, so an empty queue
        // alone does not mean silence.
        const auto idle = [this] { return queue_.empty() && !speaking_; };
        // INFINITE is handled apart because, taken as a number, it would be a wait of 4294967295
        // ms, about 49.7 days.
        if (ms == INFINITE) {
            idle_.wait(lock, idle);
            return S_OK;
        }
        return idle_.wait_for(lock, std::chrono::milliseconds(ms), idle) ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE SetSyncSpeakTimeout(ULONG) override NOT_HERE
    HRESULT STDMETHODCALLTYPE GetSyncSpeakTimeout(ULONG*) override NOT_HERE
    HANDLE STDMETHODCALLTYPE SpeakCompleteEvent() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR, void*, ULONG, WINBOOL*) override NOT_HERE
    HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG) override NOT_HERE

private:
    // The speaking thread's loop: sleep until there is a text or the voice closes, take one text,
    // speak it with the lock released, then report. One thread means that texts never overlap and
    // are spoken in the order they were queued.
    void Run() {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            // Closing is looked at before the queue, so texts still waiting are not spoken.
            if (closing_) break;
            // Copied out because the queue may be changed once the lock is released, while the
            // fragment below points into this string until Speak returns.
            const std::wstring text = queue_.front();
            queue_.pop_front();
            ISpTTSEngine* engine = engine_;
            // A reference of its own for the stretch without the lock, given back after the call.
            engine->AddRef();
            speaking_ = true;
            // Clears a stop meant for an earlier text, such as the one SetVoice leaves set when
            // nothing was being spoken. As this happens under the lock along with speaking_, a
            // purge that comes later sets it again and reaches this text.
            stop_ = false;
            lock.unlock();
            SPVTEXTFRAG fragment{};
            fragment.State.eAction = SPVA_Speak;
            fragment.pTextStart = text.c_str();
            fragment.ulTextLen = static_cast<ULONG>(text.size());
            // Mono, 16000 samples a second of 16 bits: 2 bytes a sample, so 32000 bytes a second.
            const WAVEFORMATEX wave{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
            Site site(stop_);
            // The result is not looked at: a text the engine fails on counts as finished like any
            // other.
            engine->Speak(SPF_ASYNC | SPF_IS_NOT_XML, kWaveFormatExId, &wave, &fragment, &site);
            engine->Release();
            lock.lock();
            speaking_ = false;
            ++done_;
            // Wakes all waiters because they wait for different things: SetVoice for the current
            // text to end, WaitUntilDone for the queue to be empty as well.
            idle_.notify_all();
        }
        lock.unlock();
        CoUninitialize();
    }

    std::mutex mutex_;
    // Signals the speaking thread: a text was queued or the voice is closing.
    std::condition_variable wake_;
    // Signals the callers that wait for the speaking thread: a text has ended.
    std::condition_variable idle_;
    std::deque<std::wstring> queue_;
    ISpTTSEngine* engine_ = nullptr;
    ISpObjectToken* token_ = nullptr;
    // True from taking a text out of the queue until the engine's Speak has returned and the lock
    // is held again.
    bool speaking_ = false;
    std::atomic<bool> stop_ = false;  // read by the engine's GetActions without the lock
    bool closing_ = false;
    ULONG lastStream_ = 0;
    ULONG done_ = 0;
    std::thread thread_;  // last: it starts once everything above is set
};

// --- The test engine -------------------------------------------------------------

class Engine : public Object<Engine, ISpTTSEngine, ISpObjectWithToken> {
public:
    ~Engine() override {
        // An engine that was created but never given a token has nothing to release.
        if (token_) token_->Release();
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // The class has two separate interface bases at different addresses, so each id needs its
        // own cast. IUnknown always gives the ISpTTSEngine one, as COM tells objects apart by that
        // pointer.
        if (iid == IID_IUnknown || iid == __uuidof(ISpTTSEngine)) {
            *out = static_cast<ISpTTSEngine*>(this);
        } else if (iid == IID_ISpObjectWithToken) {
            *out = static_cast<ISpObjectWithToken*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetObjectToken(ISpObjectToken* token) override {
        if (!token) return E_INVALIDARG;
        // Added before the old one is released, so that setting the same token again cannot drop
        // its last reference in between.
        token->AddRef();
        if (token_) token_->Release();
        token_ = token;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetObjectToken(ISpObjectToken** token) override {
        if (!token) return E_POINTER;
        *token = token_;
        if (token_) token_->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Speak(DWORD, REFGUID, const WAVEFORMATEX*, const SPVTEXTFRAG* fragments,
                                    ISpTTSEngineSite* site) override {
        // Both are needed below: the token for the voice's name and settings, the site to learn of
        // a stop.
        if (!token_ || !site) return E_UNEXPECTED;
        std::wstring text;
        for (const SPVTEXTFRAG* f = fragments; f; f = f->pNext) {
            // Joins the spoken fragments into one text and leaves out those with another action.
            // The length is passed because a fragment need not end in a terminator.
            if (f->State.eAction == SPVA_Speak) text.append(f->pTextStart, f->ulTextLen);
        }
        wchar_t* id = nullptr;
        token_->GetId(&id);
        std::wstring voice = id ? id : L"";
        CoTaskMemFree(id);
        // Keeps the last part of the id: "...\Tokens\B" becomes "B". Without a backslash, npos + 1
        // is 0 and the whole id stays.
        voice = voice.substr(voice.find_last_of(L'\\') + 1);
        wchar_t* value = nullptr;
        // A missing value gives 0, as does text that is not a number. The loop below then does not
        // run at all, so "end" follows "begin" at once and a stop is not looked for.
        const DWORD speakMs = SUCCEEDED(token_->GetStringValue(kSpeakMsValue, &value)) && value ? _wtoi(value) : 0;
        CoTaskMemFree(value);
        Log(voice + L"\tbegin\t" + text);
        const ULONGLONG start = GetTickCount64();
        bool cut = false;
        // 160 samples, which is 10 ms of sound at 16000 a second.
        short silence[160] = {};
        // The time is measured by the clock and not by the sound written, so the text takes at
        // least speakMs. The site is asked about every 5 ms, so a stop shows up soon after it is
        // set.
        while (GetTickCount64() - start < speakMs) {
            if (site->GetActions() & SPVES_ABORT) {
                cut = true;
                break;
            }
            site->Write(silence, sizeof silence, nullptr);
            Sleep(5);
        }
        // Each "begin" is followed by exactly one "cut" or "end" with the same voice and text, so
        // a reader of the log can pair them.
        Log(voice + (cut ? L"\tcut\t" : L"\tend\t") + text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOutputFormat(const GUID*, const WAVEFORMATEX*, GUID* format,
                                              WAVEFORMATEX** wave) override {
        // Offers the same format that Voice speaks in, whatever was asked for. The caller owns the
        // structure and frees it with CoTaskMemFree.
        auto* made = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
        if (!made) return E_OUTOFMEMORY;
        *made = {WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
        *format = kWaveFormatExId;
        *wave = made;
        return S_OK;
    }

private:
    // One line: milliseconds since the system started, the voice's key name, what
    // happened (begin, end, cut) and the text, in UTF-8.
    void Log(const std::wstring& line) {
        wchar_t* path = nullptr;
        // A voice whose token has no "Log" value speaks without leaving a trace.
        if (FAILED(token_->GetStringValue(kLogValue, &path)) || !path) return;
        // Static, so it is shared by all engines in this process: two voices may log to the same
        // file from different threads.
        static std::mutex logLock;
        std::lock_guard<std::mutex> lock(logLock);
        // Opened and closed for every line, so a line can be read from the file as soon as it is
        // logged. Appending keeps what earlier engines wrote, and binary mode keeps "\n" a single
        // byte. If the file cannot be opened, the line is dropped.
        if (FILE* file = _wfopen(path, L"ab")) {
            std::fprintf(file, "%llu\t%s\n", static_cast<unsigned long long>(GetTickCount64()), Utf8(line).c_str());
            std::fclose(file);
        }
        CoTaskMemFree(path);
    }

    ISpObjectToken* token_ = nullptr;
};

// --- The class objects -----------------------------------------------------------

template <class Made>
class Factory : public IClassFactory {
public:
    // No reference is added, because the factories are static objects and their counts are fixed.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // static
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The object starts with one reference and QueryInterface adds the caller's. The Release
        // then leaves just that one, or deletes the object if the interface was refused.
        auto* made = new Made;
        const HRESULT result = made->QueryInterface(iid, out);
        made->Release();
        return result;
    }
    // Has nothing to hold, since DllCanUnloadNow never lets the DLL go.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory<Voice> voiceFactory;
Factory<Category> categoryFactory;
Factory<Engine> engineFactory;

}  // namespace

// COM's way into the DLL: CoCreateInstance asks here for the factory of a class and then has it
// make the object. The first two ids are the system's own, so code that creates SAPI's voice or
// category gets these classes wherever this DLL is registered for them.
extern "C" __declspec(dllexport) HRESULT __stdcall DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (clsid == CLSID_SpVoice) return voiceFactory.QueryInterface(iid, out);
    if (clsid == CLSID_SpObjectTokenCategory) return categoryFactory.QueryInterface(iid, out);
    if (clsid == kTestEngineClsid) return engineFactory.QueryInterface(iid, out);
    *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Never unloaded while the test runs: the voice's thread may still be ending.
extern "C" __declspec(dllexport) HRESULT __stdcall DllCanUnloadNow() { return S_FALSE; }
