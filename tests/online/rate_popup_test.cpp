// The rate-the-game prompt on the shipped world: asked by the diary at its count, answered later
// or now, never asked again once rated; the store page is a setting opened through the opener.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "collections/diary_page.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "online/rate_popup.h"
#include "persistence/save_manager.h"
#include "tests/support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Puts a small script named xdg-open ahead of the system's on PATH, so a page the game opens ends
// up in a file that Opened() reads back, and no browser starts.
class RatePopupTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // An opener of our own on the path records the one address it is given.
        bin = engine::files::DataFolder() / "bin";
        fs::create_directories(bin);
        opened = engine::files::DataFolder() / "opened.txt";
        {
            // The inner scope closes the stream, so the script is written out in full before
            // anything can run it.
            std::ofstream f(bin / "xdg-open");
            // printf adds no newline, so the file holds exactly the first argument and can be
            // compared whole.
            f << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened.string() << "\"\n";
        }
        // Without the execute permission the script could not be run as a command.
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        // Copied at once, since a later setenv may invalidate what getenv returned; TearDown puts
        // this value back.
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", path.c_str(), 1);
        unsetenv("PILCO_STORE_PAGE");
        GameWorldTest::TearDown();
    }
    void Start() {
        auto s = ReturningGame(28);
        ASSERT_TRUE(StartShippedWorldOn(s));
        Frames(180);
        rate = world->FindObjectOfType<RatePopup>(true);
        ASSERT_NE(rate, nullptr);
    }
    // The opener is a process of its own, so its file may come a little later: this waits up to
    // 200 times 10 ms, two seconds, and gives an empty text if nothing was opened.
    std::string Opened() {
        for (int i = 0; i < 200 && !fs::exists(opened); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(opened);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    RatePopup* rate = nullptr;
    fs::path bin, opened;
    std::string path;
};

TEST_F(RatePopupTest, TheStorePageIsAnHttpSettingOrNothing) {
    struct Case {
        const char* value;
        const char* page;
    };
    for (const Case c : {Case{"https://example.org/pilco", "https://example.org/pilco"}, Case{"file:///etc/passwd", ""},
                         Case{"javascript:alert(1)", ""}, Case{"", ""}}) {
        setenv("PILCO_STORE_PAGE", c.value, 1);
        EXPECT_EQ(RatePopup::StorePage(), c.page) << c.value;
    }
}

TEST_F(RatePopupTest, WithoutAStorePageNoReviewIsAsked) {
    Start();
    Services().storeReview().RequestReview();
    Frames(30);
    EXPECT_FALSE(rate->visible);
}

TEST_F(RatePopupTest, TheDiaryAsksLaterPostponesAndRatingIsAskedNoMore) {
    setenv("PILCO_STORE_PAGE", "https://example.org/pilco", 1);
    Start();
    auto& s = *SaveManager::save;
    const int pages = static_cast<int>(s.diarySaves->size());
    s.reviewed = false;
    // With 30 pages this sets 25, which is due. Later moves it to 25 + kLaterPages, which is not
    // due yet, so the same diary call then stays quiet.
    s.dayToReview = pages - 5;  // the diary's count has come
    auto* diary = world->FindObjectOfType<DiaryPage>(true);
    ASSERT_NE(diary, nullptr);
    diary->PostShowDiary();
    Frames(30);
    ASSERT_TRUE(rate->visible) << "the diary asked for a review";
    // Set as soon as the prompt shows, before any answer; choosing Later takes it back.
    EXPECT_TRUE(s.reviewed);

    TapOn("Canvas/Rate/Card/Later");
    EXPECT_FALSE(rate->visible);
    EXPECT_FALSE(s.reviewed);
    EXPECT_EQ(s.dayToReview, pages - 5 + RatePopup::kLaterPages);
    diary->PostShowDiary();
    Frames(30);
    EXPECT_FALSE(rate->visible) << "not before three more pages";

    // Asking the service directly does not wait for the page count, so the prompt shows although
    // the diary would still hold back.
    Services().storeReview().RequestReview();
    Frames(30);
    ASSERT_TRUE(rate->visible);
    TapOn("Canvas/Rate/Card/Rate");
    EXPECT_FALSE(rate->visible);
    EXPECT_EQ(Opened(), "https://example.org/pilco");
    EXPECT_TRUE(RatePopup::Rated());
    Services().storeReview().RequestReview();
    Frames(30);
    EXPECT_FALSE(rate->visible) << "a player who rated is not asked again";
}

}  // namespace
