// The file operations of systemPlatform(), against the real file system.
// The same expectations hold on POSIX and on Windows (or Wine). Tests run as
// root, so failures are provoked with missing folders, folders in the way and
// existing names, never with permissions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform.hpp"
#include "temporary_folder.hpp"

namespace kelmocut::platform {
namespace {

namespace fs = std::filesystem;
using test_support::patternBytes;
using test_support::platformPath;
using test_support::readFile;
using test_support::TemporaryFolder;
using test_support::writeFile;

// 2 MiB (2 * 1024 * 1024), handed to readWholeFile as its limit.
constexpr std::uint64_t maxFileBytes = 2097152;

// A name of the given units, for names a literal cannot spell (a lone
// surrogate, an embedded NUL).
std::u16string units(std::initializer_list<char16_t> list) { return std::u16string(list); }

// A name inside a folder, joined as text: std::filesystem refuses names that
// are not well-formed, and those are among the cases.
std::u16string inside(const TemporaryFolder& folder, const std::u16string& name) {
    // The separator is a char on POSIX and a wchar_t on Windows, so it is cast to fit the UTF-16
    // text on both.
    return platformPath(folder.path()) + static_cast<char16_t>(fs::path::preferred_separator) + name;
}

const std::u16string cyrillicName = u"Распил балки.tsv";

// Works for any case type with a name member. GoogleTest needs these names to be unique within a
// suite and made of letters, digits or underscores.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// Writes a new file through the platform's own steps, as an atomic save does.
void createThroughPlatform(const fs::path& path, const std::string& bytes) {
    // A failed ASSERT returns from this helper only. The calling test carries on, and its own
    // checks then run against whatever was left.
    auto file = systemPlatform().createNewFile(platformPath(path));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->writeAll(bytes));
    ASSERT_TRUE(file->flush());
    file->close();
}

// --- readWholeFile ---------------------------------------------------------

enum class Existing { nothing, file, folder };

// The created name and the read name are separate so that a row can ask for a name that only
// resembles the existing one.
struct ReadCase {
    const char* name;
    Existing existing;
    std::u16string createdName;  // what the test puts into the folder
    std::size_t size;            // bytes of that file
    std::u16string readName;     // what is read
    std::uint64_t maxBytes;
    bool readable;
};

class ReadWholeFile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWholeFile, ReturnsTheWholeFileOrNothing) {
    const ReadCase& c = GetParam();
    TemporaryFolder folder;
    // Patterned bytes, so that the comparison covers the content and not just the length.
    const std::string content = patternBytes(c.size);
    if (c.existing == Existing::file) {
        writeFile(folder / c.createdName, content);
    } else if (c.existing == Existing::folder) {
        fs::create_directory(folder / c.createdName);
        // Gives the folder something inside, so it is not merely an empty name.
        writeFile(folder / c.createdName / "inside.tsv", "6000\t3\n");
    }

    // Joined as text, because some rows hold names that a filesystem path would refuse or change.
    const auto bytes = systemPlatform().readWholeFile(inside(folder, c.readName), c.maxBytes);

    if (c.readable) {
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, content);
    } else {
        EXPECT_FALSE(bytes.has_value());
    }
}

// The limit itself is still allowed: 2097152 bytes are read and 2097153 are refused, and likewise
// 3 and 4 bytes against a limit of 3. A file over the limit gives nothing, not its first part. An
// empty file also counts as unreadable, so callers cannot tell it from a missing one by this
// result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWholeFile,
    ::testing::Values(ReadCase{"Missing", Existing::nothing, u"", 0, u"missing.tsv", maxFileBytes, false},
                      ReadCase{"Folder", Existing::folder, u"plans", 0, u"plans", maxFileBytes, false},
                      ReadCase{"Empty", Existing::file, u"empty.tsv", 0, u"empty.tsv", maxFileBytes, false},
                      ReadCase{"OneByte", Existing::file, u"one.tsv", 1, u"one.tsv", maxFileBytes, true},
                      ReadCase{"ExactlyTheLimit", Existing::file, u"full.tsv", maxFileBytes, u"full.tsv", maxFileBytes,
                               true},
                      ReadCase{"OneByteOverTheLimit", Existing::file, u"over.tsv", maxFileBytes + 1, u"over.tsv",
                               maxFileBytes, false},
                      ReadCase{"SmallLimitReached", Existing::file, u"three.tsv", 3, u"three.tsv", 3, true},
                      ReadCase{"SmallLimitExceeded", Existing::file, u"four.tsv", 4, u"four.tsv", 3, false},
                      ReadCase{"CyrillicName", Existing::file, cyrillicName, 300, cyrillicName, maxFileBytes, true},
                      // A NUL in the path must not cut it short to the name of another file.
                      ReadCase{"PathCutByNul", Existing::file, u"plan.tsv", 10,
                               units({u'p', u'l', u'a', u'n', u'.', u't', u's', u'v', 0, u'x'}), maxFileBytes, false},
                      // A lone surrogate must not be replaced by U+FFFD to reach this file.
                      ReadCase{"PathWithLoneSurrogate", Existing::file, units({u'a', 0xFFFD}), 10,
                               units({u'a', 0xD800}), maxFileBytes, false}),
    caseName<ReadCase>);

