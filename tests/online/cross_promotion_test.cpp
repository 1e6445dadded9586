#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/io/prefs.h"
#include "engine/net/web_request.h"
#include "online/cross_promo_display.h"
#include "online/cross_promotion.h"
#include "tests/support/local_http_server.h"
#include "tests/support/world_fixture.h"

namespace {

const char* kTwoGames = R"({"games":[
  {"pk":1,"order":1,"name":"Kuma's Kitchen","slug":"kuma","colorBG":"#ffcc00","colorFG":"navy","logo":"",
   "storeIcon":"","socialImage":"","description":"","androidLink":"https://example.com/kuma","iOSLink":""},
  {"pk":2,"order":2,"name":"Moca's Garden","slug":"moca","colorBG":"#f0a","colorFG":"white","logo":"",
   "storeIcon":"","socialImage":"","description":"","androidLink":"https://example.com/moca","iOSLink":""}]})";

class CrossPromotionTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        CrossPromotionState::Reset();
    }
    void TearDown() override {
        CrossPromotionState::Reset();
        unsetenv("PILCO_CROSS_PROMOTION_HOST");
        GameWorldTest::TearDown();
    }
    // Polls the web requests on the clock until nothing runs.
    void Answered() {
        for (int i = 0; i < 400 && engine::WebRequest::Running() > 0; ++i) {
            engine::WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        engine::WebRequest::PollAll();
    }
};

TEST_F(CrossPromotionTest, TheListIsDownloadedKeptForADayAndThenFetchedAgain) {
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        return LocalHttpServer::Reply(r.target == "/api/game/" ? 200 : 404, kTwoGames, "application/json");
    });
    setenv("PILCO_CROSS_PROMOTION_HOST", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    int successes = 0;
    const int c = CrossPromotionState::SuccessGamesEvent.Connect([&](const std::vector<OrvanGame>&) { ++successes; });
    ASSERT_TRUE(CrossPromotionState::GetGames());
    Answered();
    CrossPromotionState::SuccessGamesEvent.Disconnect(c);
    EXPECT_EQ(successes, 1);
    auto games = CrossPromotionState::games();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->size(), 2u);
    EXPECT_EQ((*games)[1].name, "Moca's Garden");
    EXPECT_EQ((*games)[0].ColorBG(), (engine::Color{1, 0.8f, 0, 1}));
    EXPECT_EQ((*games)[1].ColorBG(), (engine::Color{1, 0, 170.0f / 255.0f, 1}));
    EXPECT_EQ((*games)[0].ColorFG(), engine::Color::Black()) << "a colour name it does not know";
    EXPECT_EQ(OrvanGame{}.ColorFG(), engine::Color::Black());

    // Kept in the preferences: a new run answers from them for a day, not after.
    CrossPromotionState::Reset();
    clock.Advance(23 * 3600);
    EXPECT_TRUE(CrossPromotionState::games());
    CrossPromotionState::Reset();
    clock.Advance(2 * 3600);
    EXPECT_FALSE(CrossPromotionState::games());
}

TEST_F(CrossPromotionTest, BadRepliesAreIgnoredAndKeepNothing) {
    const std::string tooLarge = std::string("{\"games\":[") + std::string(CrossPromotionState::kMostReplyBytes, ' ') + "]}";
    struct Case {
        const char* what;
        std::string reply;
    };
    const std::vector<Case> cases = {
        {"not JSON", "<html>busy</html>"},
        {"not a list", R"({"games":3})"},
        {"a game without a link", R"({"games":[{"pk":1,"order":1,"name":"x","slug":"","colorBG":"","colorFG":"",
            "logo":"","storeIcon":"","socialImage":"","description":"","androidLink":"","iOSLink":""}]})"},
        {"a link that is no web address", R"({"games":[{"pk":1,"order":1,"name":"x","slug":"","colorBG":"",
            "colorFG":"","logo":"","storeIcon":"","socialImage":"","description":"","androidLink":"javascript:x",
            "iOSLink":""}]})"},
        {"too large", tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CrossPromotionState::SuccesfullCall(c.reply);
        EXPECT_FALSE(CrossPromotionState::games());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(CrossPromotionState::JSON_STRING_KEY));
    }
    // A damaged kept copy is ignored too.
    engine::PlayerPrefs::SetString(CrossPromotionState::JSON_STRING_KEY, "{\"games\":[");
    CrossPromotionState::SetLastUpdated(Now());
    EXPECT_FALSE(CrossPromotionState::games());
}

