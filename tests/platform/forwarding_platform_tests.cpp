// The fault injection that the document layer's tests rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "forwarding_platform.hpp"
#include "temporary_folder.hpp"

namespace kelmocut::platform {
namespace {

using test_support::ForwardingPlatform;
using test_support::platformPath;
using test_support::readFile;
using test_support::TemporaryFolder;
using test_support::writeFile;

// The ill-formed bytes show that a refusal of the real platform is passed on too. The process
// identifier is read before and after it is fixed, so the setting takes effect on the next call of
// the same object.
TEST(ForwardingPlatform, ForwardsUnlessAValueIsFixed) {
    ForwardingPlatform fake{systemPlatform()};
    EXPECT_EQ(fake.processId(), systemPlatform().processId());
    EXPECT_EQ(fake.utf8ToUtf16("\xC3\x28"), std::nullopt);
    fake.fixedProcessId = 412;
    fake.fixedMillisecondCounter = 987;
    EXPECT_EQ(fake.processId(), 412U);
    EXPECT_EQ(fake.millisecondCounter(), 987U);
}

// The forced failure is not a clean one: of the 6 bytes given, the first 3 reach the file, as when
// a disk fills up. The file is closed before it is read back, since an open one may not be
// readable on Windows.
TEST(ForwardingPlatform, FailingWriteLeavesAPartialFile) {
    TemporaryFolder folder;
    ForwardingPlatform fake{systemPlatform()};
    fake.failWriteAll = true;
    auto file = fake.createNewFile(platformPath(folder / "a.tmp"));
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->writeAll("abcdef"));
    file->close();
    EXPECT_EQ(readFile(folder / "a.tmp"), "abc");
    EXPECT_EQ(fake.writeAllCalls, 1);
    EXPECT_EQ(fake.closeCalls, 1);
}

TEST(ForwardingPlatform, FailingFlushAndCreate) {
    TemporaryFolder folder;
    ForwardingPlatform fake{systemPlatform()};
    fake.failFlush = true;
    auto file = fake.createNewFile(platformPath(folder / "a.tmp"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->writeAll("abc"));
    EXPECT_FALSE(file->flush());

    // The switch can be thrown between calls. The refused call creates no file but is still
    // counted, which makes 2 with the successful one above.
    fake.failCreateNewFile = true;
    EXPECT_EQ(fake.createNewFile(platformPath(folder / "b.tmp")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "b.tmp"));
    EXPECT_EQ(fake.createNewFileCalls, 2);
}

// The failed result must come first, because it leaves both files in place for the second call.
// The other result really moves the file and only reports the missing flush, so the source is gone
// afterwards. Forced results count as calls too.
TEST(ForwardingPlatform, ForcedReplaceResults) {
    TemporaryFolder folder;
    const auto source = folder / "plan.tsv.1.2.tmp";
    const auto target = folder / "plan.tsv";
    writeFile(source, "new");
    writeFile(target, "old");
    ForwardingPlatform fake{systemPlatform()};

    fake.replaceResult = ReplaceResult::failed;
    EXPECT_EQ(fake.replaceFile(platformPath(source), platformPath(target)), ReplaceResult::failed);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(readFile(source), "new");

    fake.replaceResult = ReplaceResult::replacedNotFlushed;
    EXPECT_EQ(fake.replaceFile(platformPath(source), platformPath(target)), ReplaceResult::replacedNotFlushed);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(std::filesystem::exists(source));

    EXPECT_TRUE(fake.deleteFile(platformPath(target)));
    EXPECT_EQ(fake.replaceFileCalls, 2);
    EXPECT_EQ(fake.deleteFileCalls, 1);
}

}  // namespace
}  // namespace kelmocut::platform
