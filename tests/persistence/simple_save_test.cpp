// The transfer code: letters, hexadecimal names, the shortened JSON, the checks that tell every
// kind of bad paste apart, and the fresh record a good code builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/io/json.h"
#include "items/pilco_item_data.h"
#include "persistence/simple_save.h"
#include "tests/items/item_test_support.h"

namespace {

using Save = GameManagerTypes::Save;
using Problem = SimpleSave::Problem;

// Codes are made and judged against this fixed moment, so their expiry does not depend on the
// computer's clock.
const engine::DateTime kNow = engine::DateTime::FromYMD(2026, 12, 22, 10, 0);

// Lowers ASCII letters only. The case of the letters in a code is random, so two records with the
// same content may match only after folding; bytes of other characters stay as they are.
std::string Folded(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

// Needs the catalogue but no store: SimpleSave gets the time, the limits and the device's settings
// as arguments.
class SimpleSaveTest : public ::testing::Test {
protected:
    void SetUp() override { PilcoItemData::SetInstance(itemtest::ShippedCatalogue()); }
    void TearDown() override { PilcoItemData::SetInstance(nullptr); }

    // What a decoder accepts besides well-formed text. The item count comes from the installed
    // catalogue, so call this only after SetUp.
    static SimpleSave::Limits Limits() {
        SimpleSave::Limits l;
        l.itemCount = PilcoItemData::Instance()->Count();
        // Has to include the three friends in Game(), or its good codes would be refused for a
        // stranger.
        l.characterNames = {"Ruzi", "Dodu", "Chi", "Gâteau"};
        return l;
    }

    // A game some weeks in: real catalogue items with an empty slot between them, friends
    // (one name beyond ASCII), toys, results, deaths.
    static Save Game() {
        Save s;
        s.tutorialProgress = 5;
        s.carrots = 48210;
        s.recyclables = 105;
        s.deaths = 3;
        s.diarySaves.emplace();
        for (int i = 0; i < 4; ++i) {
            GameManagerTypes::DiarySave d;
            // Gives 0, 10, 20 and 30, so zero is among the numbers that have to travel.
            d.diaryNumber = 10 * i;
            // Not zero on purpose: the code does not carry this field, and the rebuilt record has
            // to show 0.
            d.activityNumber = 40 + i;
            // Three hours after 10:00 gives 13:00 on each day. The time of day is there to be
            // lost, since a code brings back midnight.
            d.dateAchieved = kNow.AddDays(-20 + i).AddHours(3);
            d.dateAchievedOA = d.dateAchieved.ToOADateFloat();
            s.diarySaves->push_back(d);
        }
        s.inventoryItems = std::vector<GameManagerTypes::InventoryItem>{
            {"Ocean Hunter", 1}, {}, {"Paper Kite", 12}, {"Aurora Snow Globe", 2}};
        s.charSave.emplace();
        // The levels cover both ends of the range, 0 and 100, and a value between them.
        for (auto [name, level] : {std::pair<const char*, int>{"Ruzi", 100}, {"Dodu", 0}, {"Gâteau", 57}}) {
            GameManagerTypes::CharactersTypes::CharacterSave c;
            c.name = name;
            c.friendshipLevel = level;
            // Set so that its loss can be seen: only the name and the level go into a code.
            c.virginBroke = true;
            s.charSave->push_back(c);
        }
        s.gachaCollected = std::vector<int>{0, 4, 19};
        s.stats = std::vector<int>{5, 1, 1, 1, 1, 1, 1, 20};
        // Unlike the settings the round-trip test passes as the device's own, so the result tells
        // which of the two was used.
        s._volumn = 0.3f;
        s.language = GameManagerTypes::Language::JPN;
        return s;
    }

    // A record that cannot be encoded marks the test as failed and gives an empty text, so the
    // caller still runs on.
    static std::string Code(const Save& s, engine::DateTime at = kNow) {
        auto code = SimpleSave(s, at).Encrypt();
        EXPECT_TRUE(code);
        return code.value_or("");
    }
    // A code for a compact record written by hand (values no game would write, a newer version),
    // with a good checksum: what only a forger or a newer game makes.
    static std::string Forged(const std::function<void(SimpleSave&)>& change) {
        // The change is made to the compact record before Encrypt(), so the checksum covers the
        // changed value. A refusal by Encrypt() gives an empty text, which a case would then
        // report as Problem::Empty.
        SimpleSave s(Game(), kNow);
        change(s);
        return s.Encrypt().value_or("");
    }
};

TEST_F(SimpleSaveTest, NumbersAreLettersInEitherCase) {
    // Zero still needs a letter of its own, because an empty text is not a number.
    EXPECT_EQ(SimpleSave::EncryptNum(0)->size(), 1u);
    std::set<std::string> spellings;
    // One letter for each digit of 105 gives eight ways to mix the case. If both cases are equally
    // likely, 64 equal spellings have a chance of one in 8 to the power 63.
    for (int i = 0; i < 64; ++i) {
        const auto letters = SimpleSave::EncryptNum(105);
        ASSERT_TRUE(letters);
        EXPECT_EQ(letters->size(), 3u);
        EXPECT_EQ(SimpleSave::DecryptNum(*letters), 105);
        spellings.insert(*letters);
    }
    EXPECT_GT(spellings.size(), 1u) << "the case of each letter varies";

    // One digit, the step to two digits, and the largest 32-bit int.
    for (int n : {1, 9, 10, 2147483647})
        EXPECT_EQ(SimpleSave::DecryptNum(*SimpleSave::EncryptNum(n)), n) << n;
    EXPECT_FALSE(SimpleSave::EncryptNum(-1)) << "negative numbers have no letters";
    for (const char* bad : {"", "A", "H1", "KK K", "XXXXXXXXXXX"})  // no letters, a foreign letter, a digit, a space, past int
        EXPECT_FALSE(SimpleSave::DecryptNum(bad)) << '"' << bad << '"';
}

TEST_F(SimpleSaveTest, NamesAreTheHexadecimalOfTheirBytes) {
    // The hexadecimal of "Ruzi" is 52 75 7A 69 (the 4D6F7269 sometimes quoted for it spells "Mori").
    EXPECT_EQ(SimpleSave::EncryptToHexa("Ruzi"), "52757A69");
    EXPECT_EQ(SimpleSave::DecryptToString("52757A69"), "Ruzi");
    EXPECT_EQ(SimpleSave::DecryptToString("52757a69"), "Ruzi") << "either case";
    // The conversion works on UTF-8 bytes, not characters: the â in Gâteau is the two bytes C3 A2.
    // C3 alone, among the refused texts below, is half a character.
    for (const char* name : {"Gâteau", "ルジ", "Chi 🥕", "\x01"})
        EXPECT_EQ(SimpleSave::DecryptToString(SimpleSave::EncryptToHexa(name)), name) << name;
    // Empty, odd length, not hexadecimal, bytes that are not UTF-8, a NUL.
    for (const char* bad : {"", "527", "5G", "C3", "FF", "00"})
        EXPECT_FALSE(SimpleSave::DecryptToString(bad)) << bad;
}

TEST_F(SimpleSaveTest, ShortenedPunctuationNeverMeetsTheRecordsOwnCharacters) {
    const auto& table = SimpleSave::Substitutions();
    ASSERT_EQ(table.size(), 10u);
    std::set<char> replacements;
    for (std::size_t i = 0; i < table.size(); ++i) {
        replacements.insert(table[i].replacement);
        // Runs are replaced in table order, so a longer one has to come first. If a lone quote
        // stood before a run that contains quotes, it would break that run up and the longer entry
        // would never match.
        for (std::size_t k = i + 1; k < table.size(); ++k)
            EXPECT_EQ(table[k].run.find(table[i].run), std::string_view::npos)
                << "a run comes before every shorter run inside it";
    }
    // No two runs share a replacement, otherwise the way back would not know which of them to
    // restore.
    EXPECT_EQ(replacements.size(), table.size());
    const std::string json = SimpleSave(Game(), kNow).Json();
    // A replacement character already present in the record would be turned into punctuation when
    // the code is read.
    for (char ch : replacements) EXPECT_EQ(json.find(ch), std::string::npos) << ch;
    const std::string code = Code(Game());
    EXPECT_EQ(code.find_first_of("\"[]{:,"), std::string::npos) << code;
    // The one brace left also marks where the record ends and the checksum starts.
    EXPECT_EQ(std::count(code.begin(), code.end(), '}'), 1) << "only the brace that closes the record";
}

TEST_F(SimpleSaveTest, AGoodCodeBuildsTheSameProgressInAFreshGame) {
    const Save game = Game();
    // Kept as an object and not only as a code, so its JSON can be compared with the decoded one.
    const SimpleSave compact(game, kNow);
    const std::string code = compact.Encrypt().value_or("");
    const auto decoded = SimpleSave::Decrypt(code, Limits(), kNow.AddMinutes(4));
    ASSERT_TRUE(decoded.ok()) << TransferProblemText(decoded.problem) << " " << decoded.detail << "\n" << code;
    EXPECT_EQ(Folded(decoded.code->Json()), Folded(compact.Json())) << "the same record, letter case aside";

    // Stands for the record already on the device, from which GetSave() takes volume, sound and
    // language.
    Save settings;
    settings._volumn = 0.8f;
    settings._sfx = 0.4f;
    settings.language = GameManagerTypes::Language::FR;
    const auto later = kNow.AddMinutes(4);
    // Builds a whole new record: progress from the code, settings from the device, and the start
    // of the current activity from `later`.
    const Save s = decoded.code->GetSave(later, &settings);
    EXPECT_EQ(s.carrots, 48210);
    EXPECT_EQ(s.recyclables, 105);
    EXPECT_EQ(s.deaths, 3);
    ASSERT_TRUE(s.diarySaves);
    ASSERT_EQ(s.diarySaves->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& d = (*s.diarySaves)[i];
        EXPECT_EQ(d.diaryNumber, (*game.diarySaves)[i].diaryNumber);
        // Entry 0 was earned at 13:00 twenty days earlier and comes back as 00:00 of the same day.
        EXPECT_EQ(d.dateAchieved, (*game.diarySaves)[i].dateAchieved.Date()) << "the day it was earned, from midnight";
        // The twin follows the shortened date, not the original time with its hours.
        EXPECT_EQ(d.dateAchievedOA, static_cast<float>(d.dateAchieved.ToOADate()));
        EXPECT_TRUE(d.triggered);
        EXPECT_EQ(d.activityNumber, 0);
    }
    ASSERT_TRUE(s.inventoryItems);
    ASSERT_EQ(s.inventoryItems->size(), 4u) << "slot order, the empty one included";
    EXPECT_EQ((*s.inventoryItems)[0].name, "Ocean Hunter");
    // An empty slot comes back as a nameless item with quantity 0, which keeps Paper Kite at index
    // 2.
    EXPECT_TRUE((*s.inventoryItems)[1].name.empty());
    EXPECT_EQ((*s.inventoryItems)[1].quantity, 0);
    EXPECT_EQ((*s.inventoryItems)[2].quantity, 12);
    EXPECT_EQ((*s.inventoryItems)[3].name, "Aurora Snow Globe");
    ASSERT_TRUE(s.charSave);
    ASSERT_EQ(s.charSave->size(), 3u);
    EXPECT_EQ((*s.charSave)[0].name, "Ruzi");
    EXPECT_EQ((*s.charSave)[0].friendshipLevel, 100);
    EXPECT_EQ((*s.charSave)[2].name, "Gâteau");
    EXPECT_EQ((*s.charSave)[2].friendshipLevel, 57);
    EXPECT_FALSE((*s.charSave)[0].virginBroke) << "only the level travels";
    EXPECT_EQ(s.gachaCollected, game.gachaCollected);
    EXPECT_EQ(s.stats, game.stats);
    EXPECT_EQ(s.tutorialProgress, 5);
    EXPECT_TRUE(s.reviewed);
    EXPECT_TRUE(s.helpViewed);
    EXPECT_EQ(s._activityStartTime, later);
    EXPECT_EQ(s.activityStartOA, later.ToOADateFloat()) << "dates keep their twins";
    EXPECT_EQ(s._volumn, 0.8f) << "the device keeps its own settings";
    EXPECT_EQ(s.language, GameManagerTypes::Language::FR);
    EXPECT_FALSE(s.shopSaveStates) << "what the code does not carry starts afresh";
    EXPECT_FALSE(s.savedSleep);
}

TEST_F(SimpleSaveTest, AnEmptyGameComesBackWithEmptyListsAndEachCodeDiffers) {
    // A default record, whose optional lists are not set. The code brings them back set but empty,
    // so a reader of the rebuilt record need not test for them.
    Save empty;
    const std::string first = Code(empty), second = Code(empty);
    // An empty game has few letters to change the case of: two codes may come out alike by
    // chance, eight alike would mean the case is not random at all.
    std::set<std::string> codes{first, second};
    for (int i = 0; i < 6; ++i) codes.insert(Code(empty));
    EXPECT_GT(codes.size(), 1u) << "letter case is random";
    for (const auto& code : {first, second}) {
        const auto decoded = SimpleSave::Decrypt(code, Limits(), kNow);
        ASSERT_TRUE(decoded.ok()) << code;
        // Without device settings a null pointer is passed; the progress is built all the same.
        const Save s = decoded.code->GetSave(kNow, nullptr);
        // Checked with ASSERT because the lines below dereference the lists.
        ASSERT_TRUE(s.diarySaves && s.inventoryItems && s.charSave && s.gachaCollected && s.stats);
        EXPECT_TRUE(s.diarySaves->empty());
        EXPECT_TRUE(s.inventoryItems->empty());
        EXPECT_TRUE(s.gachaCollected->empty());
    }
    // Compared without Folded(): both codes went through Decrypt(), and differences of case
    // between them have to be gone by then.
    EXPECT_EQ(SimpleSave::Decrypt(first, Limits(), kNow).code->Json(), SimpleSave::Decrypt(second, Limits(), kNow).code->Json());
}

TEST_F(SimpleSaveTest, ACodeIsGoodForFiveMinutesAtLeastAndNotForAQuarterHourMore) {
    // Made at every minute of an hour, so that each way the stamp can round is met.
    for (int minute = 0; minute < 60; ++minute) {
        // The 17 seconds keep the moment off a whole minute, so that the rounding of the stamp has
        // something to round.
        const auto made = kNow.AddMinutes(minute).AddSeconds(17);
        const std::string code = Code(Game(), made);
        EXPECT_TRUE(SimpleSave::Decrypt(code, Limits(), made).ok()) << "at once, made at minute " << minute;
        EXPECT_TRUE(SimpleSave::Decrypt(code, Limits(), made.AddMinutes(5)).ok()) << "made at minute " << minute;
        // Good at 5 minutes and expired at 26 are the two fixed points. Between them the answer
        // depends on how the stamp was rounded, so nothing is asked there.
        EXPECT_EQ(SimpleSave::Decrypt(code, Limits(), made.AddMinutes(26)).problem, Problem::Expired)
            << "made at minute " << minute;
    }
}

TEST_F(SimpleSaveTest, EveryKindOfBadPasteIsRefusedWithItsReason) {
    const std::string good = Code(Game());
    // The checksum follows this brace, so cutting just after it leaves a whole record with nothing
    // to check it by.
    const std::size_t closing = good.find('}');
    std::string changedLetter = good;
    char& middle = changedLetter[good.size() / 2];
    // Case does not count in a code, so k and K are the same letter and both become M. Any other
    // character becomes K, so the content is sure to differ.
    middle = middle == 'K' || middle == 'k' ? 'M' : 'K';
    std::string missing = good;
    missing.erase(good.size() / 3, 1);
    struct Case {
        const char* what;
        std::string code;
        Problem problem;
    };
    // The expected reasons also fix how far each text gets. Two characters are too few to be known
    // as a code, while four already count as one cut short. Forged records carry a good checksum,
    // so they have to be refused for their version or their values, not as altered.
    const std::vector<Case> cases = {
        {"nothing", "", Problem::Empty},
        {"white space", " \n\t", Problem::Empty},
        {"a word", "hello", Problem::NotACode},
        {"the JSON itself", SimpleSave(Game(), kNow).Json(), Problem::NotACode},
        {"a code's first letters", good.substr(0, 2), Problem::NotACode},
        {"cut in the version", good.substr(0, 4), Problem::Truncated},
        {"cut in the middle", good.substr(0, good.size() / 2), Problem::Truncated},
        {"cut before the checksum", good.substr(0, closing + 1), Problem::Truncated},
        {"cut in the checksum", good.substr(0, good.size() - 3), Problem::Truncated},
        {"a letter changed", changedLetter, Problem::Altered},
        {"a character missing", missing, Problem::Altered},
        {"words after it", good + " thanks!", Problem::Altered},
        {"a newer game's", Forged([](SimpleSave& s) { s.v = "M"; }), Problem::NewerVersion},
        {"an item past the catalogue", Forged([](SimpleSave& s) { s.o[0].i = "XXX"; }), Problem::Impossible},
        {"a negative carrot count", Forged([](SimpleSave& s) { s.c = "-K"; }), Problem::Impossible},
        {"carrots past any count", Forged([](SimpleSave& s) { s.c = "XXXXXXXXXXXX"; }), Problem::Impossible},
        {"friendship past 100", Forged([](SimpleSave& s) { s.f[0].f = "KHK"; }), Problem::Impossible},
        {"a stranger", Forged([](SimpleSave& s) { s.f[0].n = SimpleSave::EncryptToHexa("Nobody"); }),
         Problem::Impossible},
        {"a name that is not text", Forged([](SimpleSave& s) { s.f[0].n = "FFFE"; }), Problem::Impossible},
        {"an empty number", Forged([](SimpleSave& s) { s.r = ""; }), Problem::Unreadable},
        {"an expired one", Code(Game(), kNow.AddHours(-1)), Problem::Expired},
    };
    for (const auto& c : cases) {
        const auto decoded = SimpleSave::Decrypt(c.code, Limits(), kNow);
        EXPECT_EQ(decoded.problem, c.problem) << c.what << ": " << TransferProblemText(decoded.problem) << " ("
                                              << decoded.detail << ")\n" << c.code;
        // A refusal carries a reason but no record, so a caller cannot go on with a half-read
        // game.
        EXPECT_FALSE(decoded.code) << c.what << ": nothing is built";
    }

    // What chat programs do to a code that is still good: break its lines, change letter case.
    std::string wrapped;
    // The break goes in before every fortieth character: the first line has 39 characters and the
    // later full ones 40.
    for (std::size_t i = 0; i < good.size(); ++i) wrapped += (i % 40 == 39 ? "\n" : "") + std::string(1, good[i]);
    // Capitals throughout, in the numbers as well as the names; the checksum has to hold whatever
    // the case.
    std::string recased = good;
    for (char& ch : recased)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    for (const auto& code : {wrapped, "  " + recased + "\n"}) {
        const auto decoded = SimpleSave::Decrypt(code, Limits(), kNow);
        EXPECT_TRUE(decoded.ok()) << TransferProblemText(decoded.problem) << " (" << decoded.detail << ")\n" << code;
    }
}

TEST_F(SimpleSaveTest, ARecordWithANegativeValueHasNoCode) {
    Save s = Game();
    s.recyclables = -2;
    // The constructor accepts the record; it is Encrypt() that refuses, and EncodeProblem() names
    // the field at fault.
    const SimpleSave compact(s, kNow);
    EXPECT_FALSE(compact.Encrypt());
    EXPECT_NE(compact.EncodeProblem().find("recyclables"), std::string::npos) << compact.EncodeProblem();
}

}  // namespace
