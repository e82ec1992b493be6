/*
 * Tests platform::SettingsKey, and the SettingsStore built on it, against the real registry under
 * a throwaway key that the RegistryTest fixture clears before and after each test. Each test
 * drives the code under test through its own API. It then checks the outcome, or seeds values
 * first, through the fixture's direct registry calls (Read, ValueCount, KeyExists, Plant). A fault
 * therefore cannot hide by being read back through the same code that wrote it.
 */
#include <gtest/gtest.h>

#include "app/SettingsStore.h"
#include "platform/SettingsKey.h"
#include "tests/unit/platform/windows/RegistryFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsKeyTest : public test::RegistryTest {};

TEST_F(SettingsKeyTest, MissingKeyHasNoValuesAndTakesNoWrite) {
    platform::SettingsKey key(KeyName());
    EXPECT_FALSE(key.Exists());
    EXPECT_EQ(key.Query("Installed"), std::nullopt);
    // The write returns false while the key is missing; the fixture check on the next line
    // confirms nothing was created behind it.
    EXPECT_FALSE(key.SetDword("hotkey", 0x0641));
    EXPECT_FALSE(KeyExists()) << "a write must never create the key";
}

TEST_F(SettingsKeyTest, DwordIsStoredAsRegDwordLittleEndian) {
    platform::SettingsKey key(KeyName());
    ASSERT_TRUE(key.Create());
    ASSERT_TRUE(key.SetDword("hotkey", 0x01020641));
    const auto stored = Read(L"hotkey");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD));
    // 0x01020641 stored little-endian is 41 06 02 01, low byte first.
    EXPECT_EQ(stored->bytes, (Bytes{0x41, 0x06, 0x02, 0x01}));
    EXPECT_EQ(key.Query("hotkey"), (Bytes{0x41, 0x06, 0x02, 0x01}));
}

TEST_F(SettingsKeyTest, CreateKeepsWhatTheKeyHolds) {
    Plant(L"Installed", REG_DWORD, {1, 0, 0, 0});
    platform::SettingsKey key(KeyName());
    EXPECT_TRUE(key.Exists());
    EXPECT_TRUE(key.Create());
    EXPECT_EQ(key.Query("Installed"), (Bytes{1, 0, 0, 0}));
}

