/*
 * Checks SettingsStore against a key file in a private XDG_CONFIG_HOME provided by ConfigHome. The
 * file holds a signature line and value lines such as Installed=dword:00000001 or
 * hotkey=hex:42,06. Reads accept a dword or a little-endian hex value of up to four bytes and
 * treat anything damaged as absent. Hot key and note writes never create the key and never change
 * a file the store cannot parse. MarkInstalled and CreateSettingsKey make the key,
 * DeleteSettingsKey removes its folder, and a failed write must leave the previous file as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/SettingsStore.h"
#include "tests/unit/support/ConfigHome.h"

namespace {

namespace fs = std::filesystem;

using test::ConfigHome;
using test::FileSizeLimit;
using test::ReadText;
using test::WriteText;
// The key name and the signature line come from ConfigHome, so planted files start the way the
// store's own files do.
constexpr const char* kKeyName = ConfigHome::kKeyName;
constexpr const char* kSignature = ConfigHome::kSignature;

// The lines of a key file that are neither its signature nor comments.
std::vector<std::string> ValueLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] != ';') {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

// A config home of its own in XDG_CONFIG_HOME for each test; the old value comes back after.
class SettingsStoreTest : public testing::Test, protected ConfigHome {
  protected:
    // Base classes are built before members, so ConfigHome has redirected the config folder before
    // store_ is made.
    SettingsStore store_{kKeyName};
};

TEST_F(SettingsStoreTest, WithoutTheKeyNothingIsReadAndNothingIsWritten) {
    EXPECT_FALSE(store_.IsInstalled());
    EXPECT_EQ(store_.ReadHotkey(), 0u);
    // Without the key, the write is dropped instead of creating a file.
    store_.WriteHotkey(0x642);
    EXPECT_FALSE(fs::exists(config())) << "no folder or file is created";
    EXPECT_EQ(store_.ReadHotkey(), 0u);
}

// The note on the boss key's reach is remembered beside the key, under the same rule: an
// installed user's settings keep it, and without settings nothing is made for it.
TEST_F(SettingsStoreTest, TheReachNoteIsRememberedOnlyWhereTheSettingsExist) {
    EXPECT_FALSE(store_.ReadReachNoteShown());
    store_.WriteReachNoteShown();
    EXPECT_FALSE(fs::exists(config())) << "no folder or file is created";
    EXPECT_FALSE(store_.ReadReachNoteShown());

    ASSERT_TRUE(store_.MarkInstalled());
    store_.WriteHotkey(0x642);
    store_.WriteReachNoteShown();
    // A new store has to read the note from disk, so it is not merely held in store_.
    EXPECT_TRUE(SettingsStore(kKeyName).ReadReachNoteShown()) << "read back by another store";
    // Writing the note after the hot key kept both the hot key and the mark.
    EXPECT_EQ(store_.ReadHotkey(), 0x642u);
    EXPECT_TRUE(store_.IsInstalled());
}

TEST_F(SettingsStoreTest, MarkInstalledCreatesTheKeyWithOnlyInstalledAsADword) {
    ASSERT_TRUE(store_.MarkInstalled());
    EXPECT_TRUE(store_.IsInstalled());
    // No hotkey line is written, and a missing one reads as 0.
    EXPECT_EQ(store_.ReadHotkey(), 0u);
    const auto text = ReadText(file());
    ASSERT_TRUE(text);
    EXPECT_EQ(ValueLines(*text), std::vector<std::string>{"Installed=dword:00000001"});
}

TEST_F(SettingsStoreTest, MarkInstalledKeepsTheHotkeyOfAnExistingKey) {
    // This makes the key without the mark, so MarkInstalled has to add to an existing file rather
    // than start a new one.
    ASSERT_TRUE(store_.CreateSettingsKey());
    store_.WriteHotkey(0x642);
    ASSERT_TRUE(store_.MarkInstalled());
    EXPECT_TRUE(store_.IsInstalled());
    EXPECT_EQ(store_.ReadHotkey(), 0x642u);
}

TEST_F(SettingsStoreTest, CreateSettingsKeyMakesAnEmptyKeyOnceAndKeepsItsValues) {
    ASSERT_TRUE(store_.CreateSettingsKey());
    EXPECT_FALSE(store_.IsInstalled());
    store_.WriteHotkey(0x31);
    // A second call on an existing key succeeds and clears nothing.
    EXPECT_TRUE(store_.CreateSettingsKey());
    EXPECT_EQ(store_.ReadHotkey(), 0x31u);
}

// Hex values are little-endian, so hex:01,00,00,00 is 1 while hex:01,01 is 0x101. A dword must be
// exactly 1, and more than four bytes are refused even when the extra bytes are zero.
TEST_F(SettingsStoreTest, OnlyTheNumberOneMeansInstalled) {
    const struct {
        const char* stored;
        bool installed;
    } cases[] = {
        {"dword:00000001", true},      {"dword:00000002", false}, {"dword:00000000", false},
        {"dword:00000101", false},     {"dword:ffffffff", false}, {"hex:01", true},
        {"hex:01,00", true},           {"hex:01,00,00", true},    {"hex:01,00,00,00", true},
        {"hex:01,00,00,00,00", false},                   // longer than 32 bits: not read
        {"hex:00,00,00,00,01", false}, {"hex:", false},  // no bytes reads as 0
        {"hex:01,01", false},          {"sz:1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case replaces the whole file with the signature and a single line.
        Plant(kSignature + std::string("Installed=") + c.stored + "\n");
        EXPECT_EQ(store_.IsInstalled(), c.installed);
    }
}

// Bytes are taken from the lowest up, so hex:42,06,03 gives 0x030642. A fifth byte turns the whole
// value into 0.
TEST_F(SettingsStoreTest, HotkeysOfOneToFourBytesReadLittleEndianAndLongerOnesAsNone) {
    const struct {
        const char* stored;
        std::uint32_t hotkey;
    } cases[] = {
        {"hex:42", 0x42},
        {"hex:42,06", 0x642},
        {"hex:42,06,03", 0x030642},
        {"hex:42,06,03,80", 0x80030642},
        {"hex:42,06,00,00,00", 0},  // longer than 32 bits
        {"hex:", 0},
        {"dword:00000642", 0x642},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Plant(kSignature + std::string("hotkey=") + c.stored + "\n");
        EXPECT_EQ(store_.ReadHotkey(), c.hotkey);
    }
}

TEST_F(SettingsStoreTest, HotkeysRoundTripIncludingZero) {
    ASSERT_TRUE(store_.MarkInstalled());
    // 0 and 0xffffffff are the two ends of the 32-bit range.
    for (const std::uint32_t hotkey : {0x642u, 0u, 0xffffffffu, 0x241u}) {
        store_.WriteHotkey(hotkey);
        EXPECT_EQ(store_.ReadHotkey(), hotkey);
    }
    store_.WriteHotkey(0);
    const auto text = ReadText(file());
    ASSERT_TRUE(text);
    // Writing 0 keeps a hotkey line, as a dword, rather than deleting it, and the Installed line
    // stays first.
    EXPECT_EQ(ValueLines(*text),
              (std::vector<std::string>{"Installed=dword:00000001", "hotkey=dword:00000000"}));
    EXPECT_TRUE(store_.IsInstalled());
}

TEST_F(SettingsStoreTest, DeleteSettingsKeyRemovesBothValuesAndTheKey) {
    ASSERT_TRUE(store_.MarkInstalled());
    store_.WriteHotkey(0x642);
    store_.DeleteSettingsKey();
    EXPECT_FALSE(store_.IsInstalled());
    EXPECT_EQ(store_.ReadHotkey(), 0u);
    // The whole folder goes, not only the file.
    EXPECT_FALSE(fs::exists(folder()));
    store_.WriteHotkey(0x642);
    EXPECT_FALSE(fs::exists(folder())) << "a later write does not bring the key back";
}

// Each damaged file must read as not installed and with no hot key, and a hot key write must leave
// its bytes unchanged.
TEST_F(SettingsStoreTest, ADamagedFileReadsAsNothingAndIsLeftAsItWas) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"garbage", "Installed=1\nhotkey=1602\n"},
        {"empty", ""},
        {"cut in the signature", "; micro-client sett"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"nul inside",
         std::string(kSignature) + "Installed=dword:00000001\n" + std::string("hotkey=\0\n", 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plant(c.text);
        EXPECT_FALSE(store_.IsInstalled());
        EXPECT_EQ(store_.ReadHotkey(), 0u);
        EXPECT_EQ(ReadText(file()), c.text);
        store_.WriteHotkey(0x642);
        EXPECT_EQ(ReadText(file()), c.text);
    }
}

// The hotkey line has no newline and ends after a comma. It must count as unreadable, not as
// hex:42, while the complete Installed line before it still reads.
TEST_F(SettingsStoreTest, ALineCutShortIsNotReadAsAShorterValue) {
    const std::string cut = std::string(kSignature) + "Installed=dword:00000001\nhotkey=hex:42,";
    Plant(cut);
    EXPECT_TRUE(store_.IsInstalled());
    EXPECT_EQ(store_.ReadHotkey(), 0u) << "not 0x42";
    EXPECT_EQ(ReadText(file()), cut);
    // A file whose only fault is a cut last line is still the store's own, so the write replaces
    // that line.
    store_.WriteHotkey(0x642);
    EXPECT_EQ(store_.ReadHotkey(), 0x642u);
    EXPECT_TRUE(store_.IsInstalled());
}

TEST_F(SettingsStoreTest, AFolderWhereTheFileShouldBeReadsAsNothingAndStays) {
    // With a folder at the file's path, every read comes back empty and every write, mark or
    // delete fails without touching the folder.
    fs::create_directories(file());
    EXPECT_FALSE(store_.IsInstalled());
    EXPECT_EQ(store_.ReadHotkey(), 0u);
    store_.WriteHotkey(0x642);
    EXPECT_FALSE(store_.MarkInstalled());
    EXPECT_FALSE(store_.CreateSettingsKey());
    store_.DeleteSettingsKey();
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(SettingsStoreTest, MarkInstalledOverADamagedFileKeepsItAside) {
    Plant("garbage\n");
    ASSERT_TRUE(store_.MarkInstalled());
    EXPECT_TRUE(store_.IsInstalled());
    // The unreadable text is kept under the name settings.ini.damaged instead of being lost.
    EXPECT_EQ(ReadText(folder() / "settings.ini.damaged"), "garbage\n");
}

TEST_F(SettingsStoreTest, AWriteThatFailsHalfWayKeepsTheOldValues) {
    ASSERT_TRUE(store_.MarkInstalled());
    store_.WriteHotkey(0x642);
    const auto before = ReadText(file());
    ASSERT_TRUE(before);
    bool marked = true;
    {
        // The disk fills one byte short of the new text, even for root: written in place, the
        // file would already hold the new hot key's digits.
        const FileSizeLimit almost(before->size() - 1);
        // hotkey=dword:00000241 is as long as the dword:00000642 line, so the new text is exactly
        // as long as the old one and cannot fit under the limit; the same holds for the mark's
        // rewrite.
        store_.WriteHotkey(0x241);
        marked = store_.MarkInstalled();
    }

    EXPECT_FALSE(marked) << "Installed = 1 could not be stored";
    // Neither failed write left partial text behind in the file.
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_TRUE(store_.IsInstalled());
    EXPECT_EQ(store_.ReadHotkey(), 0x642u);
}

TEST_F(SettingsStoreTest, AFailedMarkReportsFailureAndLeavesNoKey) {
    // A file in place of the config folder stops the key folder from being created.
    WriteText(config(), "a file where the config folder should be");
    EXPECT_FALSE(store_.MarkInstalled());
    EXPECT_FALSE(store_.IsInstalled());
    // The blocking file is not replaced.
    EXPECT_EQ(ReadText(config()), "a file where the config folder should be");
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsTheOldHotkey) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder; the file-size limit test covers "
                        "a failing write";
    }
    ASSERT_TRUE(store_.MarkInstalled());
    store_.WriteHotkey(0x642);
    const auto before = ReadText(file());
    // With read and search only, no new file can be made in the folder.
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    store_.WriteHotkey(0x241);
    EXPECT_EQ(store_.ReadHotkey(), 0x642u);
    EXPECT_EQ(ReadText(file()), before);
}

TEST_F(SettingsStoreTest, TheFileIsPrivate) {
    ASSERT_TRUE(store_.MarkInstalled());
    store_.WriteHotkey(0x642);
    // The file must be 0600 and its folder 0700.
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder()).permissions() & fs::perms::mask, fs::perms::owner_all);
}

}  // namespace
