#include "engine/io/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
        files::TakeWriteErrors();
        fs::remove_all(dir);
    }
    static std::string OnDisk(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(WriteBehindTest, ReadersSeeTheNewestVersionAndTheDiskGetsItInOrder) {
    const fs::path a = dir / "savedGames.gd", b = dir / "prefs.json";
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
    ASSERT_TRUE(files::WriteFileAtomic(a, "restored"));
    files::FlushWrites();
    EXPECT_EQ(OnDisk(a), "restored");

    files::WriteFileBehind(a, "doomed");
    EXPECT_TRUE(files::Remove(a));
    files::FlushWrites();
    EXPECT_FALSE(fs::exists(a));
}

TEST_F(WriteBehindTest, FailuresAreReportedToTheMainThread) {
    std::ofstream(dir / "not-a-folder") << "x";
    files::WriteFileBehind(dir / "not-a-folder" / "savedGames.gd", "bytes");
    files::FlushWrites();
    auto errors = files::TakeWriteErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("savedGames.gd"), std::string::npos);
}

}  // namespace
