// Pilco's diary on the shipped world: pages earned by activity and hour, once each, the pop-up one
// page at a time, the page's list newest first, bad records kept but not shown, the dates.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "collections/diary_page.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/render/display.h"
#include "online/analytics.h"
#include "online/store_review.h"
#include "persistence/save_manager.h"
#include "tests/support/world_fixture.h"

namespace {

using Criteria = DiaryTypes::Diary::Criteria;
using Language = DiaryTypes::Language;

// Stands in for the platform's review prompt and counts the requests, so a test can tell one
// request from two.
struct CountingReview : StoreReview {
    int asked = 0;
    void RequestReview() override { ++asked; }
};

class DiaryTest : public testsupport::GameWorldTest {
protected:
    // Starts the shipped world with the given activity and steps two frames before the fakes go
    // in, so they count only what happens after that.
    DiaryPage& Start(int activity = 1) {
        EXPECT_TRUE(StartShippedWorldOn(VillageGame(activity)));
        Frames(2);
        Services().Provide(&analytics);
        Services().Provide(&review);
        DiaryPage* page = DiaryPage::Find();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // The date stays fixed and only the time of day varies, because the hour is what decides
    // between day and night pages.
    void At(int h, int m) { clock.Set(engine::DateTime::FromYMD(2026, 12, 22, h, m, 0)); }
    // Page numbers in the order they were saved. A save with no diary list at all gives an empty
    // result, the same as an empty list.
    static std::vector<int> Earned() {
        std::vector<int> out;
        if (SaveManager::save->diarySaves)
            for (const auto& d : *SaveManager::save->diarySaves) out.push_back(d.diaryNumber);
        return out;
    }
    // Sets an empty list, not an absent one, so tests can dereference diarySaves straight
    // afterwards.
    static void ClearDiary() { SaveManager::save->diarySaves = std::vector<DiaryTypes::DiarySave>{}; }
    testsupport::FakeAnalytics analytics;
    CountingReview review;
};

// Each case sits on an edge: 7 is already day, 18 is still day and 19 is night. Both fits at
// midnight and at noon.
TEST(DiaryRules, DayIsSevenToSevenNightTheRest) {
    const struct {
        Criteria c;
        int hour;
        bool fits;
    } cases[] = {
        {Criteria::Day, 6, false},   {Criteria::Day, 7, true},    {Criteria::Day, 18, true},
        {Criteria::Day, 19, false},  {Criteria::Night, 6, true},  {Criteria::Night, 7, false},
        {Criteria::Night, 18, false}, {Criteria::Night, 19, true}, {Criteria::Both, 0, true},
        {Criteria::Both, 12, true},
    };
    for (const auto& c : cases) EXPECT_EQ(DiaryTypes::Diary::Fits(c.c, c.hour), c.fits) << static_cast<int>(c.c) << " " << c.hour;
}

// The fifth of March has a day and a month that differ, so swapping them would show. Neither is
// padded with a zero.
TEST(DiaryRules, DatesAsEachLanguageWritesThem) {
    const auto d = engine::DateTime::FromYMD(2021, 3, 5, 9, 0, 0);
    EXPECT_EQ(DiaryTypes::DiaryDate(d, Language::FR), "5/3/2021");
    EXPECT_EQ(DiaryTypes::DiaryDate(d, Language::JPN), "2021/3/5");
    EXPECT_EQ(DiaryTypes::DiaryDate(d, Language::EN), "3/5/2021");
    EXPECT_EQ(DiaryTypes::DiaryDate(d, Language::CUSTOM), "3/5/2021");
}

// The shipped catalogue's page 1 is earned by activity 1 in the day only.
TEST_F(DiaryTest, AnActivityEarnsItsDayPageOnlyInTheDay) {
    DiaryPage& page = Start();
    // These two checks pin the catalogue data the table below relies on. If page 1 is changed
    // there, the test stops here and not with puzzling results per hour.
    ASSERT_EQ(page.diaryEntries.list[1].activityNumber, 1);
    ASSERT_EQ(page.diaryEntries.list[1]._criteria, Criteria::Day);
    const struct {
        int h, m;
        bool earns;
    } cases[] = {{6, 59, false}, {7, 0, true}, {18, 59, true}, {19, 0, false}};
    for (const auto& c : cases) {
        // A page is earned only once, so without clearing, the 7:00 success would still be on
        // record at 19:00.
        ClearDiary();
        At(c.h, c.m);
        page.CheckDiary(1);
        EXPECT_EQ(Earned() == std::vector<int>{1}, c.earns) << c.h << ":" << c.m;
    }
}

TEST_F(DiaryTest, TheFirstPageOfTheActivityThatFitsTheHourIsEarned) {
    DiaryPage& page = Start();
    // A night page before a both page of one activity: at noon the both page is the one.
    page.diaryEntries.list[5].activityNumber = 900;
    // The catalogue is altered in memory, with an activity number picked for this test, so the
    // outcome doesn't hang on shipped data.
    page.diaryEntries.list[5]._criteria = Criteria::Night;
    page.diaryEntries.list[8].activityNumber = 900;
    page.diaryEntries.list[8]._criteria = Criteria::Both;
    ClearDiary();
    At(12, 0);
    EXPECT_TRUE(page.CheckDiary(900));
    EXPECT_EQ(Earned(), std::vector<int>{8});
    EXPECT_FALSE(page.CheckDiary(-1)) << "no activity earns nothing";
}

TEST_F(DiaryTest, RunningTheActivityEarnsItsPageOnceWithItsFirstDate) {
    Start();
    ClearDiary();
    At(10, 0);
    // The page is earned here by running the activity, not by calling CheckDiary, so the link from
    // manager to diary is tested too.
    GameManager::instance->SetActivity(47, false, false);  // fishing at the lake, a day page
    Frames(30);
    const auto earned = Earned();
    ASSERT_EQ(std::count(earned.begin(), earned.end(), 41), 1) << "the lake's first page";
    const auto first = SaveManager::save->diarySaves->front().dateAchieved;
    // An hour later, a second record of page 41 that rewrote the date or added an entry would be
    // noticed.
    At(11, 0);
    Services().diary().Record(41);
    EXPECT_EQ(SaveManager::save->diarySaves->size(), earned.size());
    EXPECT_EQ(SaveManager::save->diarySaves->front().dateAchieved, first);
}

TEST_F(DiaryTest, PagesPopUpOneACallInEarnedOrderAndTheIntroductionsEndIsReportedOnce) {
    DiaryPage& page = Start();
    ClearDiary();
    // The order 34, 2, 51 is neither rising nor falling, so showing pages sorted by number would
    // fail.
    for (int n : {34, 2, 51}) page.SaveDiary(n);
    EXPECT_TRUE(page.diaryPending);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        page.ShowNewDiaryEntry();
        shown.push_back(page.lastDiaryShown);
        // Each pop-up is closed and given 30 frames to go before the next is asked for. The fourth
        // call may leave none to close.
        if (page.DiaryPopUp) page.DiaryPopUp->Close();
        Frames(30);
    }
    EXPECT_EQ(shown, (std::vector<int>{34, 2, 51, 51})) << "the fourth call finds nothing new";
    EXPECT_EQ(analytics.SentCount("completeTutorial"), 1);
    // One report for each of the three pages shown; the fourth call adds none.
    EXPECT_EQ(analytics.SentCount("levelNumber"), 3);
    EXPECT_EQ(SaveManager::save->lastDiaryPage, 51);
    for (const auto& d : *SaveManager::save->diarySaves) EXPECT_TRUE(d.triggered);
}

TEST_F(DiaryTest, TheStoreReviewIsAskedOnceAtItsCount) {
    DiaryPage& page = Start();
    ClearDiary();
    // Both fields are reset so that nothing in the starting save decides whether the review is
    // due.
    SaveManager::save->dayToReview = 0;
    SaveManager::save->reviewed = false;
    for (int n = 0; n < 4; ++n) page.SaveDiary(n);
    page.PostShowDiary();
    EXPECT_EQ(review.asked, 0);
    // Pages 0 to 3 make four, which is one too few. This fifth page reaches the count.
    page.SaveDiary(4);
    page.PostShowDiary();
    // The second call comes with the count still reached, so only the reviewed flag can hold the
    // request back.
    page.PostShowDiary();
    EXPECT_EQ(review.asked, 1);
    EXPECT_TRUE(SaveManager::save->reviewed);
}

TEST_F(DiaryTest, ThePageListsNewestFirstAndDrawsOnlyTheRowsInView) {
    DiaryPage& page = Start();
    ClearDiary();
    // Forty pages are far more than fit in view, yet only the five newest, 39 down to 35, may have
    // rows drawn.
    for (int n = 0; n < 40; ++n) page.SaveDiary(n);
    page.Open();
    Frames(20);
    EXPECT_EQ(page.DisplayedEntries(), (std::vector<int>{39, 38, 37, 36, 35}));
    const auto totals = DiaryTypes::CountTotals(page.diaryEntries, page.ShownNow());
    EXPECT_EQ(page.diaryCount->text, totals.Main());
    // Forty saved pages plus the starting 2 make 42.
    EXPECT_EQ(totals.earned, 42) << "the main count starts at 2";
    EXPECT_EQ(page.cmDiaryCount->text, "0/" + std::to_string(totals.allCM));
    // The newest slot is the list's first child, the closing note its last.
    const auto& rows = page._list->content->gameObject()->children();
    EXPECT_EQ(rows.front()->name, "Entry39");
    EXPECT_EQ(rows.back()->name, "Note");
}

// Scrolled down the list, the rows coming in have their photos made beside the frames, and every
// frame comes out exactly as when each photo is rasterised on the frame that first shows it: no
// blank, late or wrong photo.
TEST_F(DiaryTest, ScrolledRowsHavePhotosMadeAheadAndDrawAsTheyWouldOnTheFrame) {
    DiaryPage& page = Start();
    ClearDiary();
    for (int n = 0; n < 40; ++n) page.SaveDiary(n);
    page.Open();
    Frames(20);
    std::string error;
    // Both displays use the same options except prepareAhead and draw the same world, so a
    // differing pixel can only come from preparing photos ahead.
    engine::DisplayOptions o;
    o.window = false;
    auto ahead = engine::Display::Open(o, &error);
    o.prepareAhead = false;
    auto onFrame = engine::Display::Open(o, &error);
    ASSERT_TRUE(ahead && onFrame) << error;
    std::vector<std::uint32_t> a, b;
    int w = 0, h = 0, differing = 0;
    for (int step = 0; step <= 30; ++step) {
        // Thirty-one steps of 0.03 move the list from 0 to 0.9 of its range.
        page._list->SetNormalizedPosition({0, 0.03f * static_cast<float>(step)});
        Frames(1);
        ahead->Draw(*world);
        onFrame->Draw(*world);
        ASSERT_TRUE(ahead->ReadPixels(a, w, h) && onFrame->ReadPixels(b, w, h));
        if (a != b) ++differing;
        // A thumb's pace: the rows ahead have time to be made.
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GE(ahead->preparedAhead(), 25u) << "about a row a step comes in";
    EXPECT_EQ(onFrame->preparedAhead(), 0u);
    // Preparing ahead must spare the frame at least 20 rasterisations compared with the display
    // that does them all on the frame.
    EXPECT_LE(ahead->rasterisedOnFrame() + 20, onFrame->rasterisedOnFrame());
}

TEST_F(DiaryTest, EntriesOutsideTheCatalogueAndRepeatsStayInTheRecordButShowOnce) {
    DiaryPage& page = Start();
    ClearDiary();
    auto& saves = *SaveManager::save->diarySaves;
    DiaryTypes::DiarySave d;
    // Entries are pushed straight into the save, as a bad save would hold them, with a number
    // outside the catalogue and a repeat of 3.
    for (int n : {3, 9999, 3, 5}) {
        d.diaryNumber = n;
        saves.push_back(d);
    }
    engine::LogSink::Get().Clear();
    page.Open();
    page.Close();
    // The page is opened twice to show that the warning about the unknown entry is logged once,
    // not on each opening.
    page.Open();
    Frames(20);
    EXPECT_EQ(saves.size(), 4u) << "nothing is removed";
    // Of 3, 9999, 3 and 5, only 3 and 5 are shown: the unknown number is skipped and the repeat is
    // merged.
    EXPECT_EQ(page.ShownNow().entries.size(), 2u);
    int warnings = 0;
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.text.find("the catalogue of") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(page.DisplayedEntries()[0], 5);
    EXPECT_EQ(page.DisplayedEntries()[1], 3);
}

}  // namespace
