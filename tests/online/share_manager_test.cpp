/*
 * Shares diary entries and toys through the game's sharing service and checks the picture on disk,
 * the text and path handed over, and the carrots paid. Sharing only marks a reward as waiting;
 * closing the diary popup pays it, so the tests measure carrots around that call. The last test
 * needs no world and checks how the pictures folder is found from the desktop's settings.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine/platform/clipboard.h"
#include "online/share_manager.h"
#include "persistence/save_manager.h"
#include "tests/online/pictures_fixture.h"

namespace {

namespace fs = std::filesystem;

class ShareManagerTest : public onlinetest::PicturesFolderTest {
protected:
    void StartHome() {
        ASSERT_TRUE(StartShippedWorldOn(ReturningGame(28)));
        Frames(180);
    }
    // Returns the gain, not the total, so it can be called twice in a row: the second call shows
    // whether anything was still waiting. Run(6) gives the payment time to reach the save.
    int CarrotsAfterDismissal() {
        const int before = SaveManager::save->carrots;
        Services().sharing().DiaryPopUpClosed();
        Run(6);
        return SaveManager::save->carrots - before;
    }
};

TEST_F(ShareManagerTest, ADiaryShareSavesThePictureAndPaysOnceOnTheNextDismissal) {
    StartHome();
    Services().sharing().ShareDiaryEntry(12, "Tea at Ruzi's", "Ruzi showed me round her house.", "");
    ASSERT_TRUE(share.lastFile);
    EXPECT_EQ(share.lastFile->parent_path(), pictures / "Pilco");
    EXPECT_TRUE(fs::exists(*share.lastFile));
    EXPECT_EQ(clipboard.text, share.lastFile->string());
    EXPECT_EQ(share.lastText.rfind("Tea at Ruzi's #pilcorama @Orvanstead", 0), 0u) << "the card names its page";
    // A second share before the dismissal still pays once.
    Services().sharing().ShareDiaryEntry(13, "Paper everywhere", "", "");
    EXPECT_EQ(CarrotsAfterDismissal(), ShareManager::kShareCarrots);
    EXPECT_EQ(CarrotsAfterDismissal(), 0);
}

TEST_F(ShareManagerTest, AShareThatDoesNotCountOrCannotBeSavedPaysNothing) {
    StartHome();
    Services().sharing().ShareToy("Kokeshi", "A wooden doll from the hot springs.", "", false);
    ASSERT_TRUE(share.lastFile);
    EXPECT_NE(share.lastText.find("Kokeshi #pilcorama"), std::string::npos);
    EXPECT_EQ(CarrotsAfterDismissal(), 0);
    ShareCard toy{"New Toy!", "Kokeshi", "A wooden doll from the hot springs."};

    // A file where the folder should be: the card cannot be saved, and says so.
    fs::remove_all(pictures / "Pilco");
    { std::ofstream(pictures / "Pilco") << "not a folder"; }
    // Marked as rewarded, so the failed save is the only reason left for paying nothing.
    toy.rewarded = true;
    EXPECT_FALSE(share.Share(toy));
    EXPECT_TRUE(Logged("The share card could not be saved"));
    EXPECT_EQ(CarrotsAfterDismissal(), 0);
}

TEST(SharePictures, TheDesktopsPicturesFolder) {
    const auto config = fs::temp_directory_path() / ("pilco-user-dirs-" + std::to_string(::getpid()));
    fs::create_directories(config);
    { std::ofstream(config / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"; }
    // With the variable gone, the folder has to come from the settings file written above.
    unsetenv("XDG_PICTURES_DIR");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The comment line is skipped, the quotes dropped and $HOME filled in: a home of /home/me
    // gives /home/me/Bilder/Pilco.
    EXPECT_EQ(ShareManager::PicturesFolder(), fs::path(home) / "Bilder" / "Pilco");
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(config);
}

}  // namespace
