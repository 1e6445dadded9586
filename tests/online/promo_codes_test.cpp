// Every kind of code on the shipped world, matched in its fixed order: the support and test
// commands, the commands with arguments, the one-time gifts, the ordered basement keys, and the
// claim service, whose rewards are paid out as items, unlocks and carrots.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/tools/claim_service.h"
#include "core/game_manager.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/net/web_request.h"
#include "items/inventory.h"
#include "ui/ui_text.h"
#include "online/promo_codes.h"
#include "tests/support/world_fixture.h"

namespace {

// Stands in for the screens a code can drive and keeps what each was told, in order. The opening
// text and later changes of the loading popup share one list, so its front is the first thing said
// and Last() the final answer. Pages, scenes and the activity jump share another, told apart by
// their text.
struct RecordedReplies : PromoReplies {
    std::vector<std::string> popup, debug, code, opened;
    int ended = 0, debugShown = 0;
    void OpenLoading(const std::string& t) override { popup.push_back(t); }
    void SetLoadingText(const std::string& t) override { popup.push_back(t); }
    void EndLoading() override { ++ended; }
    void ShowDebugField() override { ++debugShown; }
    void AppendDebug(const std::string& l) override { debug.push_back(l); }
    void SetCodeField(const std::string& t) override { code.push_back(t); }
    void OpenPrivacyPage() override { opened.push_back("privacy"); }
    void LoadScene(const std::string& s) override { opened.push_back("scene " + s); }
    void ShowJumpToActivity() override { opened.push_back("jump"); }
    // An empty string also means that no popup was opened, which is how a silent code looks.
    std::string Last() const { return popup.empty() ? "" : popup.back(); }
    void Clear() { *this = RecordedReplies(); }
};

class PromoCodesTest : public testsupport::GameWorldTest {
public:
    // The order matters: the world has to be running before the fake diary can replace the one
    // wired at boot, and GameManager's instance has to exist before PromoCodes is built on it.
    void SetUp() override {
        GameWorldTest::SetUp();
        ASSERT_TRUE(StartShippedWorldOn(VillageGame(1)));
        // After the boot's wiring, which gives the game's own diary.
        fakes.Use(diary);
        Frames(120);
        ASSERT_TRUE(GameManager::instance && SaveManager::save);
        codes = std::make_unique<PromoCodes>(replies, *GameManager::instance);
        // Known keys in a known order, so the basement test does not depend on configured ones.
        codes->BasementKeys = {"Mushroom Cap", "lakelantern", "snowyridge"};
    }
    void TearDown() override {
        // Built on the running GameManager, so it is destroyed before the base class takes the
        // world down.
        codes.reset();
        ::unsetenv("PILCO_CLAIM_HOST");
        GameWorldTest::TearDown();
    }
    // Types a code and lets the frames run until what it started is done.
    void Type(const std::string& code) {
        // Cleared first, so the checks that follow see only what this code answered. State in the
        // save is not reset and carries over from one typed code to the next.
        replies.Clear();
        codes->CheckPromocode(code);
        // Ten seconds of real time, not game time, as a claim waits on a real web request. Running
        // out does not fail by itself; the caller's checks on the replies do that.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((codes->Busy() || OrvanNetPromo::Claiming()) && std::chrono::steady_clock::now() < until) {
            // Two things need driving: PollAll moves the web requests on, and Frames runs the game
            // work that codes spread over several frames.
            engine::WebRequest::PollAll();
            Frames(1);
            // Only a claim depends on something outside the frames, so only then does the loop
            // give up real time instead of racing through frames.
            if (OrvanNetPromo::Claiming()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    int Owned(int item) { return Inventory::NumberOfInventoryItem(item); }
    GameManagerTypes::Save& S() { return *SaveManager::save; }

    testsupport::FakeDiary diary;
    RecordedReplies replies;
    int switches = 0;
    std::unique_ptr<PromoCodes> codes;
};

TEST_F(PromoCodesTest, EachCommandDoesItsOneThingAndSaysSo) {
    // One row per command: `before` sets up a state the command must visibly change and may be
    // left empty, and `check` looks at the save and the recorded replies afterwards.
    struct Case {
        const char* code;
        std::function<void(PromoCodesTest&)> before;
        std::function<void(PromoCodesTest&, const RecordedReplies&)> check;
    };
    const std::vector<Case> cases = {
        {"frostlantern", {}, [](auto&, auto& r) { EXPECT_EQ(r.opened, std::vector<std::string>{"scene ResetSave"}); }},
        {"quietpond", [](auto& t) { t.S().diarySaves = std::vector<GameManagerTypes::DiarySave>(3); },
         [](auto& t, auto& r) {
             // The list has to be there and empty; a save without any list would fail here.
             EXPECT_TRUE(t.S().diarySaves && t.S().diarySaves->empty());
             EXPECT_EQ(r.Last(), "Blank diary issued!");
         }},
        {"mossyhills", [](auto&) { engine::PlayerPrefs::SetInt("privacy", 1); },
         [](auto&, auto& r) {
             EXPECT_FALSE(engine::PlayerPrefs::HasKey("privacy"));
             EXPECT_EQ(r.Last(), "Player Prefs removed!");
         }},
        {"dropLeaf", {}, [](auto&, auto& r) {
             ASSERT_EQ(r.debug.size(), 1u);
             // rfind with position 0 tests only the start of the text, so this asks for a prefix
             // and leaves the rest of the record open.
             EXPECT_EQ(engine::Base64Decode(r.debug[0]).rfind("{\"v\":", 0), 0u) << "the compact record's JSON";
         }},
        {"thorns", [](auto& t) { t.S().fertiliser = 0; },
         [](auto& t, auto& r) {
             // Starting from 0 shows that the command itself filled it up to 3.
             EXPECT_EQ(t.S().fertiliser, 3);
             EXPECT_EQ(r.Last(), "Maximum crap!");
         }},
        {"voyager", [](auto& t) { t.S()._travelTime = 5; },
         [](auto& t, auto&) { EXPECT_LE(t.S()._travelStartTime, GameManager::CurrentTime().AddHours(-5)); }},
        {"lostclock",
         [](auto& t) {
             t.switches = 0;
             // The handler stays connected after this row is done, so it counts in a member of the
             // fixture; a local variable of the row would be gone when a later switch fires it.
             GameManager::instance->activitySwitched.Connect([&t](int) { ++t.switches; });
         },
         [](auto& t, auto&) { EXPECT_EQ(t.switches, 1) << "the running activity ends at once"; }},
        {"sweepdust", [](auto& t) { t.S().inventoryItems->push_back({"A name no catalogue has", 2}); },
         [](auto& t, auto&) {
             // The unknown name was added beside the save's normal items, and the sweep must have
             // removed it from every slot.
             for (const auto& slot : *t.S().inventoryItems) EXPECT_NE(slot.name, "A name no catalogue has");
         }},
        {"mintcrane", {}, [](auto&, auto& r) {
             EXPECT_EQ(r.opened, std::vector<std::string>{"jump"});
             EXPECT_EQ(r.Last(), "dev mode activated!");
         }},
        {"echoes", [](auto&) { for (auto& c : GameManager::instance->characters) c._lastTalk = false; },
         [](auto&, auto& r) {
             // All flags were set to false beforehand, so each true one was set by the command.
             for (auto& c : GameManager::instance->characters) EXPECT_TRUE(c._lastTalk) << c.name;
             EXPECT_EQ(r.Last(), "Lines reloaded!");
         }},
        {PromoCodes::kRecordCode, {}, [](auto& t, auto& r) {
             ASSERT_EQ(r.code.size(), 1u);
             EXPECT_EQ(r.code[0], engine::ToJson(t.S()));
         }},
        {PromoCodes::kPrivacyCode, {}, [](auto&, auto& r) { EXPECT_EQ(r.opened, std::vector<std::string>{"privacy"}); }},
        {"openthegarden", {}, [](auto&, auto& r) {
             // The default of 7 tells a stored 0 from a missing key, which matters because an
             // earlier row deletes this very preference.
             EXPECT_EQ(engine::PlayerPrefs::GetInt("privacy", 7), 0);
             EXPECT_EQ(r.Last(), "GDPR Enabled");
         }},
        {"Cloud Nine.", {}, [](auto&, auto& r) { EXPECT_EQ(r.debugShown, 1); }},
        {"fernBridge", [](auto&) { SaveManager::SaveGame(true); }, [](auto& t, auto& r) {
             // Guards the call to back() below, which is undefined on an empty list.
             ASSERT_FALSE(r.debug.empty());
             EXPECT_NE(std::find(r.debug.begin(), r.debug.end(), "Playerprefs save exists!"), r.debug.end());
             EXPECT_EQ(r.debug.back(), engine::ToJsonPretty(t.S()));
         }},
        {"STARGAZING owl", [](auto& t) { t.S()._location = GameManagerTypes::Location::Forest; },
         [](auto&, auto& r) {
             ASSERT_EQ(r.debug.size(), 3u);
             // The fixed first line is compared whole; the next one holds a running time, so only
             // its beginning is.
             EXPECT_EQ(r.debug[0], "Currently in: Forest");
             EXPECT_EQ(r.debug[1].rfind("Time in location: ", 0), 0u);
         }},
        {"river stones",
         [](auto& t) {
             t.S()._location = GameManagerTypes::Location::Forest;
             // Three things for the command to undo along with the location: the flag, the item
             // and the place are each checked below.
             SaveManager::SaveSleep("JFUnlocked");
             Inventory::AddInventoryItem(178);
         },
         [](auto& t, auto& r) {
             EXPECT_EQ(t.S()._location, GameManagerTypes::Location::MushroomVillage);
             EXPECT_FALSE(SaveManager::SaveSleepExists("JFUnlocked"));
             EXPECT_EQ(t.Owned(178), 0);
             EXPECT_EQ(r.Last(), "taking you home...");
         }},
        {"paintedpebbles", [](auto&) { SaveManager::SaveSleep("Moonlit"); },
         [](auto&, auto& r) {
             ASSERT_EQ(r.debug.size(), 1u);
             EXPECT_NE(r.debug[0].find("Moonlit ,"), std::string::npos);
         }},
        {"lightkeeper", {}, [](auto&, auto& r) {
             ASSERT_EQ(r.debug.size(), 1u);
             EXPECT_EQ(r.debug[0].rfind("DF Path = ", 0), 0u);
         }},
        // Matched as typed: a capital turns a command into a code for the service.
        {"Thorns", [](auto& t) { t.S().fertiliser = 0; },
         [](auto& t, auto& r) {
             // Still 0, so the lower-case command did not run. No claim host is set in this test,
             // so the attempt to claim ends in the no-service text.
             EXPECT_EQ(t.S().fertiliser, 0);
             EXPECT_EQ(r.Last(), PromoFailureText(OrvanNetPromo::kNoServiceText));
         }},
    };
    // All rows run in one world, in the order listed, so a row that needs a certain state sets it
    // in its own `before`.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.before) c.before(*this);
        Type(c.code);
        c.check(*this, replies);
    }
}

TEST_F(PromoCodesTest, TheSweepsGiveEveryItemAndEveryDiaryEntryOneAFrame) {
    // Four entries, so the sweep must record exactly the indexes 0 to 3, in order and without
    // repeats.
    diary.entries = 4;
    Type("northernlight");
    const int count = PilcoItemData::Instance()->Count();
    // Item numbers begin at 1, hence the start there and the strict bound at count. At least one
    // is asked for, not exactly one, since the save may already own some. 290 is left out here and
    // checked on its own below.
    for (int n = 1; n < count; ++n) {
        if (n != 290) {
            EXPECT_GE(Owned(n), 1) << "item " << n;
        }
    }
    EXPECT_EQ(Owned(290), 0) << "the code item is taken back";
    EXPECT_EQ(replies.popup.front(), "Getting all items...");
    EXPECT_EQ(replies.Last(), "Got all items!");

    Type("everypebbleonthebeachsun");
    EXPECT_EQ(diary.recorded, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(replies.Last(), "Got all diaries!");
}

TEST_F(PromoCodesTest, CommandsCheckEveryArgumentAndAnswerWithTheProblem) {
    // Planted for the two xkDream rows: the first removes this flag, so the second, with the same
    // text, has to find none.
    SaveManager::SaveSleep("JFUnlocked");
    auto* ruzi = GameManager::instance->GetCharacter("Ruzi");
    ASSERT_NE(ruzi, nullptr);
    struct Case {
        const char* code;
        const char* answer;
    };
    // The rows build on one another, so their order is part of the test. Items go by number or by
    // name without its space: PaperKite 3 adds three of item 5, and removing one by number leaves
    // two. Counts outside 1 to 999 are refused, including one too large for a 32-bit int, while
    // friend levels outside 0 to 100 are pulled to the nearest end: 150 becomes 100 and -3 becomes
    // 0.
    const Case cases[] = {
        {"bHive 1", "Adding Ocean Hunter to your inventory!"},
        {"bHive PaperKite 3", "Adding 3 PaperKite to your inventory!"},
        {"zpLamp 5", "Removing Paper Kite from your inventory!"},
        {"bHive 1 x", "The count \"x\" is not a whole number from 1 to 999"},
        {"bHive 1 99999999999", "The count \"99999999999\" is not a whole number from 1 to 999"},
        {"bHive 1 0", "The count \"0\" is not a whole number from 1 to 999"},
        {"bHive 999", "There is no item number 999 (1 to 299)"},
        {"bHive 0", "There is no item number 0 (1 to 299)"},
        {"bHive moonrock", "No item is called \"moonrock\""},
        {"bHive 1 2 3", "bHive takes an item and a count, no more"},
        {"xkDream JFUnlocked", "Removing JFUnlocked sleep save!"},
        {"xkDream JFUnlocked", "No flag is called \"JFUnlocked\""},
        {"tunebloom Ruzi 150", "Ruzi friendlevel = 100"},
        {"tunebloom Ruzi -3", "Ruzi friendlevel = 0"},
        {"tunebloom Ruzi lots", "The level \"lots\" is not a whole number"},
        {"tunebloom Nobody 5", "Nobody does not exist!"},
        {"moonlitmarshland Ruzi", "Ruzi has no conditions!"},
        {"moonlitmarshland Nobody", "Nobody does not exist!"},
        {"hello there", "(=u.u=)"},
    };
    for (const auto& c : cases) {
        Type(c.code);
        EXPECT_EQ(replies.Last(), c.answer) << c.code;
    }
    // Only the first row added item 1; the refused counts and the row with too many arguments
    // added nothing.
    EXPECT_EQ(Owned(1), 1);
    EXPECT_EQ(Owned(5), 2);
    // Left at 0 by the -3 row; the level that was not a number changed nothing.
    EXPECT_EQ(ruzi->friendShiplevel, 0);

    // The same command said "no conditions" above, so the character is given one to show the other
    // answer, which goes to the debug field and not to the popup.
    ruzi->conditions = {GameManagerTypes::CharactersTypes::Condition("askedForTea", 0)};
    Type("moonlitmarshland Ruzi");
    EXPECT_EQ(replies.debug, std::vector<std::string>{"RuziConditions:1 .askedForTea\n"});
}

TEST_F(PromoCodesTest, EachGiftIsTakenOnce) {
    // Totals are taken relative to the save's own carrots and add up across the whole test: 2020,
    // then 888 more, then 2020 again.
    const int start = S().carrots;
    Type("sunset1987");
    EXPECT_EQ(S().carrots, start + 2020);
    EXPECT_EQ(replies.Last(), "Here's something from us to bookend 2020! What a year!");
    Type("sunset1987");
    EXPECT_EQ(S().carrots, start + 2020) << "a second time gives nothing";
    EXPECT_EQ(replies.Last(), "(=u.u=)");
    Type("goldenrabbit");
    EXPECT_EQ(S().carrots, start + 2020 + 888);
    EXPECT_EQ(replies.Last(), "May the winds of fortune blow your way!");

    ::setenv("PILCO_GIFT_CODE_1", "wintersolstice", 1);
    Type("wintersolstice");
    ::unsetenv("PILCO_GIFT_CODE_1");
    // The setting was changed after PromoCodes was built, so it is read when a code is typed. The
    // gift pays its 2020 although the earlier code for the same amount was already taken: what
    // counts as taken is tied to the code.
    EXPECT_EQ(S().carrots, start + 2020 + 888 + 2020) << "the gift codes are settings";
}

TEST_F(PromoCodesTest, BasementKeysAreTakenInOrderEachOnce) {
    using Status = PromoCodes::BasementKeyStatus;
    // Second in the list, so it is refused while the first has not been taken. The refusal leaves
    // no mark, and the same key succeeds below once its turn comes.
    EXPECT_EQ(codes->CompareWithBasementKeys("lakelantern"), Status::WrongOrder);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BASEMENTKEY_lakelantern")) << "nothing recorded";
    EXPECT_EQ(codes->CompareWithBasementKeys("mushroom.cap"), Status::GoodCall) << "compared as keys";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BASEMENTKEY_Mushroom Cap"), 1) << "recorded as listed";
    EXPECT_EQ(codes->CompareWithBasementKeys("LakeLantern"), Status::GoodCall);
    // The position counts from 0, so 1 is the second key; the next one to be accepted is
    // snowyridge at 2, typed below.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BASEMENTKEY_LASTID"), 1);
    EXPECT_EQ(codes->CompareWithBasementKeys("lakelantern"), Status::Redeemed);
    EXPECT_EQ(codes->CompareWithBasementKeys("snowdrift"), Status::BadCall);

    Type("snowyridge");
    // A claim would have opened the popup with its checking text, so an empty list shows that none
    // was begun.
    EXPECT_TRUE(replies.popup.empty()) << "a basement key is taken silently, never sent to the service";
}

TEST_F(PromoCodesTest, AClaimIsPaidAsItemsUnlocksAndCarrots) {
    ClaimService::Rewards rewards;
    // One row for each way of being paid: a catalogue name gives that many items, "ricardo" sets a
    // flag and pays its amount as carrots, and "carrots" pays carrots alone. The last has no
    // message, so the game's own text has to fill in.
    rewards.codes = {
        {"kiteday", "Pilco", "Two kites for a windy day!", {{"Paper Kite", 2}}, 200, std::nullopt},
        {"dancefloor", "Pilco", "New moves!", {{"ricardo", 50}}, 200, std::nullopt},
        {"carrotparty", "Pilco", "", {{"carrots", 500}}, 200, std::nullopt},
    };
    std::string error;
    auto service = ClaimService::Start(rewards, 0, &error);
    ASSERT_TRUE(service) << error;
    ::setenv("PILCO_CLAIM_HOST", service->host().c_str(), 1);

    // Item 5 is the Paper Kite. Both amounts are taken before the first claim, and the later
    // totals build on them.
    const int carrots = S().carrots, kites = Owned(5);
    Type("kiteday");
    EXPECT_EQ(Owned(5), kites + 2);
    EXPECT_EQ(S().carrots, carrots) << "an item reward pays no carrots";
    EXPECT_EQ(replies.popup.front(), UIString("PROMO_CHECKING"));
    EXPECT_EQ(replies.Last(), "Two kites for a windy day!");
    EXPECT_EQ(replies.ended, 1);

    Type("dancefloor");
    EXPECT_TRUE(SaveManager::SaveSleepExists("ricardo"));
    EXPECT_EQ(S().carrots, carrots + 50);
    Type("carrot party");
    EXPECT_EQ(replies.Last(), "(=u.u=)") << "a code with a space is never sent";
    Type("carrotparty");
    // 50 from the unlock and 500 from this code.
    EXPECT_EQ(S().carrots, carrots + 550);
    EXPECT_EQ(replies.Last(), UIString("PROMO_REWARD_DONE"));
    Type("carrotparty");
    EXPECT_EQ(S().carrots, carrots + 550) << "paid once";
    // kiteday, dancefloor and carrotparty twice. The repeat reaches the service and pays nothing;
    // the code with a space never arrives.
    EXPECT_EQ(service->claims().size(), 4u);
}

}  // namespace
