#include "ui/WordSpeaker.h"

#include "speech/VoiceChoice.h"
#include "ui/ComLibrary.h"

#include <cwchar>

const wchar_t* const kVoiceCategories[2] = {
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices",
};

namespace {

// More voices than anyone installs; a category that never ends its list stops here.
constexpr int kMostVoicesPerCategory = 256;

std::u16string_view Units(const wchar_t* text) {
    return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text), std::wcslen(text))
                : std::u16string_view();
}

std::u16string_view Units(const std::wstring& text) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

bool SpeaksJapanese(ISpObjectToken* token) {
    ComPtr<ISpDataKey> attributes;
    if (FAILED(token->OpenKey(L"Attributes", attributes.put())) || !attributes) return false;
    CoTaskText language;
    if (FAILED(attributes->GetStringValue(L"Language", language.put()))) return false;
    return LanguagesInclude(Units(language.get()), kJapaneseLanguage);
}

std::wstring VoiceName(ISpObjectToken* token, const std::wstring& id) {
    CoTaskText name;
    if (SUCCEEDED(token->GetStringValue(nullptr, name.put())) && name.get() && *name.get()) return name.get();
    ComPtr<ISpDataKey> attributes;
    if (SUCCEEDED(token->OpenKey(L"Attributes", attributes.put())) && attributes &&
        SUCCEEDED(attributes->GetStringValue(L"Name", name.put())) && name.get() && *name.get()) {
        return name.get();
    }
    const std::size_t slash = id.find_last_of(L'\\');
    return slash == std::wstring::npos ? id : id.substr(slash + 1);
}

}  // namespace

bool WordSpeaker::StartCom() {
    if (!comTried_) {
        comTried_ = true;
        // The windows' thread is a single-threaded apartment, as the shell's own
        // dialogs want it; a thread that COM already serves in the other kind of
        // apartment can still use the voices, but is not this object's to end.
        const ComFunctions* com = Com();
        const HRESULT result = com ? com->initializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
                                   : E_FAIL;
        comStarted_ = SUCCEEDED(result);
        comUsable_ = comStarted_ || result == RPC_E_CHANGED_MODE;
    }
    return comUsable_;
}

std::vector<ComPtr<ISpObjectToken>> WordSpeaker::JapaneseTokens(std::vector<VoiceInfo>& infos) {
    std::vector<ComPtr<ISpObjectToken>> tokens;
    infos.clear();
    if (!StartCom()) return tokens;
    for (const wchar_t* categoryId : kVoiceCategories) {
        ComPtr<ISpObjectTokenCategory> category;
        if (FAILED(Com()->createInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_ISpObjectTokenCategory, category.put_void())) ||
            FAILED(category->SetId(categoryId, FALSE))) {
            continue;  // a system without the newer platform has no such category
        }
        ComPtr<IEnumSpObjectTokens> found;
        if (FAILED(category->EnumTokens(L"Language=411", nullptr, found.put())) || !found) continue;
        for (int n = 0; n < kMostVoicesPerCategory; ++n) {
            ComPtr<ISpObjectToken> token;
            if (found->Next(1, token.put(), nullptr) != S_OK || !token) break;
            CoTaskText id;
            if (FAILED(token->GetId(id.put())) || !id.get() || !*id.get()) continue;
            // The language is checked here as well: a voice for another language would
            // read kana with the wrong sounds, and not every implementation of the
            // category applies the wanted attributes.
            if (!SpeaksJapanese(token.get())) continue;
            const std::wstring voiceId = id.get();
            bool listed = false;
            for (const VoiceInfo& info : infos) listed = listed || _wcsicmp(info.id.c_str(), voiceId.c_str()) == 0;
            if (listed) continue;
            infos.push_back({voiceId, VoiceName(token.get(), voiceId)});
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

std::vector<VoiceInfo> WordSpeaker::JapaneseVoices() {
    std::vector<VoiceInfo> infos;
    JapaneseTokens(infos);
    return infos;
}

bool WordSpeaker::Say(std::wstring_view text, std::wstring_view voiceId) {
    Hush();
    if (text.empty()) return false;
    std::vector<VoiceInfo> infos;
    std::vector<ComPtr<ISpObjectToken>> tokens = JapaneseTokens(infos);
    if (tokens.empty()) return false;
    std::vector<std::u16string_view> ids;
    for (const VoiceInfo& info : infos) ids.push_back(Units(info.id));
    const std::size_t chosen = ChosenVoice(ids, std::u16string_view(reinterpret_cast<const char16_t*>(voiceId.data()),
                                                                    voiceId.size()));
    if (!voice_) {
        // The system's voice object, found through its registration: the program
        // never loads a speech DLL by name.
        if (FAILED(Com()->createInstance(CLSID_SpVoice, nullptr, CLSCTX_INPROC_SERVER, IID_ISpVoice, voice_.put_void()))) {
            voice_.reset();
            return false;
        }
        voiceInUse_.clear();
    }
    if (infos[chosen].id != voiceInUse_) {
        if (FAILED(voice_->SetVoice(tokens[chosen].get()))) {
            // Whatever voice the object holds now is not known to be Japanese.
            voice_.reset();
            voiceInUse_.clear();
            return false;
        }
        voiceInUse_ = infos[chosen].id;
    }
    const std::wstring said(text);
    if (FAILED(voice_->Speak(said.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr))) {
        voice_.reset();
        voiceInUse_.clear();
        return false;
    }
    return true;
}

void WordSpeaker::Hush() {
    if (voice_) voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
}

void WordSpeaker::Close() {
    Hush();
    voice_.reset();
    voiceInUse_.clear();
    if (comStarted_) Com()->uninitialize();
    comStarted_ = false;
    comTried_ = false;
    comUsable_ = false;
}