// --- createNewFile ---------------------------------------------------------

class CreateNewFileName : public ::testing::TestWithParam<std::u16string> {};

TEST_P(CreateNewFileName, WritesFlushesAndClosesANewFile) {
    TemporaryFolder folder;
    const fs::path path = folder / GetParam();
    // More than 64 KiB (65536 bytes), so the content does not fit one buffer of that common size.
    const std::string content = patternBytes(70000);

    createThroughPlatform(path, content);

    EXPECT_EQ(readFile(path), content);
}

// The parameters are file names with dots and Cyrillic letters, which cannot serve as test names,
// so the position picks one. A third value would also be called Cyrillic, and GoogleTest rejects
// duplicate names.
INSTANTIATE_TEST_SUITE_P(Names, CreateNewFileName,
                         ::testing::Values(u"frame.tsv.412.987.tmp", cyrillicName + u".1.2.tmp"),
                         [](const ::testing::TestParamInfo<std::u16string>& param) {
                             return param.index == 0 ? std::string("Latin") : std::string("Cyrillic");
                         });

// What stands in the folder and what is asked for are given separately, since a refusal may come
// from the name itself, from its parent or from a malformed path.
struct RefusedCreateCase {
    const char* name;
    Existing existing;  // what stands at the name before the call
    std::u16string createdName;
    std::u16string newName;
};

class CreateNewFileRefused : public ::testing::TestWithParam<RefusedCreateCase> {};

// createNewFile must never open or empty what already exists. A save relies on this to avoid
// writing into a file it did not make.
TEST_P(CreateNewFileRefused, ReturnsNullAndLeavesWhatIsThere) {
    const RefusedCreateCase& c = GetParam();
    TemporaryFolder folder;
    const std::string content = "6000\t3\r\nPost\t2450\t4\r\n";
    if (c.existing == Existing::file) {
        writeFile(folder / c.createdName, content);
    } else if (c.existing == Existing::folder) {
        fs::create_directory(folder / c.createdName);
        writeFile(folder / c.createdName / "inside.tsv", content);
    }

    // A null pointer is the whole report of a refusal. The checks below then look for side
    // effects, which the return value would not reveal.
    EXPECT_EQ(systemPlatform().createNewFile(inside(folder, c.newName)), nullptr);

    if (c.existing == Existing::file) {
        EXPECT_EQ(readFile(folder / c.createdName), content);
    } else if (c.existing == Existing::folder) {
        EXPECT_TRUE(fs::is_directory(folder / c.createdName));
        EXPECT_EQ(readFile(folder / c.createdName / "inside.tsv"), content);
    }
    // Nothing else appeared beside it.
    const auto entries = std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());
    // The iterator does not descend, so a folder with inside.tsv in it counts as 1. Where nothing
    // stood before, 0 also rules out a file left under a shortened name or a parent folder made on
    // the way.
    EXPECT_EQ(entries, c.existing == Existing::nothing ? 0 : 1);
}

// In the NUL row the folder starts empty: a path cut at the NUL would create plan.tsv and raise
// the count from 0 to 1. The missing folder row shows that parents are not created, and the row
// under a file that a file is not taken for a folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateNewFileRefused,
    ::testing::Values(RefusedCreateCase{"ExistingFile", Existing::file, u"plan.tsv.1.2.tmp", u"plan.tsv.1.2.tmp"},
                      RefusedCreateCase{"ExistingCyrillicFile", Existing::file, cyrillicName, cyrillicName},
                      RefusedCreateCase{"Folder", Existing::folder, u"plan.tsv", u"plan.tsv"},
                      RefusedCreateCase{"InMissingFolder", Existing::nothing, u"", u"absent/plan.tsv.1.2.tmp"},
                      RefusedCreateCase{"UnderAFile", Existing::file, u"plan.tsv", u"plan.tsv/x.tmp"},
                      RefusedCreateCase{"PathCutByNul", Existing::nothing, u"",
                                        units({u'p', u'l', u'a', u'n', u'.', u't', u's', u'v', 0, u'x'})}),
    caseName<RefusedCreateCase>);