// Values are read as their bytes whatever their type, as another program may have left them.
TEST_F(SettingsKeyTest, ValuesOfAnyTypeAreReadAsTheirBytes) {
    const struct {
        const wchar_t* name;
        DWORD type;
        Bytes bytes;
    } cases[] = {
        {L"binary", REG_BINARY, {1, 0}},        {L"empty", REG_BINARY, {}},
        {L"long", REG_BINARY, {1, 0, 0, 0, 0}}, {L"qword", REG_QWORD, {2, 0, 0, 0, 0, 0, 0, 0}},
        {L"string", REG_SZ, {'1', 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Plant(c.name, c.type, c.bytes);
    }
    platform::SettingsKey key(KeyName());
    for (const auto& c : cases) {
        // Copying each wchar_t into a char gives the right narrow name only because every case
        // name here is ASCII.
        const std::wstring wide(c.name);
        EXPECT_EQ(key.Query(std::string(wide.begin(), wide.end())), c.bytes)
            << std::string(wide.begin(), wide.end());
    }
}

TEST_F(SettingsKeyTest, DwordReplacesAValueOfAnotherType) {
    Plant(L"hotkey", REG_BINARY, {9, 9, 9, 9, 9, 9});
    platform::SettingsKey key(KeyName());
    ASSERT_TRUE(key.SetDword("hotkey", 7));
    const auto stored = Read(L"hotkey");
    ASSERT_TRUE(stored);
    // The six-byte binary value is replaced whole: both its type and its size change to a
    // four-byte REG_DWORD.
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(stored->bytes, (Bytes{7, 0, 0, 0}));
    EXPECT_EQ(ValueCount(), 1u);
}

TEST_F(SettingsKeyTest, NamesAreUtf8) {
    platform::SettingsKey key(KeyName());
    ASSERT_TRUE(key.Create());
    ASSERT_TRUE(key.SetDword("热键", 3));
    // This is the UTF-16 form of the name written as UTF-8 above, so the wide name the registry
    // actually holds is checked.
    const auto stored = Read(L"\u70ed\u952e");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bytes, (Bytes{3, 0, 0, 0}));
}

TEST_F(SettingsKeyTest, DeleteRemovesTheKeyWithItsValues) {
    Plant(L"Installed", REG_DWORD, {1, 0, 0, 0});
    Plant(L"hotkey", REG_DWORD, {0x41, 6, 0, 0});
    platform::SettingsKey key(KeyName());
    key.Delete();
    EXPECT_FALSE(KeyExists());
    EXPECT_FALSE(key.Exists());
    key.Delete();  // nothing left to delete
    EXPECT_FALSE(KeyExists());
}

// A name reaching into another key, or the default value, is never the settings key's.
TEST_F(SettingsKeyTest, OddNamesAreRefused) {
    Plant(L"Installed", REG_DWORD, {1, 0, 0, 0});
    // The backslash would name a subkey of the test key; Create must refuse it rather than build
    // the nested key.
    platform::SettingsKey inner(KeyName() + "\\inner");
    EXPECT_FALSE(inner.Create());
    EXPECT_FALSE(inner.Exists());
    platform::SettingsKey empty("");
    EXPECT_FALSE(empty.Exists());
    EXPECT_FALSE(empty.Create());
    empty.Delete();  // must not touch HKEY_CURRENT_USER\Software itself

    platform::SettingsKey key(KeyName());
    EXPECT_FALSE(key.SetDword("", 1));
    EXPECT_EQ(key.Query(""), std::nullopt);
    // One value and a key that still exists show that the refused calls left the planted value and
    // the key untouched.
    EXPECT_EQ(ValueCount(), 1u);
    EXPECT_TRUE(KeyExists());
}

// The settings store on the registry, as the installer and the boss key use it.
class RegistrySettingsStoreTest : public test::RegistryTest {};

TEST_F(RegistrySettingsStoreTest, MarkInstalledMakesTheKeyWithOneDword) {
    SettingsStore store(KeyName());
    EXPECT_FALSE(store.IsInstalled());
    // With no key at all, the hotkey reads as 0.
    EXPECT_EQ(store.ReadHotkey(), 0u);
    ASSERT_TRUE(store.MarkInstalled());
    EXPECT_TRUE(store.IsInstalled());
    // MarkInstalled creates the key and writes the single REG_DWORD 1 named Installed, and nothing
    // else.
    EXPECT_EQ(ValueCount(), 1u);
    const auto stored = Read(L"Installed");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(stored->bytes, (Bytes{1, 0, 0, 0}));
}

TEST_F(RegistrySettingsStoreTest, InstalledMeansANumberOfOne) {
    const struct {
        DWORD type;
        Bytes bytes;
        bool installed;
    } cases[] = {
        {REG_DWORD, {1, 0, 0, 0}, true},  {REG_DWORD, {2, 0, 0, 0}, false},
        {REG_BINARY, {1}, true},          {REG_BINARY, {1, 0}, true},
        {REG_BINARY, {}, false},          {REG_BINARY, {1, 0, 0, 0, 0}, false},
        {REG_DWORD, {1, 0, 0, 1}, false},
    };
    // Plant overwrites the same value on each round, so each case is judged on its own. Going by
    // the cases, the bytes must be the number 1 in at most four little-endian bytes, whatever the
    // value's type. An empty value, five bytes, or {1,0,0,1} (which is 0x01000001) all count as
    // not installed.
    for (const auto& c : cases) {
        Plant(L"Installed", c.type, c.bytes);
        EXPECT_EQ(SettingsStore(KeyName()).IsInstalled(), c.installed)
            << "type " << c.type << ", " << c.bytes.size() << " bytes";
    }
}

TEST_F(RegistrySettingsStoreTest, HotkeyIsWrittenOnlyIntoAnExistingKey) {
    SettingsStore store(KeyName());
    // With no key yet, WriteHotkey writes nothing and does not make the key; only
    // CreateSettingsKey does.
    store.WriteHotkey(0x0641);
    EXPECT_FALSE(KeyExists());
    ASSERT_TRUE(store.CreateSettingsKey());
    store.WriteHotkey(0x0641);
    EXPECT_EQ(store.ReadHotkey(), 0x0641u);
    store.WriteHotkey(0);
    EXPECT_EQ(store.ReadHotkey(), 0u);
    store.DeleteSettingsKey();
    EXPECT_FALSE(KeyExists());
    // The installed mark lives in the same key, so deleting the key clears it too.
    EXPECT_FALSE(store.IsInstalled());
}

}  // namespace
