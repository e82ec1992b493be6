/*
 * Checks SettingsKey, a store of named values kept in a text file, settings.ini, in a folder named
 * after the key under the XDG config home. The file must start with a signature line, and values
 * are lines of the form name=type:data. SetDword writes eight hex digits, and Query returns them
 * as little-endian bytes. Tests cover where the file lives, its private permissions, and how lines
 * are parsed and rewritten. They also check that files failing the checks are never read or
 * overwritten, and that a failed write leaves the old file whole.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsKey.h"
#include "tests/unit/support/ConfigHome.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using platform::SettingsKey;

using test::ConfigHome;
using test::FileSizeLimit;
using test::ReadText;
using test::ScopedEnv;
using test::WriteText;
// The key name and signature come from ConfigHome, which also gives the folder(), file(), config()
// and root() paths and Plant, used here to put given text in the key's file.
constexpr const char* kKeyName = ConfigHome::kKeyName;
constexpr const char* kSignature = ConfigHome::kSignature;

// Masks to the permission bits so the comparisons ignore anything else in perms.
fs::perms PermissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// Each test gets an empty config home of its own in XDG_CONFIG_HOME.
class SettingsKeyTest : public testing::Test, protected ConfigHome {
  protected:
    // Sorted names in the key's folder, to show what a write or Delete left there.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every fixture test uses the same key name, in the config home that ConfigHome sets up for
    // it.
    SettingsKey key_{kKeyName};
};

TEST_F(SettingsKeyTest, CreateMakesAPrivateFolderAndFileThatReadBackAsAnEmptyKey) {
    EXPECT_FALSE(key_.Exists());
    ASSERT_TRUE(key_.Create());
    EXPECT_TRUE(key_.Exists());
    // 0700 on the folder and 0600 on the file.
    EXPECT_EQ(PermissionsOf(folder()), fs::perms::owner_all);
    EXPECT_EQ(PermissionsOf(file()), fs::perms::owner_read | fs::perms::owner_write);
    const auto text = ReadText(file());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with(kSignature)) << *text;
    EXPECT_EQ(key_.Query("Installed"), std::nullopt);

    // Creating an existing key opens it: its values stay.
    ASSERT_TRUE(key_.SetDword("hotkey", 7));
    const auto before = ReadText(file());
    // The file's text, including the value just set, must stay byte for byte the same.
    EXPECT_TRUE(key_.Create());
    EXPECT_EQ(ReadText(file()), before);
}

TEST_F(SettingsKeyTest, TheConfigHomeFollowsTheXdgRules) {
    const fs::path xdg = root() / "xdg";
    const fs::path home = root() / "home";
    // Only an absolute XDG_CONFIG_HOME counts; unset, empty or relative values fall back to
    // HOME/.config, and each case is created and then deleted so the next starts with no key.
    const struct {
        const char* config_home;  // nullptr: unset
        const char* home;
        fs::path expected;
    } cases[] = {
        {xdg.c_str(), home.c_str(), xdg},
        {nullptr, home.c_str(), home / ".config"},
        {"", home.c_str(), home / ".config"},
        {"relative/config", home.c_str(), home / ".config"},
    };
    for (const auto& c : cases) {
        const ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
        const ScopedEnv home_env("HOME", c.home);
        SCOPED_TRACE(testing::Message() << (c.config_home ? c.config_home : "(unset)") << " / "
                                        << (c.home ? c.home : "(unset)"));
        ASSERT_TRUE(key_.Create());
        EXPECT_TRUE(fs::is_regular_file(c.expected / kKeyName / "settings.ini"));
        key_.Delete();
        EXPECT_FALSE(fs::exists(c.expected / kKeyName));
    }
}

// Without a usable HOME the passwd entry names the home, as it does for the other folders.
// The key has a name of the test's own, so the user's real settings are never touched.
TEST(SettingsKeyHomeTest, WithoutAnAbsoluteHomeThePasswdHomeHoldsTheKey) {
    // The account's home must be absolute; the test is skipped when that home cannot be written,
    // since it creates a key there.
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/');
    if (access(user->pw_dir, W_OK) != 0) {
        GTEST_SKIP() << "the account's home " << user->pw_dir << " cannot be written here";
    }
    const fs::path config = fs::path(user->pw_dir) / ".config";
    // Remembered so the cleanup below removes .config only if this test made it.
    const bool had_config = fs::exists(config);
    // The pid makes the name unique to this run.
    const std::string name = "QuelmMicroClient-test-" + std::to_string(getpid());
    const ScopedEnv config_env("XDG_CONFIG_HOME", nullptr);
    // The cast gives the braced list the element type const char*, since nullptr and a string
    // literal alone do not agree.
    for (const char* home : {static_cast<const char*>(nullptr), "relative/home"}) {
        SCOPED_TRACE(home ? home : "(unset)");
        const ScopedEnv home_env("HOME", home);
        SettingsKey key(name);
        EXPECT_TRUE(key.Create());
        EXPECT_TRUE(key.SetDword("hotkey", 0x642));
        // 0x642 stored as a dword reads back low byte first: 42 06 00 00.
        EXPECT_EQ(key.Query("hotkey"), (Bytes{0x42, 0x06, 0, 0}));
        EXPECT_TRUE(fs::is_regular_file(config / name / "settings.ini"));
        key.Delete();
        EXPECT_FALSE(fs::exists(config / name));
    }
    std::error_code ignored;
    fs::remove_all(config / name, ignored);
    if (!had_config) {
        fs::remove(config, ignored);
    }
    // A relative HOME must not have been used, or a relative/... path would have appeared under
    // the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(SettingsKeyTest, AKeyNameThatIsNotOneFileNameNeverExists) {
    // None of these names stays a single entry inside the config home: the empty name, the two dot
    // names, one climbing out with .., and one with a slash.
    for (const char* name : {"", ".", "..", "../Escape", "Quelm/Micro"}) {
        SCOPED_TRACE(name);
        SettingsKey key(name);
        EXPECT_FALSE(key.Create());
        EXPECT_FALSE(key.Exists());
        EXPECT_FALSE(key.SetDword("hotkey", 1));
        key.Delete();
    }
    // None of the attempts created even the config home.
    EXPECT_FALSE(fs::exists(config()));
    EXPECT_FALSE(fs::exists(root() / "Escape"));
}

TEST_F(SettingsKeyTest, SetDwordNeverCreatesTheKey) {
    // On a missing key, SetDword fails and creates no folder.
    EXPECT_FALSE(key_.SetDword("hotkey", 0x642));
    EXPECT_FALSE(fs::exists(config()));
}

TEST_F(SettingsKeyTest, SetDwordStoresATypedLineAndReadsBackLittleEndian) {
    ASSERT_TRUE(key_.Create());
    ASSERT_TRUE(key_.SetDword("hotkey", 0x12345678));
    EXPECT_EQ(key_.Query("hotkey"), (Bytes{0x78, 0x56, 0x34, 0x12}));
    const auto text = ReadText(file());
    ASSERT_TRUE(text);
    // The value is stored as eight hex digits after dword:, on a line of its own.
    EXPECT_NE(text->find("\nhotkey=dword:12345678\n"), std::string::npos) << *text;
}

TEST_F(SettingsKeyTest, RewritingKeepsOtherLinesAndLeavesOneLinePerName) {
    // The first hotkey line is updated in place and the later hex duplicate is dropped; the note,
    // the unknown qword line, the blank line and the CRLF ending all stay as they were.
    Plant(std::string(kSignature) +
          "; a person's note\n"
          "hotkey=dword:00000001\n"
          "future=qword:0000000000000001\n"
          "\n"
          "hotkey=hex:02\n"
          "Installed=dword:00000001\r\n");
    ASSERT_TRUE(key_.SetDword("hotkey", 0x642));
    EXPECT_EQ(ReadText(file()), std::string(kSignature) +
                                    "; a person's note\n"
                                    "hotkey=dword:00000642\n"
                                    "future=qword:0000000000000001\n"
                                    "\n"
                                    "Installed=dword:00000001\r\n");
    EXPECT_EQ(PermissionsOf(file()), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsKeyTest, ARewriteMakesTheFilePrivateAgain) {
    ASSERT_TRUE(key_.Create());
    // Widened to 0644 by hand; SetDword must bring it back to 0600.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    ASSERT_TRUE(key_.SetDword("hotkey", 1));
    EXPECT_EQ(PermissionsOf(file()), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsKeyTest, QueryReadsEachLineByItsType) {
    // The table shows the parsing rules. A dword has exactly eight hex digits in either case. A
    // hex value is two-digit bytes separated by commas and may be empty. Every line must end in a
    // newline, CRLF included, and nothing is trimmed around the equals sign. An unknown type
    // yields no value, and the first line with the name decides even when it is malformed.
    const struct {
        const char* line;  // as it stands in the file after the signature
        std::optional<Bytes> value;
    } cases[] = {
        {"v=dword:00000642\n", Bytes{0x42, 0x06, 0, 0}},
        {"v=dword:ABCDEF01\n", Bytes{0x01, 0xef, 0xcd, 0xab}},
        {"v=dword:00000001\r\n", Bytes{1, 0, 0, 0}},
        {"v=hex:\n", Bytes{}},
        {"v=hex:ff\n", Bytes{0xff}},
        {"v=hex:01,02,03,04,05\n", Bytes{1, 2, 3, 4, 5}},
        {"v=dword:0000642\n", std::nullopt},     // seven digits
        {"v=dword:000000642\n", std::nullopt},   // nine digits
        {"v=dword:0000064g\n", std::nullopt},    // not a digit
        {"v=dword:00000642", std::nullopt},      // cut before its newline
        {"v=hex:01,02", std::nullopt},           // cut before its newline
        {"v=hex:01,\n", std::nullopt},           // a dangling comma
        {"v=hex:1,02\n", std::nullopt},          // half a byte
        {"v=hex:0102\n", std::nullopt},          // no comma
        {"v=sz:text\n", std::nullopt},           // a type this version does not know
        {"v = dword:00000001\n", std::nullopt},  // the name is "v "
        {"v\n", std::nullopt},
        {"other=dword:00000001\n", std::nullopt},
        // The first line with the name decides.
        {"v=dword:00000001\nv=dword:00000002\n", Bytes{1, 0, 0, 0}},
        {"v=bad\nv=dword:00000002\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Plant(kSignature + std::string(c.line));
        EXPECT_TRUE(key_.Exists());
        EXPECT_EQ(key_.Query("v"), c.value);
    }
}

// Editors on some systems put a byte order mark before the text; the key is still ours.
TEST_F(SettingsKeyTest, AByteOrderMarkBeforeTheSignatureIsAccepted) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& text :
         {bom + kSignature + "hotkey=dword:00000642\n",
          bom + "; micro-client settings key, format 1\r\nhotkey=dword:00000642\r\n"}) {
        SCOPED_TRACE(text);
        Plant(text);
        // With the shared signature, and with a signature line ending in CRLF, the BOM is skipped;
        // Create and SetDword then keep the file rather than setting it aside as damaged.
        EXPECT_TRUE(key_.Exists());
        EXPECT_EQ(key_.Query("hotkey"), (Bytes{0x42, 0x06, 0, 0}));
        EXPECT_TRUE(key_.Create());
        ASSERT_TRUE(key_.SetDword("Installed", 1));
        EXPECT_EQ(key_.Query("hotkey"), (Bytes{0x42, 0x06, 0, 0}));
        EXPECT_EQ(key_.Query("Installed"), (Bytes{1, 0, 0, 0}));
        EXPECT_FALSE(fs::exists(folder() / "settings.ini.damaged"));
    }
    // Only at the very start: anywhere else it is not the signature.
    Plant(std::string(" ") + bom + kSignature + "hotkey=dword:00000642\n");
    EXPECT_FALSE(key_.Exists());
}

TEST_F(SettingsKeyTest, AFileThatIsNotAKeyHoldsNoValuesAndNoWriteTouchesIt) {
    // Over 70 KiB of text, refused for its size even though the signature and lines are valid.
    const std::string oversized = kSignature + std::string(70 * 1024, ';') + "\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"garbage", "hotkey=dword:00000001\n"},
        {"empty", ""},
        {"signature cut short", "; micro-client settings"},
        {"signature without its newline", "; micro-client settings key, format 1"},
        {"another format", "; micro-client settings key, format 2\nhotkey=dword:00000001\n"},
        {"binary",
         std::string(kSignature) + "hotkey=dword:00000001\n" + std::string("\0\x01\xff", 3)},
        {"oversized", oversized + "hotkey=dword:00000001\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plant(c.text);
        // In each case the file is not a key: Exists is false, Query finds nothing, and SetDword
        // refuses rather than overwriting, leaving the text exactly as planted.
        EXPECT_FALSE(key_.Exists());
        EXPECT_EQ(key_.Query("hotkey"), std::nullopt);
        EXPECT_FALSE(key_.SetDword("hotkey", 2));
        EXPECT_EQ(ReadText(file()), c.text);
    }
}

TEST_F(SettingsKeyTest, CreateSetsADamagedFileAsideAndStartsAfresh) {
    Plant("garbage\n");
    // Unlike SetDword, Create moves the unreadable file to settings.ini.damaged and writes a fresh
    // key.
    ASSERT_TRUE(key_.Create());
    EXPECT_TRUE(key_.Exists());
    EXPECT_EQ(key_.Query("hotkey"), std::nullopt);
    EXPECT_EQ(ReadText(folder() / "settings.ini.damaged"), "garbage\n");
}

TEST_F(SettingsKeyTest, AFolderInTheFilesPlaceIsNeitherReadNorReplacedNorRemoved) {
    // A folder where settings.ini belongs, with something inside, must survive every call, Delete
    // included.
    fs::create_directories(file() / "inner");
    EXPECT_FALSE(key_.Exists());
    EXPECT_EQ(key_.Query("hotkey"), std::nullopt);
    EXPECT_FALSE(key_.Create());
    EXPECT_FALSE(key_.SetDword("hotkey", 1));
    key_.Delete();
    EXPECT_TRUE(fs::is_directory(file() / "inner"));
}

TEST_F(SettingsKeyTest, ValueNamesThatCannotBeOneLineAreRefused) {
    ASSERT_TRUE(key_.Create());
    const auto before = ReadText(file());
    // A name that is empty, holds an equals sign or holds a line break could not round-trip as one
    // name=value line; the NUL case below is passed through string_view with an explicit length.
    for (const char* name : {"", "a=b", "a\nb", "a\rb"}) {
        EXPECT_FALSE(key_.SetDword(name, 1)) << name;
    }
    EXPECT_FALSE(key_.SetDword(std::string_view("a\0b", 3), 1));
    EXPECT_EQ(ReadText(file()), before);
}

TEST_F(SettingsKeyTest, DeleteRemovesTheKeyAndItsFolderUnlessOthersLiveThere) {
    ASSERT_TRUE(key_.Create());
    ASSERT_TRUE(key_.SetDword("hotkey", 1));
    key_.Delete();
    EXPECT_FALSE(key_.Exists());
    EXPECT_EQ(key_.Query("hotkey"), std::nullopt);
    // With only settings.ini in it, the folder goes too.
    EXPECT_FALSE(fs::exists(folder()));

    ASSERT_TRUE(key_.Create());
    // A file of the user's own keeps the folder; only settings.ini is removed.
    WriteText(folder() / "notes.txt", "mine");
    key_.Delete();
    EXPECT_FALSE(key_.Exists());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"notes.txt"});
}

TEST_F(SettingsKeyTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    ASSERT_TRUE(key_.Create());
    ASSERT_TRUE(key_.SetDword("hotkey", 1));
    const auto before = ReadText(file());
    ASSERT_TRUE(before);
    bool stored = true;
    {
        // One byte short: written in place, the file would already hold the new digit.
        const FileSizeLimit limit(before->size() - 1);
        stored = key_.SetDword("hotkey", 2);
    }
    EXPECT_FALSE(stored);
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(key_.Query("hotkey"), (Bytes{1, 0, 0, 0}));
    // The failed attempt's temporary file must also be gone.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"}) << "no temporary left";
}

TEST_F(SettingsKeyTest, AStaleTemporaryFileIsIgnored) {
    ASSERT_TRUE(key_.Create());
    ASSERT_TRUE(key_.SetDword("hotkey", 1));
    const std::string half = std::string(kSignature) + "hotkey=dword:0000";
    // A half-written file named like a temporary; Query and SetDword read and write settings.ini
    // only, and leave this one as it was.
    WriteText(folder() / "settings.ini.Q1W2E3", half);
    EXPECT_EQ(key_.Query("hotkey"), (Bytes{1, 0, 0, 0}));
    ASSERT_TRUE(key_.SetDword("hotkey", 2));
    EXPECT_EQ(key_.Query("hotkey"), (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(ReadText(folder() / "settings.ini.Q1W2E3"), half);
}

TEST_F(SettingsKeyTest, AReadOnlyFolderKeepsTheOldValues) {
    // Root bypasses the folder's permissions, so the write would succeed.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into a read-only folder; the file-size limit test covers "
                        "a failing write";
    }
    ASSERT_TRUE(key_.Create());
    ASSERT_TRUE(key_.SetDword("hotkey", 1));
    const auto before = ReadText(file());
    // Read and search only: settings.ini can still be read, but nothing new can be made in the
    // folder.
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(key_.SetDword("hotkey", 2));
    EXPECT_EQ(ReadText(file()), before);
    EXPECT_EQ(key_.Query("hotkey"), (Bytes{1, 0, 0, 0}));
}

TEST_F(SettingsKeyTest, AFileInTheConfigHomesPlaceMakesCreateFail) {
    // A regular file where the config home folder should be.
    WriteText(config(), "not a folder");
    EXPECT_FALSE(key_.Create());
    EXPECT_FALSE(key_.Exists());
    EXPECT_EQ(ReadText(config()), "not a folder");
}

}  // namespace
