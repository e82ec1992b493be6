/*
 * Checks that FileName returns the part of a UTF-16 path after the last forward slash, an empty
 * name when the path ends in one, and the whole path when it has none.
 */
#include <gtest/gtest.h>

#include "platform/FilePaths.h"

namespace {

TEST(FilePathsTest, FileNameIsWhatFollowsTheLastSlash) {
    const struct {
        std::u16string_view path;
        std::u16string_view name;
    } cases[] = {
        {u"/opt/q/MicroGameClient", u"MicroGameClient"},
        {u"game.client", u"game.client"},
        {u"/opt/q/", u""},
        {u"/home/p/Games\\client", u"Games\\client"},  // a backslash is part of the name
        {u"/opt/游戏/微端", u"微端"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FilePaths::FileName(c.path), c.name);
    }
}

}  // namespace
