/*
 * Checks the save record and its nested types as stored data: the names and order of the fields,
 * the JSON and binary forms, and the small rules the nested records keep about their own values.
 * The first tests write a record out, read it back and compare, with a fixture file standing for a
 * game far along; a refused text must leave its target alone. The later ones call the nested types
 * directly. Those that depend on time install a virtual clock for their own scope, because the
 * constructors stamp the current time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_record.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/time/clock.h"

namespace {

using Save = GameManagerTypes::Save;

// Visitor for Save::Fields that keeps the names and ignores the values. The call operator is a
// template because fields of many types pass through it.
struct NameCollector {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) { names.emplace_back(name); }
};

// Returns an empty string when the file cannot be read, so a caller has to check for that or fail
// at the parsing.
std::string Fixture(const std::string& name) {
    auto text = engine::files::ReadFile(std::string(PILCO_TEST_FIXTURES) + "/persistence/" + name);
    return text ? *text : std::string();
}

}  // namespace

TEST(SaveRecord, ListsEveryFieldOnceInStoredOrder) {
    Save s;
    NameCollector c;
    s.Fields(c);
    // Whole vectors are compared, so a field that is added, dropped, listed twice or moved fails
    // the test. A change to the record's fields has to be repeated here in the same place.
    const std::vector<std::string> expected = {
        "_dailyPrizeNum", "_collectCarrot", "_firstDiaryDate", "_SecondDiaryDate", "_CarrotStartTime",
        "_ShopStartTime", "_GameStartTime", "_activityStartTime", "_AwayTime", "_location", "_currentActivity",
        "_NextActivity", "_itemsbought", "ShopCurrent", "inventory", "carrots", "_diaryNum", "_diaryDate",
        "savedMail", "friendship", "_virginBroke", "_notification", "_volumn", "_sfx", "_happiness", "_hunger",
        "_travelStartTime", "_travelTime", "savedSleep", "reviewed", "helpViewed", "inventoryItems",
        "gachaCollected", "language", "fertiliser", "fishVirginity", "tutorialProgress", "shopSaveStates",
        "diarySaves", "lastDiaryPage", "carrotFertilised", "trainstationOpened", "dayToReview", "carrotTime",
        "carrotStartOA", "gameStartOA", "activityStartOA", "awayTimeOA", "travelTimeOA", "cloudDisabled",
        "travelLocation", "fishSave", "charSave", "dlcLastCheckOA", "recyclables", "nonfriendablesMet",
        "nonfriendableData", "lastCloudSaveOA", "maxExploration", "currExploration", "stats", "deaths",
        "fishingLuckOA"};
    EXPECT_EQ(c.names, expected);
}

TEST(SaveRecord, AFreshRecordIsZeroWithNoDiaryPageShown) {
    // Every list absent, every date-time left out, enumerations as integers, no white space.
    EXPECT_EQ(engine::ToJson(Save{}),
              "{\"_dailyPrizeNum\":0,\"_collectCarrot\":false,\"_location\":0,\"_currentActivity\":0,"
              "\"_NextActivity\":0,\"carrots\":0,\"_notification\":false,\"_volumn\":0,\"_sfx\":0,"
              "\"_happiness\":0,\"_hunger\":0,\"_travelTime\":0,\"reviewed\":false,\"helpViewed\":false,"
              "\"language\":0,\"fertiliser\":0,\"tutorialProgress\":0,\"lastDiaryPage\":-1,"
              "\"carrotFertilised\":0,\"trainstationOpened\":false,\"dayToReview\":0,\"carrotTime\":0,"
              "\"carrotStartOA\":0,\"gameStartOA\":0,\"activityStartOA\":0,\"awayTimeOA\":0,"
              "\"travelTimeOA\":0,\"cloudDisabled\":false,\"travelLocation\":0,\"dlcLastCheckOA\":0,"
              "\"recyclables\":0,\"lastCloudSaveOA\":0,\"maxExploration\":0,\"currExploration\":0,"
              "\"deaths\":0,\"fishingLuckOA\":0}");
    EXPECT_TRUE(Save{}._CarrotStartTime.IsUnset());
}

TEST(SaveRecord, FixtureRecordReadsAndWritesBackUnchanged) {
    const std::string text = Fixture("late_game.json");
    ASSERT_FALSE(text.empty());
    Save s;
    std::string error;
    ASSERT_TRUE(engine::FromJson(text, s, &error)) << error;
    EXPECT_EQ(s._location, GameManagerTypes::Location::Hareshima);
    EXPECT_EQ(s.travelLocation, GameManagerTypes::Location::Blimp);
    EXPECT_EQ(s.language, GameManagerTypes::Language::CUSTOM);
    ASSERT_TRUE(s._virginBroke.has_value());
    EXPECT_EQ(*s._virginBroke, (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(s.charSave.has_value());
    EXPECT_EQ(s.charSave->at(0).conditions->at(0).conditionName, "MOCA_BIRTHDAY");
    EXPECT_EQ(s.shopSaveStates->at(0).itemBought, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.diarySaves->size(), 4u);
    EXPECT_FALSE(s.gachaCollected.has_value()) << "absent stays absent";
    EXPECT_TRUE(s.nonfriendablesMet.has_value() && s.nonfriendablesMet->empty()) << "empty stays empty";
    // This day number is 22 December 2026 at 9:45, since 0.40625 of a day is 9.75 hours. The
    // fraction is 13/32, which binary floating point holds exactly, so equality can be asked for.
    EXPECT_DOUBLE_EQ(s.fishingLuckOA, 46378.40625);
    // Compares text with text, so order, number format and absent fields must all survive the
    // round trip. Newlines at the end of the file are cut off first, as ToJson writes none.
    EXPECT_EQ(engine::ToJson(s), text.substr(0, text.find_last_not_of("\n") + 1));
}

TEST(SaveRecord, BinaryFormKeepsEveryFieldToTheTick) {
    Save s;
    ASSERT_TRUE(engine::FromJson(Fixture("late_game.json"), s));
    // Odd ticks at the top level and in nested lists would be lost if the binary form went through
    // rounded day numbers, as a single tick is far finer than those can tell apart.
    s._CarrotStartTime = engine::DateTime::FromYMD(2026, 12, 22, 10, 0, 0).AddTicks(1);
    s._ShopStartTime = engine::DateTime::FromYMD(2026, 1, 1).AddTicks(9999);
    s.diarySaves->at(1).dateAchieved = engine::DateTime::FromYMD(2026, 7, 14, 21, 15, 33);
    s.savedSleep->at(0).timeDone = engine::DateTime(123456789);
    Save back;
    ASSERT_TRUE(engine::FromBinary(engine::ToBinary(s), back));
    EXPECT_TRUE(engine::RecordEqual(s, back));
    EXPECT_EQ(back._CarrotStartTime, s._CarrotStartTime);
    EXPECT_EQ(back.savedSleep->at(0).timeDone, engine::DateTime(123456789));
    // Shows that the comparison can fail at all; without this, a RecordEqual that ignored the
    // fields would pass the check above.
    back.carrots += 1;
    EXPECT_FALSE(engine::RecordEqual(s, back));
}

TEST(SaveRecord, WrongTypedFieldsRefuseTheWholeText) {
    // Nothing is converted to fit: a number in quotes is not a number, 1 and 0 are not booleans,
    // an object is not a list, and 1.5 is not an enumeration value. Two of the rows hide the wrong
    // type inside a nested record.
    const char* bad[] = {"{\"carrots\":\"500\"}", "{\"_virginBroke\":[1,0]}", "{\"diarySaves\":{}}",
                         "{\"savedSleep\":[{\"name\":3}]}", "{\"shopSaveStates\":[{\"itemBought\":[\"no\"]}]}",
                         "{\"_location\":1.5}"};
    for (const char* text : bad) {
        Save s;
        // A marker value. It has to survive the failed read, so a caller can go on using its
        // record after an error.
        s.carrots = 9;
        EXPECT_FALSE(engine::FromJson(text, s)) << text;
        EXPECT_EQ(s.carrots, 9);
    }
}

TEST(SaveRecord, NestedRecordsKeepTheirTwinsInStep) {
    engine::VirtualClock clock(engine::DateTime::FromYMD(2026, 12, 22, 9, 0, 0));
    // Declared after the clock and so destroyed before it, which keeps the current clock from
    // outliving the object it points to.
    engine::ScopedClock scoped(clock);

    GameManagerTypes::SleepSave flag("wallpaper");
    EXPECT_EQ(flag.timeDone, clock.Now());
    EXPECT_EQ(flag.timedoneOA, clock.Now().ToOADateFloat());
    const auto later = clock.Now().AddMinutes(90);
    // Moves the date away from the one stamped by the constructor, so the twin must be written
    // again by SetTimeDone to match.
    flag.SetTimeDone(later);
    EXPECT_EQ(flag.timedoneOA, later.ToOADateFloat());
    // Whole minutes, rounded towards minus infinity: 119 seconds give 1, and half a minute before
    // the flag was set gives -1, where cutting off the fraction would give 0.
    EXPECT_EQ(flag.SleepDuration(later.AddSeconds(119)), 1);
    EXPECT_EQ(flag.SleepDuration(later.AddSeconds(-30)), -1) << "rounded down, also ahead";

    GameManagerTypes::NonfriendableData stranger("Kumo");
    EXPECT_EQ(stranger.lastTalk(), clock.Now());

    GameManagerTypes::ShopSave shop;
    shop.SetLastRolled(clock.Now());
    EXPECT_EQ(shop.lastRolled(), clock.Now());
}

TEST(SaveRecord, ConditionsExpireAfterTheirDays) {
    engine::VirtualClock clock(engine::DateTime::FromYMD(2026, 12, 22, 9, 0, 0));
    engine::ScopedClock scoped(clock);
    // The second argument is the life in days, and 0 means that the condition does not expire.
    GameManagerTypes::CharactersTypes::Condition daily("CHI_GIFT", 1), forever("MET", 0);
    clock.Advance(23 * 3600);
    EXPECT_TRUE(daily.IsValid());
    // Exactly 24 hours after the start the one-day condition is already over, so the end of the
    // period is excluded. Renew then starts it again from the present time.
    clock.Advance(3600);
    EXPECT_FALSE(daily.IsValid());
    EXPECT_TRUE(forever.IsValid());
    daily.Renew();
    EXPECT_TRUE(daily.IsValid());
}

TEST(SaveRecord, InventorySlotsNeverKeepACountWithoutAName) {
    using Slot = GameManagerTypes::InventoryItem;
    Slot a("Fishing Rod", 1), b(true);
    b.quantity = 4;  // left over by hand
    // Empty() does more than answer: asked about a slot without a name, it also brings the
    // left-over count to 0. The count is therefore read after this call.
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.quantity, 0);

    // Swapping with an empty slot moves the item whole, name and count together, and leaves
    // nothing behind in the first.
    a.Swap(b);
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(b.name, "Fishing Rod");
    EXPECT_EQ(b.quantity, 1);

    Slot c("Carrot Cake", 3);
    // Copying from an empty slot must replace the count as well; otherwise c would keep its 3 with
    // no name to go with it.
    c.Copy(a);
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(c.quantity, 0);
    c.Copy(b);
    EXPECT_EQ(c.name, "Fishing Rod");
    // Passing false changes nothing: it neither clears the slot nor makes an item. Passing true is
    // what empties it.
    c.SetEmpty(false);
    EXPECT_EQ(c.name, "Fishing Rod");
    c.SetEmpty(true);
    EXPECT_TRUE(c.Empty());
}