// After the first close the object stays usable but inert: another close does nothing, while
// writing and flushing report failure. The file keeps the "abc" written earlier.
TEST(NewFile, CloseIsIdempotentAndEndsWriting) {
    TemporaryFolder folder;
    const fs::path path = folder / "plan.tsv.tmp";
    auto file = systemPlatform().createNewFile(platformPath(path));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->writeAll("abc"));
    file->close();
    file->close();

    EXPECT_FALSE(file->writeAll("def"));
    EXPECT_FALSE(file->flush());
    EXPECT_EQ(readFile(path), "abc");
}

// The check that matters is in the helper, which asserts that writeAll reports success for zero
// bytes. An implementation that took "nothing written" for an error would fail there.
TEST(NewFile, EmptyWriteSucceeds) {
    TemporaryFolder folder;
    const fs::path path = folder / "empty.tmp";
    createThroughPlatform(path, "");
    EXPECT_EQ(readFile(path), "");
}

// On Windows an open handle without sharing blocks deleting and moving the
// file; a file that was never closed explicitly must be released by its
// destruction, or the failed save could not remove its temporary file.
TEST(NewFile, DestructionReleasesTheFile) {
    TemporaryFolder folder;
    const fs::path first = folder / "first.tmp";
    const fs::path second = folder / "second.tmp";
    {
        // Two files are left open because deleting and moving are tried separately, and each uses
        // up its file. The block ends without a close, so only the destructors can release them.
        auto file = systemPlatform().createNewFile(platformPath(first));
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(file->writeAll("first"));
        auto other = systemPlatform().createNewFile(platformPath(second));
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->writeAll("second"));
    }
    // Runs after the block on purpose. Inside it, both handles would still be open.
    EXPECT_TRUE(systemPlatform().deleteFile(platformPath(first)));
    EXPECT_EQ(systemPlatform().replaceFile(platformPath(second), platformPath(folder / "target.tsv")),
              ReplaceResult::replaced);
    EXPECT_EQ(readFile(folder / "target.tsv"), "second");
}

// Another reader is shut out while the new file is being written, so nobody can pick up half a
// save. The same read succeeds after close, which shows that the open handle was the reason for
// the refusal.
TEST(NewFile, IsNotSharedWhileOpenOnWindows) {
#ifndef _WIN32
    GTEST_SKIP() << "POSIX has no share modes; exclusivity comes from the unique temporary name";
#else
    TemporaryFolder folder;
    const fs::path path = folder / "plan.tsv.tmp";
    auto file = systemPlatform().createNewFile(platformPath(path));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->writeAll("abc"));
    EXPECT_FALSE(systemPlatform().readWholeFile(platformPath(path), maxFileBytes).has_value());
    file->close();
    EXPECT_EQ(systemPlatform().readWholeFile(platformPath(path), maxFileBytes), "abc");
#endif
}

// --- replaceFile -----------------------------------------------------------

enum class Target { missing, file, folder, inMissingFolder };

// The target kind describes what stands there before the call, and also selects what must be
// unchanged after a failure.
struct ReplaceCase {
    const char* name;
    bool sourceExists;
    Target target;
    std::u16string targetName;
    ReplaceResult expected;
};

class ReplaceFile : public ::testing::TestWithParam<ReplaceCase> {};

