/*
 * Runs the file layer against a real temporary folder: queued and direct writes, removals, kept
 * copies, simulated disk faults and size limits. A queued write is visible to the layer's own
 * readers before the disk has it, so the tests compare those readers with a direct look at the
 * disk, taken after FlushWrites where a queue is involved. Write-behind, durability, read-only
 * mode and faults are settings of the whole process, so a test that leaves one changed would
 * affect the next. FilesTest builds on the write-behind fixture but switches the queue off.
 */
#include "engine/io/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace files = engine::files;

class WriteBehindTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pilco-files-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        files::SetWriteBehind(true);
    }
    void TearDown() override {
        files::SetWriteBehind(false);
        // Takes whatever errors are left, so that a later test counts only its own.
        files::TakeWriteErrors();
        fs::remove_all(dir);
    }
    // Reads past the file layer, so a write that is still waiting doesn't show here. A missing
    // file gives an empty string, the same as an empty file.
    static std::string OnDisk(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(WriteBehindTest, ReadersSeeTheNewestVersionAndTheDiskGetsItInOrder) {
    const fs::path a = dir / "savedGames.gd", b = dir / "prefs.json";
    // Two files take turns for 200 rounds with no flush between them. Whether or not a version has
    // reached the disk yet, the reader must return the one just queued.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(files::WriteFileBehind(a, "record " + std::to_string(i)));
        ASSERT_TRUE(files::WriteFileBehind(b, "prefs " + std::to_string(i)));
        EXPECT_EQ(files::ReadFile(a), "record " + std::to_string(i));
        EXPECT_TRUE(files::Exists(b));
    }
    files::FlushWrites();
    EXPECT_EQ(OnDisk(a), "record 199");
    EXPECT_EQ(OnDisk(b), "prefs 199");
    EXPECT_TRUE(files::TakeWriteErrors().empty());
}

TEST_F(WriteBehindTest, ADirectWriteOrRemovalIsNeverUndoneByAnOlderWaitingOne) {
    const fs::path a = dir / "savedGames.gd";
    files::WriteFileBehind(a, "older");
    // No flush comes before this, so "older" may still be waiting. If it were written after the
    // direct write, the disk would end up with "older".
    ASSERT_TRUE(files::WriteFileAtomic(a, "restored"));
    files::FlushWrites();
    EXPECT_EQ(OnDisk(a), "restored");

    files::WriteFileBehind(a, "doomed");
    EXPECT_TRUE(files::Remove(a));
    // Gives the queued "doomed" its chance to bring the file back after the removal.
    files::FlushWrites();
    EXPECT_FALSE(fs::exists(a));
}

TEST_F(WriteBehindTest, FailuresAreReportedToTheMainThread) {
    // A plain file where a folder is needed makes the write fail for every user, whereas
    // permission bits wouldn't stop a test run as root.
    std::ofstream(dir / "not-a-folder") << "x";
    files::WriteFileBehind(dir / "not-a-folder" / "savedGames.gd", "bytes");
    // The write fails away from the call that queued it, so the error can be collected only once
    // the queue has been worked off.
    files::FlushWrites();
    auto errors = files::TakeWriteErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("savedGames.gd"), std::string::npos);
}

}  // namespace

