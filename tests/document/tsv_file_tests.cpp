// Reading and atomically writing files. Failures are provoked without file
// permissions (the tests run as root): a missing folder, a folder at the
// target path, a temporary name that is taken, and faults injected into
// single steps of the write.
#include <gtest/gtest.h>

#include <filesystem>

#include "forwarding_platform.hpp"
#include "language_guard.hpp"
#include "message_texts.hpp"
#include "temporary_folder.hpp"
#include "tsv_file.hpp"

namespace kelmocut {
namespace {

using platform::ReplaceResult;
using test_support::ForwardingPlatform;
using test_support::messageOf;
using test_support::patternBytes;
using test_support::platformPath;
using test_support::readFile;
using test_support::TemporaryFolder;
using test_support::text;
using test_support::writeFile;

// Drives the whole-file reader, the atomic writer and the pending write against a real folder. A
// test may set a fault or a fixed value on a forwarding platform and install it, then runs one
// operation and checks three things: the message, the bytes and names left in the folder, and how
// often the platform was called. The installed platform is shared state held by pointer, so it
// must be taken out before the object behind it goes. Tests that install nothing run without the
// fake.
class Files : public test_support::InEnglish {
protected:
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the pointer to fake is
        // withdrawn while fake still exists.
        platform::installPlatform(nullptr);
        InEnglish::TearDown();
    }