// A replacement has two acceptable outcomes: the target holds all the new bytes and the source
// name is gone, or both sides are as they were. The old and new contents differ, so a mixture or a
// silent failure shows.
TEST_P(ReplaceFile, MovesTheSourceOverTheTargetOrChangesNothing) {
    const ReplaceCase& c = GetParam();
    TemporaryFolder folder;
    const std::string oldContent = "6000\t3\r\nPost\t2450\t4\r\n";
    const std::string newContent = patternBytes(5000);
    // The source lies directly in the temporary folder even when the target's folder is absent.
    // That way the missing folder is the only reason for that row to fail.
    const fs::path source = folder / (c.targetName + u".77.123.tmp");
    const fs::path target =
        c.target == Target::inMissingFolder ? folder / "absent" / c.targetName : folder / c.targetName;
    if (c.sourceExists) {
        createThroughPlatform(source, newContent);
    }
    if (c.target == Target::file) {
        writeFile(target, oldContent);
    } else if (c.target == Target::folder) {
        fs::create_directory(target);
        writeFile(target / "inside.tsv", oldContent);
    }

    // Compared with the exact result, so a move that was made but not flushed does not pass for a
    // complete one.
    EXPECT_EQ(systemPlatform().replaceFile(platformPath(source), platformPath(target)), c.expected);

    // Leaves early because the checks below describe a failure, where the target keeps its old
    // state.
    if (c.expected == ReplaceResult::replaced) {
        EXPECT_EQ(readFile(target), newContent);
        EXPECT_FALSE(fs::exists(source));
        return;
    }
    // After a failed move the new bytes must still be under the source name, or the caller would
    // have nothing to retry with or clean up.
    if (c.sourceExists) {
        EXPECT_EQ(readFile(source), newContent);
    }
    switch (c.target) {
        case Target::file:
            EXPECT_EQ(readFile(target), oldContent);
            break;
        case Target::folder:
            EXPECT_TRUE(fs::is_directory(target));
            EXPECT_EQ(readFile(target / "inside.tsv"), oldContent);
            break;
        case Target::missing:
            EXPECT_FALSE(fs::exists(target));
            break;
        case Target::inMissingFolder:
            // The parent is checked, not the target, to show that the failed call did not create
            // the folder.
            EXPECT_FALSE(fs::exists(target.parent_path()));
            break;
    }
}

// A missing target is no obstacle, so a first save and a later one take the same route. In the row
// without a source the target exists and must keep its old content, which rules out removing the
// target before the source is known to be there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceFile,
    ::testing::Values(ReplaceCase{"OverExistingTarget", true, Target::file, u"plan.tsv", ReplaceResult::replaced},
                      ReplaceCase{"OverMissingTarget", true, Target::missing, u"plan.tsv", ReplaceResult::replaced},
                      ReplaceCase{"OverCyrillicTarget", true, Target::file, cyrillicName, ReplaceResult::replaced},
                      ReplaceCase{"IntoMissingFolder", true, Target::inMissingFolder, u"plan.tsv",
                                  ReplaceResult::failed},
                      ReplaceCase{"OverAFolder", true, Target::folder, u"plan.tsv", ReplaceResult::failed},
                      ReplaceCase{"MissingSource", false, Target::file, u"plan.tsv", ReplaceResult::failed}),
    caseName<ReplaceCase>);

// A bare name has no folder part; the move must still succeed (and on POSIX
// be made durable through the current folder).
TEST(ReplaceFileByBareName, WorksInTheCurrentFolder) {
    TemporaryFolder folder;
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the test ends.
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    writeFile("plan.tsv", "old");
    writeFile("plan.tsv.1.2.tmp", "new");
    const ReplaceResult result = systemPlatform().replaceFile(u"plan.tsv.1.2.tmp", u"plan.tsv");
    // Read while the current folder is still the temporary one, since the bare name means nothing
    // elsewhere.
    const auto content = readFile("plan.tsv");
    // Restored before the checks and before the temporary folder is destroyed, because Windows
    // does not remove a folder that is some process's current one.
    fs::current_path(previous);

    EXPECT_EQ(result, ReplaceResult::replaced);
    EXPECT_EQ(content, "new");
    EXPECT_FALSE(fs::exists(folder / "plan.tsv.1.2.tmp"));
}

// --- deleteFile ------------------------------------------------------------

struct DeleteCase {
    const char* name;
    Existing existing;
    std::u16string fileName;
    // Expected return value: true only if a file was there and has been removed.
    bool deleted;
};

class DeleteFile : public ::testing::TestWithParam<DeleteCase> {};

