#pragma once
// Test voices in the test's Wine prefix, spoken through the test speech server
// (TestSpeechServer.cpp): registered while a TestVoices lives, every trace of them
// removed, and the system's own registrations put back, when it goes.

#include <windows.h>

#include <string>
#include <vector>

namespace testing_speech {

constexpr wchar_t kSapiVoices[] = L"SOFTWARE\\Microsoft\\Speech\\Voices";
constexpr wchar_t kOneCoreVoices[] = L"SOFTWARE\\Microsoft\\Speech_OneCore\\Voices";

// One line of what the test voices were asked to say.
struct Said {
    unsigned long long ms;  // GetTickCount64 when it happened
    std::wstring voice;     // the token's key name
    std::wstring event;     // "begin", "end" (said whole) or "cut" (stopped)
    std::wstring text;
};

class TestVoices {
public:
    // standIn: the test speech server answers for the system's voice object and voice
    // category; without it, the prefix's own (Wine's) answer, which lists the voices but
    // neither applies the wanted attributes nor speaks.
    explicit TestVoices(bool standIn = true);
    ~TestVoices();
    TestVoices(const TestVoices&) = delete;
    TestVoices& operator=(const TestVoices&) = delete;

    // A voice named `name` (its key name, which starts with "OrvelaTest") under HKLM\`category`\Tokens, whose
    // Attributes\Language is `languages` ("411", "412;409") and which takes
    // speakMs to say anything.
    void Add(const std::wstring& name, const std::wstring& languages, int speakMs = 0,
             const wchar_t* category = kSapiVoices);
    void Remove(const std::wstring& name, const wchar_t* category = kSapiVoices);
    // The voice's token id, as SAPI gives it.
    static std::wstring Id(const std::wstring& name, const wchar_t* category = kSapiVoices);

    // Everything the voices were asked to say so far, in order.
    std::vector<Said> Log() const;
    // Only the "begin" lines' texts, in order.
    std::vector<std::wstring> BeganTexts() const;
    // Delivers this thread's messages until the log holds `lines` lines or `ms` have
    // passed; true when it does.
    bool WaitForLines(std::size_t lines, DWORD ms) const;

private:
    std::vector<std::wstring> added_;  // "category\\Tokens\\name"
    std::wstring logPath_;
    struct Saved {
        std::wstring clsid;
        std::wstring server;
    };
    std::vector<Saved> saved_;
};

}  // namespace testing_speech