    // The names in the folder, sorted.
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no specified order; sorting lets the tests compare
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder folder;
    // Takes no part in a test until it is installed; a test may set its faults before or after
    // that.
    ForwardingPlatform fake{platform::systemPlatform()};
};

TEST_F(Files, ReadsWholeFilesUpToTwoMebibytes) {
    // The limit is inclusive: exactly maxFileBytes is read, and one byte more, in large.tsv below,
    // is refused.
    writeFile(folder / "exact.tsv", patternBytes(maxFileBytes));
    EXPECT_EQ(readWholeFile(platformPath(folder / "exact.tsv")), patternBytes(maxFileBytes));

    writeFile(folder / "empty.tsv", "");
    writeFile(folder / "large.tsv", patternBytes(maxFileBytes + 1));
    std::filesystem::create_directory(folder / "folder.tsv");
    // Four different causes share one message, so the file name is added to tell which case
    // failed.
    for (const char* name : {"empty.tsv", "large.tsv", "missing.tsv", "folder.tsv"}) {
        EXPECT_EQ(messageOf([&] { readWholeFile(platformPath(folder / name)); }), text("read")) << name;
    }
}

TEST_F(Files, WritesAndReplacesLeavingOnlyTheTarget) {
    const std::u16string target = platformPath(folder / "frame.tsv");
    // The first call finds no target and the second replaces one, so both situations are covered.
    writeFileAtomically(target, "first");
    writeFileAtomically(target, "second, longer");
    EXPECT_EQ(readFile(folder / "frame.tsv"), "second, longer");
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.tsv"}));

    // A Cyrillic name travels through the conversions whole.
    const std::u16string cyrillic = platformPath(folder / u8"\u0440\u0430\u0441\u043A\u0440\u043E\u0439.tsv");
    writeFileAtomically(cyrillic, "x");
    EXPECT_EQ(readWholeFile(cyrillic), "x");
}

TEST_F(Files, TemporaryNameHoldsProcessIdAndCounter) {
    fake.fixedProcessId = 412;
    fake.fixedMillisecondCounter = 987;
    platform::installPlatform(&fake);
    // A file already standing at that name is not ours: the write fails and
    // it stays exactly as it was, like the target.
    writeFile(folder / "frame.tsv", "old");
    // The name is the target's, then process id, counter and ".tmp": 412 and 987 give
    // frame.tsv.412.987.tmp. It must match the writer's format exactly, or there is no collision
    // and the write succeeds.
    writeFile(folder / "frame.tsv.412.987.tmp", "someone else's");
    EXPECT_EQ(messageOf([&] { writeFileAtomically(platformPath(folder / "frame.tsv"), "new"); }), text("write"));
    EXPECT_EQ(readFile(folder / "frame.tsv.412.987.tmp"), "someone else's");
    EXPECT_EQ(readFile(folder / "frame.tsv"), "old");
    // Cleanup may only touch a temporary file that this write created itself.
    EXPECT_EQ(fake.deleteFileCalls, 0);
}

TEST_F(Files, FailedStepsLeaveTheOldTargetAndNoTemporary) {
    const struct {
        const char* label;
        void (*arrange)(ForwardingPlatform&);
    } cases[] = {
        {"write", [](ForwardingPlatform& f) { f.failWriteAll = true; }},
        {"flush", [](ForwardingPlatform& f) { f.failFlush = true; }},
        {"rename", [](ForwardingPlatform& f) { f.replaceResult = ReplaceResult::failed; }},
    };
    for (const auto& c : cases) {
        // A new platform for each case keeps faults and counters apart; with a shared one,
        // closeCalls would already be 2 in the second case.
        ForwardingPlatform faulty{platform::systemPlatform()};
        c.arrange(faulty);
        platform::installPlatform(&faulty);
        writeFile(folder / "frame.tsv", "old bytes");
        EXPECT_EQ(messageOf([&] { writeFileAtomically(platformPath(folder / "frame.tsv"), "new bytes"); }),
                  text("write"))
            << c.label;
        // faulty lives only for this pass of the loop, so it is uninstalled before the pass ends.
        platform::installPlatform(nullptr);
        EXPECT_EQ(readFile(folder / "frame.tsv"), "old bytes") << c.label;
        EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.tsv"})) << c.label;
        // Whichever step fails, the temporary file is closed exactly once.
        EXPECT_EQ(faulty.closeCalls, 1) << c.label;
        // A flush is only attempted after a whole write.
        EXPECT_EQ(faulty.flushCalls, c.label == std::string("write") ? 0 : 1) << c.label;
    }
}

TEST_F(Files, UnflushedMoveFailsButRemovesNothing) {
    // Here the move has happened but its flush has not: the caller gets an error although the
    // target already holds the new bytes, and no temporary is left to delete.
    fake.replaceResult = ReplaceResult::replacedNotFlushed;
    platform::installPlatform(&fake);
    writeFile(folder / "frame.tsv", "old");
    EXPECT_EQ(messageOf([&] { writeFileAtomically(platformPath(folder / "frame.tsv"), "new"); }), text("write"));
    EXPECT_EQ(readFile(folder / "frame.tsv"), "new");
    EXPECT_EQ(fake.deleteFileCalls, 0);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.tsv"}));
}

TEST_F(Files, RealFailuresOfTheFileSystem) {
    // A folder that does not exist: nothing can be created, nothing is left.
    EXPECT_EQ(messageOf([&] { writeFileAtomically(platformPath(folder / "missing" / "frame.tsv"), "x"); }),
              text("write"));
    // A folder standing at the target path: it is refused, the folder and
    // what it holds stay, and no temporary file is left.
    std::filesystem::create_directory(folder / "frame.tsv");
    // The file inside shows that the folder was neither emptied nor replaced.
    writeFile(folder / "frame.tsv" / "inside", "kept");
    EXPECT_EQ(messageOf([&] { writeFileAtomically(platformPath(folder / "frame.tsv"), "x"); }), text("write"));
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.tsv"}));
    EXPECT_EQ(readFile(folder / "frame.tsv" / "inside"), "kept");
}

TEST_F(Files, SavedExampleReadsBackEqual) {
    const CutDocument document = parseDocumentText(currentRecord().sampleDocument);
    const std::u16string target = platformPath(folder / "cut.tsv");
    writeFileAtomically(target, documentToText(document));
    // With CR LF line ends, the header and three rows of the English example take 8 + 13 + 17 + 13
    // = 51 bytes.
    EXPECT_EQ(readFile(folder / "cut.tsv")->size(), 51u);
    EXPECT_EQ(parseDocumentText(readWholeFile(target)), document);
}

TEST_F(Files, PendingWriteMovesOnlyWhenCommitted) {
    platform::installPlatform(&fake);
    const std::u16string target = platformPath(folder / "frame.csv");
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "dropped");
        // Resets the target, so both passes start from the same bytes.
        writeFile(folder / "frame.csv", "old");
        {
            // The inner block ends the life of write before the final checks, because without a
            // commit its destructor has to remove the temporary file.
            PendingFileWrite write(target, "new");
            // The temporary file stands beside the untouched target.
            EXPECT_EQ(namesInFolder().size(), 2u);
            EXPECT_EQ(readFile(folder / "frame.csv"), "old");
            if (committed) write.commit();
        }
        EXPECT_EQ(readFile(folder / "frame.csv"), committed ? "new" : "old");
        EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.csv"}));
    }
}

TEST_F(Files, PendingWriteRefusesAFolderAtTheTargetBeforeWriting) {
    std::filesystem::create_directory(folder / "frame.csv");
    platform::installPlatform(&fake);
    EXPECT_EQ(messageOf([&] { PendingFileWrite write(platformPath(folder / "frame.csv"), "x"); }), text("write"));
    // The folder listing alone would also pass if a temporary had been made and removed again; the
    // counter shows that none was created.
    EXPECT_EQ(fake.createNewFileCalls, 0);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.csv"}));
}

TEST_F(Files, PendingWriteThatFailsToMoveRemovesItsTemporary) {
    fake.replaceResult = ReplaceResult::failed;
    platform::installPlatform(&fake);
    writeFile(folder / "frame.csv", "old");
    {
        PendingFileWrite write(platformPath(folder / "frame.csv"), "new");
        EXPECT_EQ(messageOf([&] { write.commit(); }), text("write"));
        // Checked while write is still alive: the failed commit itself removes the temporary,
        // without waiting for the destructor.
        EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.csv"}));
    }
    // Counted after the block, so a second delete by the destructor would show up as 2.
    EXPECT_EQ(fake.deleteFileCalls, 1);
    EXPECT_EQ(readFile(folder / "frame.csv"), "old");
}

}  // namespace
}  // namespace kelmocut