// A missing file is reported as false, so true means that this call did the deleting.
TEST_P(DeleteFile, RemovesOnlyAFile) {
    const DeleteCase& c = GetParam();
    TemporaryFolder folder;
    const fs::path path = folder / c.fileName;
    if (c.existing == Existing::file) {
        writeFile(path, "x");
    } else if (c.existing == Existing::folder) {
        // Left empty on purpose. The C function remove() deletes an empty folder on POSIX, so a
        // folder with content would not tell such a call from one limited to files.
        fs::create_directory(path);
    }

    EXPECT_EQ(systemPlatform().deleteFile(platformPath(path)), c.deleted);

    // One expression covers all rows: a deleted file and a missing one are both absent afterwards,
    // and only a folder is still there.
    EXPECT_EQ(fs::exists(path), c.existing == Existing::folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteFile,
                         ::testing::Values(DeleteCase{"ExistingFile", Existing::file, u"plan.tsv.1.2.tmp", true},
                                           DeleteCase{"CyrillicFile", Existing::file, cyrillicName, true},
                                           DeleteCase{"MissingFile", Existing::nothing, u"plan.tsv.1.2.tmp", false},
                                           DeleteCase{"Folder", Existing::folder, u"plans", false}),
                         caseName<DeleteCase>);

// --- identifyFile ----------------------------------------------------------

struct IdentityCase {
    const char* name;
    // Plain literals suffice, as none of these names holds a NUL or a lone surrogate.
    const char16_t* first;   // names inside the folder, which holds
    const char16_t* second;  // plan.tsv, other.tsv, link.tsv and plans
    bool sameFile;
};

class IdentifyFile : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(IdentifyFile, TellsWhetherTwoNamesReachOneFile) {
    const IdentityCase& c = GetParam();
    TemporaryFolder folder;
    writeFile(folder / u"plan.tsv", "6000\t3\n");
    writeFile(folder / u"other.tsv", "6000\t3\n");  // the same bytes, another file
    // A hard link is a second name for the same file, with no original and copy, so both names
    // must give equal identities.
    fs::create_hard_link(folder / u"plan.tsv", folder / u"link.tsv");
    fs::create_directory(folder / u"plans");

    const auto first = systemPlatform().identifyFile(inside(folder, c.first));
    const auto second = systemPlatform().identifyFile(inside(folder, c.second));
    // Both must exist before they are compared: two empty optionals cannot be dereferenced, and a
    // missing file has no identity to compare.
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*first == *second, c.sameFile);
}

// The rows separate identity from spelling and from content. Different paths such as plan.tsv and
// plans/../plan.tsv are one file, while plan.tsv and other.tsv hold equal bytes and are still two.
// The plans folder has to exist for the path through it to resolve on POSIX.
INSTANTIATE_TEST_SUITE_P(Cases, IdentifyFile,
                         ::testing::Values(IdentityCase{"OneName", u"plan.tsv", u"plan.tsv", true},
                                           IdentityCase{"ThroughTheCurrentFolder", u"plan.tsv", u"./plan.tsv", true},
                                           IdentityCase{"ThroughTheParentFolder", u"plan.tsv", u"plans/../plan.tsv",
                                                        true},
                                           IdentityCase{"HardLink", u"plan.tsv", u"link.tsv", true},
                                           IdentityCase{"EqualBytes", u"plan.tsv", u"other.tsv", false},
                                           IdentityCase{"FileAndFolder", u"plan.tsv", u"plans", false}),
                         caseName<IdentityCase>);

TEST(IdentifyFileKinds, TellsFoldersAndFindsNothingWhereNothingIs) {
    TemporaryFolder folder;
    writeFile(folder / u"plan.tsv", "6000\t3\n");
    fs::create_directory(folder / u"plans");
    const struct {
        const char16_t* name;
        // Three outcomes in one field: true for a folder, false for a file, and empty when
        // identifyFile must find nothing.
        std::optional<bool> folder;  // nullopt: no identity
    } cases[] = {
        {u"plan.tsv", false},
        {u"plans", true},
        {u"missing.tsv", std::nullopt},
        {u"missing/plan.tsv", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.name).string());
        const auto identity = systemPlatform().identifyFile(inside(folder, c.name));
        // Fatal on a mismatch. Past this line both optionals are filled or both are empty, so
        // testing one is enough before reading the other.
        ASSERT_EQ(identity.has_value(), c.folder.has_value());
        if (identity) {
            EXPECT_EQ(identity->folder, *c.folder);
        }
    }
    // The empty path is passed bare, because joined to the folder it would name the folder itself.
    EXPECT_FALSE(systemPlatform().identifyFile(u"").has_value());
    EXPECT_FALSE(systemPlatform().identifyFile(inside(folder, units({u'p', u'\0', u'x'}))).has_value());
}

#ifndef _WIN32
TEST(IdentifyFileLinks, FollowsASymbolicLink) {
    TemporaryFolder folder;
    writeFile(folder / u"plan.tsv", "6000\t3\n");
    // Unlike a hard link, a symbolic link is a file system object of its own. The identities agree
    // only if the call resolves the link and describes the file it points to.
    fs::create_symlink(folder / u"plan.tsv", folder / u"shortcut.tsv");
    EXPECT_EQ(systemPlatform().identifyFile(inside(folder, u"shortcut.tsv")),
              systemPlatform().identifyFile(inside(folder, u"plan.tsv")));
}
#endif

}  // namespace
}  // namespace kelmocut::platform
