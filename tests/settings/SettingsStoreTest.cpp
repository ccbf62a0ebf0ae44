/*
 * Checks what reading and writing a setting gives in the current user's registry: with nothing
 * stored, with data of another type or size, and when the key cannot be used. A setting is
 * addressed by SettingId or by root, path and name, and several tests write one way and read the
 * other. The support functions plant and inspect raw values, so those checks do not rest on the
 * reader and the writer agreeing with each other. The tests share the same keys, which are cleared
 * around each one.
 */
#include "settings/SettingsStore.h"
#include "tests/support/WinTestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class SettingsStore : public ::testing::Test {
protected:
    // Clearing first also removes what a run that ended before TearDown left behind.
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
};

TEST_F(SettingsStore, FirstRunReadsEveryDefaultAndCreatesOnlyTheEmptyKeys) {
    struct Case { SettingId id; std::int32_t expected; };
    const Case cases[] = {
        {SettingId::ShowMain, 1}, {SettingId::ShowTalk, 1}, {SettingId::DicCount, 0},
        {SettingId::MainTop, 1},  {SettingId::TalkTop, 1},  {SettingId::Difficulty, 2},
        {SettingId::TimeSet, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadSetting(c.id), c.expected) << Setting(c.id).valueName;
    EXPECT_EQ(ReadSetting(SettingId::MainPosX, 880), 880);
    EXPECT_EQ(ReadSetting(SettingId::TalkPosY, -7), -7);

    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Option"));
    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Position"));
    // A default is only returned, not stored: reading creates the key but leaves the value absent.
    for (const Case& c : cases) EXPECT_FALSE(ValueExists(Setting(c.id).keyPath, Setting(c.id).valueName));
}

TEST_F(SettingsStore, FirstReadInEachKeyCreatesThatKey) {
    ReadSetting(SettingId::ShowMain);
    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Option"));
    EXPECT_FALSE(KeyExists(L"Software\\Lumivo\\Position"));
    ReadSetting(SettingId::MainTop);
    EXPECT_TRUE(KeyExists(L"Software\\Lumivo\\Position"));
}

TEST_F(SettingsStore, NegativeValuesAreStoredInTwosComplementAndReadBack) {
    ASSERT_EQ(WriteSetting(SettingId::MainPosX, -20), 1);
    // 2^32 - 20 is 0xFFFFFFEC, so the sign survives in an unsigned DWORD.
    EXPECT_EQ(StoredDword(L"Software\\Lumivo\\Position", L"Main_Pos_X"), 0xFFFFFFECu);
    EXPECT_EQ(ReadSetting(SettingId::MainPosX, 0), -20);

    ASSERT_EQ(WriteSetting(HKEY_CURRENT_USER, OPTION_KEY, L"TimeSet", INT32_MIN), 1);
    EXPECT_EQ(ReadSetting(HKEY_CURRENT_USER, OPTION_KEY, L"TimeSet", 5), INT32_MIN);
}

TEST_F(SettingsStore, DataOfOtherTypesCountsOnlyWhenItIsExactlyFourBytes) {
    struct Case { const char* what; DWORD type; std::vector<BYTE> data; std::int32_t expected; };
    // Four bytes are taken as a little-endian number whatever their type: the text "1" is 31 00 00
    // 00 in hex, which reads as 49. With another size the caller's 77 comes back.
    const Case cases[] = {
        {"REG_SZ \"1\" with its terminator", REG_SZ, {'1', 0, 0, 0}, 49},
        {"REG_BINARY of four bytes", REG_BINARY, {0x01, 0x02, 0x03, 0x84}, static_cast<std::int32_t>(0x84030201)},
        {"REG_SZ \"12\": six bytes", REG_SZ, {'1', 0, '2', 0, 0, 0}, 77},
        {"REG_QWORD: eight bytes", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 77},
        {"two bytes", REG_BINARY, {0x05, 0x00}, 77},
        {"no data at all", REG_BINARY, {}, 77},
    };
    for (const Case& c : cases) {
        StoreRaw(L"Software\\Lumivo\\Option", L"TimeSet", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        EXPECT_EQ(ReadSetting(HKEY_CURRENT_USER, OPTION_KEY, L"TimeSet", 77), c.expected) << c.what;
    }
}

TEST_F(SettingsStore, AnyNonzeroFlagReadsAsStored) {
    StoreDword(L"Software\\Lumivo\\Option", L"Show_Main", 7);
    // The value is not reduced to 1, so callers must test a flag for nonzero.
    EXPECT_EQ(ReadSetting(SettingId::ShowMain), 7);
}

TEST_F(SettingsStore, AKeyThatCannotBeOpenedGivesTheCallersDefault) {
    // A value where the key should be: no key can be created through it.
    EXPECT_EQ(ReadSetting(nullptr, OPTION_KEY, L"TimeSet", 5), 5);
    EXPECT_EQ(ReadSetting(HKEY_CURRENT_USER, L"Software\\Lumivo\\Option\\\\\\", L"TimeSet", -3), -3);
}

TEST_F(SettingsStore, AFailedWriteReturnsZeroAndKeepsTheStoredValue) {
    ASSERT_EQ(WriteSetting(SettingId::TimeSet, 9), 1);
    EXPECT_EQ(WriteSetting(nullptr, OPTION_KEY, L"TimeSet", 3), 0);
    // Value names are limited to 16383 characters; a longer one cannot be set.
    const std::wstring tooLong(20000, L'x');
    EXPECT_EQ(WriteSetting(HKEY_CURRENT_USER, OPTION_KEY, tooLong.c_str(), 3), 0);
    // 9 is neither the default 5 nor the refused 3, so it can only be the value stored first.
    EXPECT_EQ(ReadSetting(SettingId::TimeSet), 9);
}

}  // namespace