TEST_F(CrossPromotionTest, NothingForAMinorOrWithAdsOffOrWithoutAHost) {
    CrossPromotionState::SuccesfullCall(kTwoGames);
    ASSERT_TRUE(CrossPromotionState::games());
    EXPECT_FALSE(CrossPromotionState::GetGames()) << "no host configured";
    setenv("PILCO_CROSS_PROMOTION_HOST", "http://127.0.0.1:9", 1);
    engine::PlayerPrefs::SetInt("adsoff", 1);
    EXPECT_FALSE(CrossPromotionState::games());
    EXPECT_FALSE(CrossPromotionState::GetGames());
    engine::PlayerPrefs::DeleteKey("adsoff");
    engine::PlayerPrefs::SetInt("PlayerAge", 13);
    EXPECT_FALSE(CrossPromotionState::games());
    EXPECT_FALSE(CrossPromotionState::GetGames());
}

// The shipped world's games page: its way in on the options page shows only with a list, each
// entry shows a game of it (the third of three stays hidden for a list of two), the banner one
// of them, and each install button its own store page.
TEST_F(CrossPromotionTest, TheShippedGamesPageShowsTheListOnlyWhenThereIsOne) {
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        return LocalHttpServer::Reply(r.target == "/api/game/" ? 200 : 404, kTwoGames, "application/json");
    });
    for (const bool host : {false, true}) {
        SCOPED_TRACE(host);
        CrossPromotionState::Reset();
        engine::PlayerPrefs::DeleteAll();
        if (host) setenv("PILCO_CROSS_PROMOTION_HOST", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
        auto s = ReturningGame(28);
        ASSERT_TRUE(StartShippedWorldOn(s));
        Answered();
        Frames(120);
        Services().pages().OpenPage("Options");
        Frames(2);
        EXPECT_EQ(Obj("Canvas/Options/Card/Scroll/Content/SupportRow/MoreGames")->activeSelf(), host);
        Services().pages().CloseAll();
        Run(2);
        Services().pages().OpenPage("MoreGames");
        Frames(30);
        auto* list = world->FindObjectOfType<OrvanCrossList>(true);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->items.size(), 3u);
        EXPECT_EQ(list->items[0]->gameObject()->activeSelf(), host);
        EXPECT_EQ(list->items[1]->gameObject()->activeSelf(), host);
        EXPECT_FALSE(list->items[2]->gameObject()->activeSelf());
        auto* banner = world->FindObjectOfType<OrvanCrossGameBanner>(true);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->game.has_value(), host);
        if (!host) continue;
        EXPECT_EQ(list->items[0]->gameName->label->text, "Kuma's Kitchen");
        EXPECT_EQ(list->items[1]->storeIcon->initial->text, "M");
        EXPECT_EQ(list->items[1]->storeIcon->image->color, (engine::Color{1, 0, 170.0f / 255.0f, 1}));
        EXPECT_EQ(list->items[1]->installButton->game->androidLink, "https://example.com/moca");
        EXPECT_TRUE(banner->title->text == "Kuma's Kitchen" || banner->title->text == "Moca's Garden");
    }
    EXPECT_EQ(OrvanCrossGameIcon::Initial("\xe6\x99\xb4\xe5\xb3\xb6"), "\xe6\x99\xb4") << "a whole first character";
}

}  // namespace

#include "online/store_links.h"

namespace {

TEST(StoreLinks, AMinorGetsThePlainStoreLink) {
    const std::string plain = "https://play.example.com/pilco", tracked = "https://track.example.com/pilco";
    EXPECT_EQ(AppStoreLink::LinkFor(plain, tracked, "https://pilco.example.com", true, "ab-12"), plain);
    EXPECT_EQ(AppStoreLink::LinkFor(plain, tracked, "", false, "ab-12"), plain);
    EXPECT_EQ(AppStoreLink::LinkFor(plain, tracked, "https://pilco.example.com", false, "ab 12&x"),
              tracked + "?gps_adid=ab%2012%26x");
}

TEST(StoreLinks, PromotionsByCumulativeChance) {
    const std::vector<int> t = {30, 60, 100};
    EXPECT_EQ(CrossPromoSelector::Choose(t, 45), 1);
    EXPECT_EQ(CrossPromoSelector::Choose(t, 0), 0);
    EXPECT_EQ(CrossPromoSelector::Choose(t, 30), 0);
    EXPECT_EQ(CrossPromoSelector::Choose(t, 99), 2);
    EXPECT_EQ(CrossPromoSelector::Choose({10, 20}, 50), -1);
}

}  // namespace
