#pragma once
// What the speech tests and their test speech server agree on.

#include <windows.h>

// The test voice's engine.
inline constexpr CLSID kTestEngineClsid = {0x3d6a1c2e, 0x7b41, 0x4f0e, {0x9a, 0x55, 0x21, 0x6c, 0x0d, 0x8e, 0x4b, 0x17}};
inline constexpr wchar_t kTestEngineClsidText[] = L"{3D6A1C2E-7B41-4F0E-9A55-216C0D8E4B17}";
// Values of a test voice's token: the file its engine writes to, and how long it
// takes to say anything (decimal milliseconds).
inline constexpr wchar_t kLogValue[] = L"Log";
inline constexpr wchar_t kSpeakMsValue[] = L"SpeakMs";
