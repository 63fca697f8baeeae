// File helpers: whole reads, atomic replacement and moving broken files aside.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using engine::Files;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Exercises the file helpers against real files in temporary folders, writing and reading back
// through the support helpers so that the code under test is not its own witness. WriteAtomic is
// checked from outside by its results, while AtomicFile is driven step by step: Write puts the
// content in a temporary file beside the target, and Commit moves it into place. Dropping the
// object without Commit leaves the target alone. The remaining cases cover leftovers, moving a
// file aside, joining names and listing.
TEST(FilesTest, ReadsWholeFilesAndSkipsAByteOrderMark) {
    TempDir dir;
    WriteFile(dir / "a.txt", "\xEF\xBB\xBFhello\r\nworld");
    EXPECT_EQ(Files::ReadText((dir / "a.txt").string()), "hello\r\nworld");
    auto bytes = Files::ReadBytes((dir / "a.txt").string());
    ASSERT_TRUE(bytes);
    // 3 bytes of mark, 5 of "hello", 2 of line ending and 5 of "world" make 15. ReadText drops
    // only the mark; the \r\n stays in both.
    EXPECT_EQ(bytes->size(), 15u);  // bytes are as they are, mark included
    WriteFile(dir / "empty", "");
    // An empty file yields an empty string that is present, unlike the missing file below, which
    // yields no value. Callers can tell the two apart.
    EXPECT_EQ(Files::ReadText((dir / "empty").string()), "");
    EXPECT_FALSE(Files::ReadText((dir / "missing").string()));
    EXPECT_FALSE(Files::ReadText(dir.str()));  // a folder is not a file
    EXPECT_FALSE(Files::Exists(dir.str()));
}

TEST(FilesTest, AtomicWriteReplacesAndCreatesTheFolder) {
    TempDir dir;
    std::string path = (dir / "sub" / "playerdata").string();
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("first")));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("second, longer")));
    EXPECT_EQ(ReadFile(path), "second, longer");
    // Empty content is a valid write: it must replace the longer text, not count as nothing to do.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("")));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(Files::List((dir / "sub").string()), (std::vector<std::string>{"playerdata"}));
}

TEST(FilesTest, AWriteStoppedBeforeTheRenameLeavesTheOldFile) {
    TempDir dir;
    std::string path = (dir / "playerdata").string();
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("old save")));
    std::string temp;
    {
        // The inner scope ends the AtomicFile's life before the checks below, so its destructor
        // stands in for a write that never reached Commit.
        AtomicFile file(path);
        ASSERT_TRUE(file.Write("new sa"));  // the new content is on disk, beside the target
        temp = file.temporaryPath();
        // Read while the object is still alive, so Write must have handed its bytes to the file by
        // the time it returns, not at destruction.
        EXPECT_EQ(ReadFile(temp), "new sa");
        EXPECT_EQ(ReadFile(path), "old save");
    }  // dropped without Commit
    EXPECT_EQ(ReadFile(path), "old save");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST(FilesTest, ATemporaryFileLeftByACrashIsHarmless) {
    TempDir dir;
    std::string path = (dir / "playerdata").string();
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("old save")));
    // What a crash between writing and renaming leaves behind.
    WriteFile(dir / ".playerdata.tmp-999-0", "half a sa");
    EXPECT_EQ(Files::ReadText(path), "old save");
    // List leaves out names of the temporary form, so a leftover is not taken for a stored file.
    EXPECT_EQ(Files::List(dir.str()), (std::vector<std::string>{"playerdata"}));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("next save")));
    EXPECT_EQ(ReadFile(path), "next save");
    // Only this file's leftovers go; another file's, and the file itself, stay.
    WriteFile(dir / ".playerdata.tmp-1000-3", "half");
    WriteFile(dir / ".username.tmp-999-1", "dev");
    WriteFile(dir / "playerdata.tmp-5", "not a temporary name");
    // The two are tmp-999-0 and tmp-1000-3. The first is still there to be counted because the
    // WriteAtomic above does not clear old leftovers. A match needs the leading dot, this target's
    // name and the .tmp- part.
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(path), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / ".playerdata.tmp-999-0"));
    EXPECT_FALSE(std::filesystem::exists(dir / ".playerdata.tmp-1000-3"));
    EXPECT_TRUE(std::filesystem::exists(dir / ".username.tmp-999-1"));
    EXPECT_TRUE(std::filesystem::exists(dir / "playerdata.tmp-5"));
    EXPECT_EQ(ReadFile(path), "next save");
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(path), 0);
}

TEST(FilesTest, AtomicFileRefusesMisuse) {
    TempDir dir;
    AtomicFile file((dir / "x").string());
    EXPECT_FALSE(file.Commit());  // nothing written yet
    EXPECT_TRUE(file.Write("a"));
    // One object takes one Write. The second is refused rather than appended, and the first
    // content stays ready for Commit.
    EXPECT_FALSE(file.Write("b"));
    EXPECT_TRUE(file.Commit());
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(ReadFile(dir / "x"), "a");
    // "x" is now a regular file, so it cannot serve as the parent folder. The failure comes back
    // as false.
    EXPECT_FALSE(Files::WriteAtomic((dir / "x" / "under-a-file").string(), std::string_view("y")));
}

TEST(FilesTest, MoveAsideNeverOverwrites) {
    TempDir dir;
    std::string path = (dir / "keyvalues.json").string();
    WriteFile(path, "broken one");
    auto first = Files::MoveAside(path);
    ASSERT_TRUE(first);
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(ReadFile(*first), "broken one");
    // Only the middle of the name is checked, since the result is a full path and what follows
    // "broken-" varies.
    EXPECT_NE(first->find("keyvalues.json.broken-"), std::string::npos);

    WriteFile(path, "broken two");  // within the same second: a new name
    auto second = Files::MoveAside(path);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(ReadFile(*first), "broken one");
    EXPECT_EQ(ReadFile(*second), "broken two");
    EXPECT_FALSE(Files::MoveAside(path));  // nothing left to move
}

TEST(FilesTest, SafeJoinKeepsOutsideNamesInTheFolder) {
    EXPECT_EQ(Files::SafeJoin("/data", "item.json"), "/data/item.json");
    // Two leading dots alone do not make a name bad; only the whole name ".." means the parent
    // folder.
    EXPECT_EQ(Files::SafeJoin("/data", "..hidden"), "/data/..hidden");
    // The explicit length 3 keeps the zero byte and the "b" in the last name; without it the
    // string would end after "a".
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../x", "a/b", "/etc/passwd",
                                                           "a\\b", std::string("a\0b", 3)})
        EXPECT_FALSE(Files::SafeJoin("/data", bad)) << bad;
}

TEST(FilesTest, RemoveAndList) {
    TempDir dir;
    WriteFile(dir / "b", "1");
    WriteFile(dir / "a", "2");
    std::filesystem::create_directories(dir / "folder");
    // "b" was created first, so this order shows that List sorts. The subfolder is left out.
    EXPECT_EQ(Files::List(dir.str()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Files::Remove((dir / "a").string()));
    // Remove reports whether the file is gone afterwards, so a second call succeeds too.
    EXPECT_TRUE(Files::Remove((dir / "a").string()));  // already gone
    EXPECT_EQ(Files::List(dir.str()), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(Files::List((dir / "nowhere").string()).empty());
}

}  // namespace
