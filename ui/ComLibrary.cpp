#include "ui/ComLibrary.h"

#include "win32/SystemLibrary.h"

namespace {

template <class Function>
bool Take(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

const ComFunctions* LoadCom() {
    const HMODULE module = LoadSystemLibrary(L"ole32.dll");
    if (!module) return nullptr;
    static ComFunctions functions{};
    if (!Take(module, "CoInitializeEx", functions.initializeEx) || !Take(module, "CoUninitialize", functions.uninitialize) ||
        !Take(module, "CoCreateInstance", functions.createInstance) || !Take(module, "CoTaskMemFree", functions.taskMemFree)) {
        return nullptr;
    }
    return &functions;
}

}  // namespace

const ComFunctions* Com() {
    static const ComFunctions* const functions = LoadCom();
    return functions;
}