namespace {

// Tests direct writes, with a bait file for planted links to point at: a write that followed such
// a link would change the bait's text.
class FilesTest : public WriteBehindTest {
protected:
    void SetUp() override {
        WriteBehindTest::SetUp();
        // Has to come after the base SetUp, which switches write-behind on.
        files::SetWriteBehind(false);
        files::SetDurableWrites(false);
        std::ofstream(bait) << "the player's own file";
    }
    void TearDown() override {
        // Reset here and not only in the test bodies, because a failed ASSERT leaves a body early
        // while TearDown still runs.
        files::SetFaultsForTests({});
        files::SetReadOnly(false);
        files::SetDurableWrites(true);
        fs::remove(bait);
        WriteBehindTest::TearDown();
    }
    // Names in `dir`, sorted.
    std::vector<std::string> Names() const {
        // A directory is walked in no particular order, so the names are sorted to make two
        // listings comparable.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Lies outside dir, so it never appears in Names().
    fs::path bait = fs::temp_directory_path() / ("pilco-files-bait-" + std::to_string(::getpid()));
};

// A pid that cannot be running: above the largest the kernel hands out.
constexpr const char* kDeadPid = "999999999";

TEST_F(FilesTest, NoPlantedLinkRedirectsAWriteAndStaleTemporariesAreStillFound) {
    const fs::path target = dir / "savedGames.gd";
    // Every name the temporary file could have had when it was a counter after the pid.
    for (int n = 0; n < 256; ++n)
        fs::create_symlink(bait, dir / ("savedGames.gd.tmp" + std::to_string(::getpid()) + "-" + std::to_string(n)));
    for (int i = 0; i < 64; ++i) ASSERT_TRUE(files::WriteFileAtomic(target, "record " + std::to_string(i)));
    EXPECT_EQ(OnDisk(bait), "the player's own file");
    EXPECT_EQ(OnDisk(target), "record 63");
    // Had a planted link been taken as the temporary file and moved into place, the target would
    // now be a link itself.
    EXPECT_FALSE(fs::is_symlink(target));

    // What a killed process leaves, in the old form and the new: both are tidied away, the
    // files of a running process (ours) are not.
    for (const char* tail : {"-0", "-17", "-0123456789abcdef"})
        std::ofstream(dir / (std::string("prefs.json.tmp") + kDeadPid + tail)) << "half";
    std::ofstream(dir / ("prefs.json.tmp" + std::to_string(::getpid()) + "-89abcdef01234567")) << "in use";
    // Only the three files with the dead process id count. The 256 planted links carry our own id,
    // as does the file in use, so they are not stale.
    EXPECT_EQ(files::RemoveStaleTemporaries(dir), 3);
    EXPECT_TRUE(fs::exists(dir / ("prefs.json.tmp" + std::to_string(::getpid()) + "-89abcdef01234567")));
}

TEST_F(FilesTest, KeptFilesNeverReplaceAnythingAndSurviveTheOriginal) {
    // A name that is taken gets a number, starting at 2: the first file has the plain name, the
    // second ends in -2. The link planted below occupies -3, so the third file ends in -4.
    auto first = files::WriteNewFile(dir, "save.unreadable-2026-12-22-0900", ".json", "first");
    auto second = files::WriteNewFile(dir, "save.unreadable-2026-12-22-0900", ".json", "second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename(), "save.unreadable-2026-12-22-0900.json");
    EXPECT_EQ(second->filename(), "save.unreadable-2026-12-22-0900-2.json");
    // The link leads to an existing file, so opening it for writing would overwrite the bait. It
    // has to count as a taken name.
    fs::create_symlink(bait, dir / "save.unreadable-2026-12-22-0900-3.json");
    auto third = files::WriteNewFile(dir, "save.unreadable-2026-12-22-0900", ".json", "third");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->filename(), "save.unreadable-2026-12-22-0900-4.json");
    EXPECT_EQ(OnDisk(*first), "first");
    EXPECT_EQ(OnDisk(*second), "second");
    EXPECT_EQ(OnDisk(bait), "the player's own file");

    // A file kept by name holds what it held when the original is replaced.
    const fs::path original = dir / "savedGames.gd";
    ASSERT_TRUE(files::WriteFileAtomic(original, "damaged"));
    // Kept in two ways, with the last argument left at its default and with false. Both calls ask
    // for the same name, so the second must find another.
    auto kept = files::KeepFileAs(original, dir, "savedGames.gd.unreadable-2026-12-22-0900", "");
    auto copied = files::KeepFileAs(original, dir, "savedGames.gd.unreadable-2026-12-22-0900", "", nullptr, false);
    ASSERT_TRUE(kept && copied);
    EXPECT_NE(*kept, *copied);
    // The new version must take the original's place, not be written into it: a kept file that
    // shared the original's bytes would otherwise change with it.
    ASSERT_TRUE(files::WriteFileAtomic(original, "new record"));
    EXPECT_EQ(OnDisk(*kept), "damaged");
    EXPECT_EQ(OnDisk(*copied), "damaged");
}

TEST_F(FilesTest, AFullOrReadOnlyDiskLeavesEveryFileAsItWas) {
    const fs::path target = dir / "savedGames.gd";
    ASSERT_TRUE(files::WriteFileAtomic(target, "previous"));
    // Taken before any fault is set, so a leftover from a failed write shows up as an extra name.
    const auto before = Names();
    struct Case {
        const char* what;
        files::Fault::Kind kind;
        const char* error;
    };
    for (const Case& c : {Case{"full", files::Fault::Kind::NoSpace, "No space left on device"},
                          Case{"read-only", files::Fault::Kind::ReadOnlyDisk, "Read-only file system"}}) {
        SCOPED_TRACE(c.what);
        files::SetFaultsForTests({{dir, c.kind, 1.0}});
        std::string error;
        EXPECT_FALSE(files::WriteFileAtomic(target, std::string(5000, 'x'), &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(files::WriteNewFile(dir, "kept", "", "bytes", &error));
        EXPECT_FALSE(files::KeepFileAs(target, dir, "kept", "", &error));
        EXPECT_EQ(OnDisk(target), "previous");
        EXPECT_EQ(Names(), before) << "no half-written or temporary file is left";
    }
    // Faults are cleared first, so the refusals that follow come from read-only mode alone.
    files::SetFaultsForTests({});
    files::SetReadOnly(true);
    EXPECT_FALSE(files::WriteFileAtomic(target, "x"));
    EXPECT_FALSE(files::WriteFileBehind(target, "x"));
    EXPECT_FALSE(files::Remove(target));
    // Written straight to the disk, past read-only mode. The dead process id makes it a file that
    // would normally be tidied away, so a count of 0 shows that cleaning up is held back too.
    std::ofstream(dir / (std::string("x.tmp") + kDeadPid + "-0")) << "half";
    EXPECT_EQ(files::RemoveStaleTemporaries(dir), 0);
    files::SetDataFolder(dir / "not-there-yet");
    files::DataFolder();
    EXPECT_FALSE(fs::exists(dir / "not-there-yet")) << "looking does not create the folder";
    EXPECT_EQ(OnDisk(target), "previous");
}

TEST_F(FilesTest, AFileTooLargeToBeACopyIsRefusedUnread) {
    const fs::path big = dir / "savedGames.gd";
    {
        std::ofstream(big).close();
        fs::resize_file(big, 200u << 20);  // sparse: costs no disk
    }
    // The file has 200 MiB and the limit is 16 MiB. The result still gives the full size, but no
    // bytes.
    const auto read = files::ReadFileUpTo(big, 16u << 20);
    EXPECT_EQ(read.status, files::FileRead::Status::TooLarge);
    EXPECT_EQ(read.size, 200u << 20);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(files::FileSize(big), 200u << 20);
    // Five bytes under the same path are well within the limit, so the refusal depended on size
    // alone.
    ASSERT_TRUE(files::WriteFileAtomic(big, "small"));
    const auto small = files::ReadFileUpTo(big, 16u << 20);
    EXPECT_EQ(small.status, files::FileRead::Status::Ok);
    EXPECT_EQ(small.bytes, "small");
    // A missing file has a status of its own, so it can't be mistaken for one that is empty.
    EXPECT_EQ(files::ReadFileUpTo(dir / "missing", 10).status, files::FileRead::Status::Missing);
}

TEST_F(WriteBehindTest, TicketsSayWhetherTheBytesReachedTheDiskAndRemovalsKeepTheirTurn) {
    const fs::path cloud = dir / "cloud", a = cloud / "carrot.txt";
    fs::create_directories(cloud);
    std::shared_ptr<files::WriteTicket> done, failed, replaced, newest;
    files::WriteFileBehind(a, "one", nullptr, &done);
    // "one" must be on the disk before the fault is set, since it is the content that has to
    // outlast the failed write.
    files::FlushWrites();
    files::SetFaultsForTests({{cloud, files::Fault::Kind::ReadOnlyDisk, 1.0}});
    EXPECT_TRUE(files::WriteFileBehind(a, "two", nullptr, &failed)) << "queued: it only fails on the disk";
    // Flushed while the fault is still in force; if it were lifted first, "two" could be written
    // after all.
    files::FlushWrites();
    files::SetFaultsForTests({});
    EXPECT_EQ(done->state(), files::WriteTicket::State::Done);
    EXPECT_EQ(failed->state(), files::WriteTicket::State::Failed);
    EXPECT_NE(failed->error().find("Read-only"), std::string::npos) << failed->error();
    EXPECT_EQ(OnDisk(a), "one");

    // With the queue held, nothing is written between the next two calls. Otherwise "three" might
    // reach the disk before "four" replaces it, and its ticket would say Done.
    files::HoldWritesForTests(true);
    files::WriteFileBehind(a, "three", nullptr, &replaced);
    files::WriteFileBehind(a, "four", nullptr, &newest);
    EXPECT_EQ(newest->state(), files::WriteTicket::State::Waiting);
    EXPECT_EQ(replaced->state(), files::WriteTicket::State::Failed) << "never written: a newer version took its place";
    const fs::path b = dir / "save-2026-12-17.gd";
    files::WriteFileBehind(b, "old backup");
    // Queued behind the write of the same file. If the two changed places, the backup would appear
    // on the disk after its removal.
    EXPECT_TRUE(files::RemoveBehind(b));
    EXPECT_FALSE(files::Exists(b)) << "readers see it gone at once";
    EXPECT_FALSE(files::ReadFile(b));
    // The hold is lifted before the flush so that the waiting writes can go through.
    files::HoldWritesForTests(false);
    files::FlushWrites();
    EXPECT_EQ(newest->state(), files::WriteTicket::State::Done);
    EXPECT_EQ(OnDisk(a), "four");
    EXPECT_FALSE(fs::exists(b));
}

}  // namespace
