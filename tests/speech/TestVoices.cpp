/*
 * Registers voices and the COM classes that serve them under HKLM for one test, then reads back
 * the log of what they said. The constructor clears leftovers and remembers in saved_ the servers
 * it replaces; the destructor deletes the keys listed in added_ and restores those servers. The
 * log's path reaches the voices through their tokens, and Log parses the file afresh on each call.
 * Constructing a second instance deletes the first one's voices and log, so only one should live
 * at a time.
 */
#include "tests/speech/TestVoices.h"

#include "tests/speech/TestSpeechIds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>

namespace testing_speech {

namespace {

// The system's voice object and voice category, which the server stands in for.
constexpr const wchar_t* kStoodInFor[] = {L"{96749377-3391-11D2-9EE3-00C04F797396}",
                                          L"{A910187F-0C7A-45AC-92CC-59EDAFB77B53}"};

std::wstring ClassKey(const std::wstring& clsid) {
    return L"SOFTWARE\\Classes\\CLSID\\" + clsid + L"\\InprocServer32";
}

// Empty when the key is missing or its default value can't be read as a string; the destructor
// takes that to mean the class had no server. The size passed is one wchar_t short, so the zeroed
// last element ends the text.
std::wstring ReadDefault(const std::wstring& key) {
    wchar_t data[MAX_PATH * 2] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) {
        return L"";
    }
    return data;
}

// Creates missing keys on the way; a null name writes the key's default value. The size is in
// bytes with the terminator: "411" takes (3 + 1) * 2 = 8. A failed ASSERT leaves only this helper,
// so the caller carries on with the test marked as failed.
void SetString(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS)
        << "HKLM\\" << std::string(key.begin(), key.end());
}

std::wstring FullPath(const wchar_t* file) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetFullPathNameW(file, MAX_PATH, path, nullptr);
    return std::wstring(path, length);
}

// The first call only measures. With an explicit length no terminator is counted, and an empty
// input measures 0 and gives an empty string.
std::wstring Wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// Test voices a case that ended early left behind (the prefix is shared by the cases).
void RemoveLeftVoices(const wchar_t* category) {
    const std::wstring tokens = std::wstring(category) + L"\\Tokens";
    std::vector<std::wstring> left;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, tokens.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        // Reset on each turn, because the call overwrites it with the length of the name found.
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        // Collected now and deleted after the loop, since deleting during the enumeration would
        // shift the indexes and skip keys. The 10 is the length of the prefix.
        if (std::wcsncmp(name, L"OrvelaTest", 10) == 0) left.push_back(tokens + L"\\" + name);
    }
    RegCloseKey(key);
    for (const std::wstring& voice : left) RegDeleteTreeW(HKEY_LOCAL_MACHINE, voice.c_str());
}

}  // namespace

TestVoices::TestVoices(bool standIn) : logPath_(FullPath(L"test-voices-said.log")) {
    DeleteFileW(logPath_.c_str());
    RemoveLeftVoices(kSapiVoices);
    RemoveLeftVoices(kOneCoreVoices);
    const std::wstring server = FullPath(ORVELA_TEST_SPEECH_SERVER);
    for (const wchar_t* clsid : kStoodInFor) {
        if (!standIn) break;
        std::wstring system = ReadDefault(ClassKey(clsid));
        // Left pointing at the server by a case that ended early: the system's own is where
        // Wine registers it, in its speech folder.
        if (_wcsicmp(system.c_str(), server.c_str()) == 0) system = L"C:\\windows\\system32\\Speech\\Common\\sapi.dll";
        // Must come before the server is written over it; without standIn nothing is saved, so the
        // destructor leaves these classes alone.
        saved_.push_back({clsid, system});
        SetString(ClassKey(clsid), nullptr, server);
        SetString(ClassKey(clsid), L"ThreadingModel", L"Both");
    }
    // Needed with or without standIn, because the tokens written by Add name this class as their
    // engine.
    SetString(ClassKey(kTestEngineClsidText), nullptr, server);
    SetString(ClassKey(kTestEngineClsidText), L"ThreadingModel", L"Both");
}

TestVoices::~TestVoices() {
    // A voice already taken out by Remove is still listed here; deleting it again just fails, and
    // the result is ignored.
    for (const std::wstring& key : added_) RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    for (const Saved& saved : saved_) {
        if (saved.server.empty()) {
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\Classes\\CLSID\\" + saved.clsid).c_str());
        } else {
            SetString(ClassKey(saved.clsid), nullptr, saved.server);
        }
    }
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(L"SOFTWARE\\Classes\\CLSID\\") + kTestEngineClsidText).c_str());
    DeleteFileW(logPath_.c_str());
}

void TestVoices::Add(const std::wstring& name, const std::wstring& languages, int speakMs, const wchar_t* category) {
    const std::wstring key = std::wstring(category) + L"\\Tokens\\" + name;
    // Recorded before the first write, so a voice left half written by a failure is still deleted.
    added_.push_back(key);
    SetString(key, nullptr, L"Orvela test voice " + name);
    SetString(key, L"CLSID", kTestEngineClsidText);
    SetString(key, kLogValue, logPath_);
    SetString(key, kSpeakMsValue, std::to_wstring(speakMs));
    SetString(key + L"\\Attributes", L"Language", languages);
    SetString(key + L"\\Attributes", L"Name", L"Orvela test voice " + name);
}

void TestVoices::Remove(const std::wstring& name, const wchar_t* category) {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(category) + L"\\Tokens\\" + name).c_str());
}

std::wstring TestVoices::Id(const std::wstring& name, const wchar_t* category) {
    return std::wstring(L"HKEY_LOCAL_MACHINE\\") + category + L"\\Tokens\\" + name;
}

// Splits each line at its first three tabs into time, voice, event and text, so a tab inside the
// text stays in it. A file that doesn't exist yet gives an empty list; a line that doesn't start
// with a number makes std::stoull throw.
std::vector<Said> TestVoices::Log() const {
    std::vector<Said> lines;
    std::ifstream file(logPath_.c_str(), std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string ms, voice, event, text;
        std::getline(fields, ms, '\t');
        std::getline(fields, voice, '\t');
        std::getline(fields, event, '\t');
        std::getline(fields, text);
        lines.push_back({std::stoull(ms), Wide(voice), Wide(event), Wide(text)});
    }
    return lines;
}

std::vector<std::wstring> TestVoices::BeganTexts() const {
    std::vector<std::wstring> texts;
    for (const Said& said : Log()) {
        if (said.event == L"begin") texts.push_back(said.text);
    }
    return texts;
}

bool TestVoices::WaitForLines(std::size_t lines, DWORD ms) const {
    const ULONGLONG until = GetTickCount64() + ms;
    for (;;) {
        // Looked at before the deadline, so even an ms of 0 gets one check; more lines than asked
        // for also count as success.
        if (Log().size() >= lines) return true;
        if (GetTickCount64() >= until) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

}  // namespace testing_speech
