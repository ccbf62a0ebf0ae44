/*
 * Checks the settings kept in the registry under the current user's Software\Lumivo key, in its
 * Option and Position subkeys. Tests store raw values through the support helpers and read them
 * through the store, or write through the store and inspect the registry, so reader and writer are
 * checked apart as well as together. They all share that one real place in the registry, which is
 * why the fixture clears it around every test.
 */
#include "settings/SettingsStore.h"
#include "tests/support/WinTestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Clearing before a test gives it a first-run state even if an earlier run was cut short; clearing
// afterwards leaves none of its values to the next.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
};

TEST_F(SettingsStore, FirstRunReadsEveryDefaultAndCreatesOnlyTheEmptyKeys) {
    struct Case { SettingId id; std::int32_t expected; };
    const Case cases[] = {
        {SettingId::ShowMain, 1}, {SettingId::ShowTalk, 1}, {SettingId::DicCount, 0},
        {SettingId::MainTop, 1},  {SettingId::TalkTop, 1},  {SettingId::Difficulty, 2},
        {SettingId::TimeSet, 5}, {SettingId::SpeakEachWord, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadSetting(c.id), c.expected) << Setting(c.id).valueName;
    // The position reads name their default at the call, unlike the cases above, which rely on the
    // setting's own.
    EXPECT_EQ(ReadSetting(SettingId::MainPosX, 880), 880);
    EXPECT_EQ(ReadSetting(SettingId::TalkPosY, -7), -7);

    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Option"));
    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Position"));
    // Runs after all the reads, so it shows that handing out a default does not store it.
    for (const Case& c : cases) EXPECT_FALSE(ValueExists(Setting(c.id).keyPath, Setting(c.id).valueName));
}

TEST_F(SettingsStore, FirstReadInEachKeyCreatesThatKey) {
    ReadSetting(SettingId::ShowMain);
    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Option"));
    // Has to come before the MainTop read, since that read is what creates the Position key.
    EXPECT_FALSE(KeyExists(L"Software\\Lumivo\\Position"));
    ReadSetting(SettingId::MainTop);
    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Position"));
}

TEST_F(SettingsStore, NegativeValuesAreStoredInTwosComplementAndReadBack) {
    ASSERT_EQ(WriteSetting(SettingId::MainPosX, -20), 1);
    // The registry holds unsigned DWORDs, so -20 is kept as 2^32 - 20 = 0xFFFFFFEC and turns
    // negative again when read.
    EXPECT_EQ(StoredDword(L"Software\\Lumivo\\Position", L"Main_Pos_X"), 0xFFFFFFECu);
    EXPECT_EQ(ReadSetting(SettingId::MainPosX, 0), -20);

    // This form names root, path and value itself instead of a SettingId; the lowest number shows
    // that no bit is lost.
    ASSERT_EQ(WriteSetting(HKEY_CURRENT_USER, OPTION_KEY, L"TimeSet", INT32_MIN), 1);
    EXPECT_EQ(ReadSetting(HKEY_CURRENT_USER, OPTION_KEY, L"TimeSet", 5), INT32_MIN);
}

// Only a 4-byte REG_DWORD is a number: anything else reads as the default, so a
// text "5" is no 53 s interval and a text "0" no flag that is set.
TEST_F(SettingsStore, OnlyAFourByteDwordIsReadAndAnythingElseGivesTheDefault) {
    struct Case { const char* what; const wchar_t* key; const wchar_t* name; DWORD type; std::vector<BYTE> data; std::int32_t expected; };
    const wchar_t* option = L"Software\\Lumivo\\Option";
    const wchar_t* position = L"Software\\Lumivo\\Position";
    // Both type and length must match. The text "5" with its terminator is four bytes long, just
    // like a DWORD, and would read as 53 if only the length were checked; the two-byte DWORD has
    // the right type but is too short.
    const Case cases[] = {
        {"REG_DWORD", option, L"TimeSet", REG_DWORD, {7, 0, 0, 0}, 7},
        {"REG_SZ \"5\" with its terminator", option, L"TimeSet", REG_SZ, {'5', 0, 0, 0}, 5},
        {"REG_SZ \"0\" as a flag", option, L"Show_Main", REG_SZ, {'0', 0, 0, 0}, 1},
        {"REG_EXPAND_SZ \"0\"", position, L"Main_Top", REG_EXPAND_SZ, {'0', 0, 0, 0}, 1},
        {"REG_BINARY of four bytes", option, L"Show_Talk", REG_BINARY, {0, 0, 0, 0}, 1},
        {"REG_DWORD_BIG_ENDIAN", option, L"TimeSet", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 9}, 5},
        {"REG_QWORD: eight bytes", option, L"TimeSet", REG_QWORD, {9, 0, 0, 0, 0, 0, 0, 0}, 5},
        {"REG_DWORD of two bytes", option, L"TimeSet", REG_DWORD, {9, 0}, 5},
        {"REG_DWORD without data", option, L"DicCount", REG_DWORD, {}, 0},
        {"REG_SZ \"12\": six bytes", option, L"TimeSet", REG_SZ, {'1', 0, '2', 0, 0, 0}, 5},
        {"REG_NONE of four bytes", position, L"Main_Pos_X", REG_NONE, {1, 2, 3, 4}, 0},
    };
    for (const Case& c : cases) {
        StoreRaw(c.key, c.name, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        const std::wstring key = std::wstring(c.key) + L"\\";
        // The default passed in is the expected result, except for the one readable case: there it
        // is 0, so that a 7 can only come from the stored value.
        EXPECT_EQ(ReadSetting(HKEY_CURRENT_USER, key.c_str(), c.name, c.expected == 7 ? 0 : c.expected), c.expected)
            << c.what;
    }
}

// A difficulty the menu has no level for reads as the default level; the others
// keep their whole range.
TEST_F(SettingsStore, ADifficultyOutsideTheLevelsReadsAsTheDefault) {
    struct Case { std::int32_t stored; std::int32_t read; };
    // Levels are 0 to 2. Both 3 and -1 read as 2, the default level, so a value that is too low is
    // not moved to the nearest level, 0.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 2}, {INT32_MIN, 2}, {INT32_MAX, 2}};
    for (const Case& c : cases) {
        StoreDword(L"Software\\Lumivo\\Option", L"difference", static_cast<DWORD>(c.stored));
        EXPECT_EQ(ReadSetting(SettingId::Difficulty), c.read) << c.stored;
    }
    // A position far off to the left comes back untouched, not as the default 5: the level check
    // applies to the difficulty alone.
    StoreDword(L"Software\\Lumivo\\Position", L"Main_Pos_X", static_cast<DWORD>(-30000));
    EXPECT_EQ(ReadSetting(SettingId::MainPosX, 5), -30000);
}

// Flags are not reduced to 0 or 1, so a caller must test for nonzero rather than compare with 1.
TEST_F(SettingsStore, AnyNonzeroFlagReadsAsStored) {
    StoreDword(L"Software\\Lumivo\\Option", L"Show_Main", 7);
    EXPECT_EQ(ReadSetting(SettingId::ShowMain), 7);
}

// For a null root key, and for a path ending in three backslashes, the reader hands back the very
// default it was given, 5 and -3.
TEST_F(SettingsStore, AKeyThatCannotBeOpenedGivesTheCallersDefault) {
    // A value where the key should be: no key can be created through it.
    EXPECT_EQ(ReadSetting(nullptr, OPTION_KEY, L"TimeSet", 5), 5);
    EXPECT_EQ(ReadSetting(HKEY_CURRENT_USER, L"Software\\Lumivo\\Option\\\\\\", L"TimeSet", -3), -3);
}

TEST_F(SettingsStore, AFailedWriteReturnsZeroAndKeepsTheStoredValue) {
    // 9 is neither the default 5 nor the 3 that the failing writes carry, so the last read tells a
    // kept value from a lost or an overwritten one.
    ASSERT_EQ(WriteSetting(SettingId::TimeSet, 9), 1);
    EXPECT_EQ(WriteSetting(nullptr, OPTION_KEY, L"TimeSet", 3), 0);
    // Value names are limited to 16383 characters; a longer one cannot be set.
    const std::wstring tooLong(20000, L'x');
    EXPECT_EQ(WriteSetting(HKEY_CURRENT_USER, OPTION_KEY, tooLong.c_str(), 3), 0);
    EXPECT_EQ(ReadSetting(SettingId::TimeSet), 9);
}

TEST_F(SettingsStore, OptionTextIsReadOnlyWhenItIsOneWholeText) {
    struct Case { const char* what; DWORD type; std::wstring units; std::wstring expected; };
    const std::wstring id = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Voices\\Tokens\\A";
    // The units are stored exactly as listed, so each terminator is spelled out; it is appended as
    // a character because a literal would end at the NUL. The limit of 1024 does not count the
    // terminator, and a text of 1025 is refused whole rather than cut to 1024.
    const Case cases[] = {
        {"REG_SZ with its terminator", REG_SZ, id + L'\0', id},
        {"REG_SZ without one", REG_SZ, id, id},
        {"a second text after a NUL", REG_SZ, id + L'\0' + L"B" + L'\0', L""},
        {"REG_EXPAND_SZ", REG_EXPAND_SZ, id + L'\0', L""},
        {"REG_MULTI_SZ", REG_MULTI_SZ, id + L'\0' + L'\0', L""},
        {"empty REG_SZ", REG_SZ, std::wstring(1, L'\0'), L""},
        {"longer than 1024 characters", REG_SZ, std::wstring(1025, L'x') + L'\0', L""},
        {"exactly 1024 characters", REG_SZ, std::wstring(1024, L'x') + L'\0', std::wstring(1024, L'x')},
    };
    for (const Case& c : cases) {
        StoreRaw(L"Software\\Lumivo\\Option", kVoiceValue, c.type, c.units.data(),
                 static_cast<DWORD>(c.units.size() * sizeof(wchar_t)));
        EXPECT_EQ(ReadOptionText(kVoiceValue), c.expected) << c.what;
    }
    // Three bytes are one whole UTF-16 unit and a half: the value is refused, not read as "A".
    const BYTE odd[] = {'A', 0, 0};
    StoreRaw(L"Software\\Lumivo\\Option", kVoiceValue, REG_SZ, odd, sizeof odd);
    EXPECT_EQ(ReadOptionText(kVoiceValue), L"") << "an odd number of bytes";
}

TEST_F(SettingsStore, OptionTextIsWrittenAsRegSzAndReadBack) {
    EXPECT_EQ(ReadOptionText(kVoiceValue), L"") << "nothing stored";
    const std::wstring id = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices\\Tokens\\하루카";
    ASSERT_EQ(WriteOptionText(kVoiceValue, id), 1);
    EXPECT_EQ(ReadOptionText(kVoiceValue), id);
    // Looks at the stored type directly, since the reader accepts no text type but REG_SZ.
    EXPECT_EQ(StoredValues(kOption)[kVoiceValue].type, static_cast<DWORD>(REG_SZ));
}

}  // namespace
