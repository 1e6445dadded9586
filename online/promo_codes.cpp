/*
 * Carries out a typed code against the running game. CheckPromocode tries built-in codes and
 * configured gifts, hands input of several words to Command, then tries the basement keys, and
 * sends what is left to the claim service through CheckingPromo. Answers leave through
 * PromoReplies, so the matching does not depend on a screen. Sweeps and claims are routines on the
 * host component, and while one runs busy_ makes CheckPromocode ignore input. A claim's result
 * returns through two events, connected only for its duration, that lead to AddReward or
 * FailedReward. Gifts and basement keys are marked as used in player preferences.
 */
#include "online/promo_codes.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "items/inventory.h"
#include "items/pilco_item_data.h"
#include "online/online_settings.h"
#include "ui/ui_text.h"
#include "persistence/save_manager.h"
#include "persistence/simple_save.h"

namespace {

using Save = GameManagerTypes::Save;

constexpr const char* kBasementPrefix = "BASEMENTKEY_";
// Shares the prefix of the per-key flags, so no basement key may be spelled LASTID: its flag and
// this index would overwrite each other.
constexpr const char* kBasementLast = "BASEMENTKEY_LASTID";
// A reply the service writes is shown as it comes, up to this much.
constexpr std::size_t kLongestReply = 300;

std::vector<std::string> Words(const std::string& code) {
    // Split at every space, empty pieces kept: a code with a space in it is always words.
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t at; (at = code.find(' ', from)) != std::string::npos; from = at + 1)
        words.push_back(code.substr(from, at - from));
    // The last piece is added after the loop, so text without a space gives one word, and "bHive "
    // gives two, the second empty. Command tests its arguments for emptiness for that reason.
    words.push_back(code.substr(from));
    return words;
}

// A whole number, sign allowed, that fits an int.
std::optional<long long> WholeNumber(const std::string& text) {
    // Eleven characters are enough for the longest int, -2147483648, and keep the sum far from
    // overflowing a long long. Values such as 99999999999 pass here and are refused by the range
    // test after the loop.
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits to read.
    if (i == text.size()) return std::nullopt;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    n = text[0] == '-' ? -n : n;
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return n;
}

// The item an argument names: a catalogue number, else a name (slug keys match, so "PaperKite"
// finds "Paper Kite"). Nothing for item 0, numbers outside the catalogue and unknown names.
struct NamedItem {
    int num = 0;
    std::string name;  // the catalogue's for a number, else the argument
};
// A number is tried before a name, so an argument that reads as a whole number is never looked up
// as a name. On failure the result is empty and problem holds the text for the player; on success
// problem is left as it was.
std::optional<NamedItem> FindItem(const std::string& argument, std::string& problem) {
    PilcoItemData& items = *PilcoItemData::Instance();
    if (auto n = WholeNumber(argument)) {
        // Valid numbers run from 1 to Count() - 1: with a count of 5, 1 to 4 are accepted.
        if (*n < 1 || *n >= items.Count()) {
            problem = "There is no item number " + argument + " (1 to " + std::to_string(items.Count() - 1) + ")";
            return std::nullopt;
        }
        return NamedItem{static_cast<int>(*n), items.At(static_cast<int>(*n))->name.EN};
    }
    const int num = items.GetItemNum(argument);
    if (num <= 0) {
        problem = "No item is called \"" + argument + "\"";
        return std::nullopt;
    }
    return NamedItem{num, argument};
}

// The cast to unsigned char matters where char is signed: the bytes of UTF-8 letters, 0x80 and up,
// would otherwise compare as negative and be removed. Newlines stay, tabs and carriage returns go.
// The ellipsis is added on top of the 300 bytes kept.
std::string Shown(std::string text) {
    // What a server wrote goes on screen as text only: no control characters, a sane length.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; });
    if (text.size() > kLongestReply) text = text.substr(0, kLongestReply) + "…";
    return text;
}

// Keeps two decimals, so 1.5 hours reads 1.50.
std::string FormatHours(double hours) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", hours);
    return buf;
}

// The pointer is borrowed from SaveManager and can be null; CheckPromocode tests it before using
// it.
Save* Record() { return SaveManager::save.get(); }

}  // namespace

// Built on the first call and shared afterwards. The list is written by hand, so a code added to
// CheckPromocode or Command has to be added here as well.
const std::vector<std::string>& PromoCodes::OwnCodes() {
    static const std::vector<std::string> codes = {
        "frostlantern", "quietpond", "mossyhills", "dropLeaf", "thorns", "northernlight", "everypebbleonthebeachsun",
        "lostclock", "voyager", "mintcrane", "echoes", kRecordCode, kPrivacyCode, "openthegarden", "cloudnine",
        "fernBridge", "stargazingowl", "riverstones", "sweepdust", "paintedpebbles", "lightkeeper", "zpLamp", "bHive",
        "xkDream", "tunebloom", "moonlitmarshland"};
    return codes;
}

PromoCodes::PromoCodes(PromoReplies& replies, engine::Component& host) : replies_(replies), host_(&host) {}

// The handlers capture this, so one left connected would be called on a destroyed object. An id of
// -1 means not connected.
PromoCodes::~PromoCodes() {
    if (successConnection_ >= 0) OrvanNetPromo::SuccesfullPromoEvent.Disconnect(successConnection_);
    if (failureConnection_ >= 0) OrvanNetPromo::FailedPromoEvent.Disconnect(failureConnection_);
}

// Ending the popup straight after opening it leaves the text up for the time the popup takes to
// close, so a finished command needs no later call.
void PromoCodes::Popup(const std::string& text) {
    replies_.OpenLoading(text);
    replies_.EndLoading();
}

// More than a query: when the key was taken it also shows the failure popup, so the caller only
// has to return.
bool PromoCodes::HasKey(const std::string& key) {
    if (!engine::PlayerPrefs::HasKey(key)) return false;
    Popup(OrvanNetPromo::kFailed);
    return true;
}

// Codes compared with code must be typed exactly, while those compared with key accept any
// spelling that gives the same slug. The first match ends the call, so the position of a new test
// decides which later ones it hides.
void PromoCodes::CheckPromocode(const std::string& promocode) {
    if (promocode.empty() || busy_) return;
    Save* s = Record();
    GameManager* gm = GameManager::instance;
    if (!s || !gm) {
        // Every code acts on a running game; the tools bring one up first.
        engine::LogWarning("Code \"" + promocode.substr(0, 40) + "\" ignored: no game is running");
        return;
    }
    const std::string& code = promocode;
    const std::string key = DirediDarez::SlugKey(code);
    const std::vector<std::string> words = Words(code);

    if (code == "frostlantern") return replies_.LoadScene("ResetSave");
    if (code == "quietpond") {
        s->diarySaves = std::vector<GameManagerTypes::DiarySave>{};
        gm->DelaySave();
        return Popup("Blank diary issued!");
    }
    if (code == "mossyhills") {
        // Everything goes together: gift and basement key flags, the ages, the ad opt-out and both
        // regional opt-outs. The record in memory is not touched.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        return Popup("Player Prefs removed!");
    }
    if (code == "dropLeaf") {
        // The characters' current state is put into a copy, so the export leaves the live record
        // as it was.
        Save copy = *s;
        copy.charSave = gm->CharacterSaves();
        replies_.ShowDebugField();
        return replies_.AppendDebug(engine::Base64Encode(SimpleSave(copy, GameManager::CurrentTime()).Json()));
    }
    for (const auto& gift : OnlineSettings::Gifts()) {
        if (code != gift.code) continue;
        if (HasKey(code)) return;
        // The flag is saved before the carrots are paid, so an interruption between the two can
        // lose the gift but not pay it twice.
        engine::PlayerPrefs::SetInt(code, 1);
        engine::PlayerPrefs::Save();
        gm->AddCarrots(gift.carrots);
        return Popup(UIString(gift.text));
    }
    if (code == "thorns") {
        s->fertiliser = 3;
        if (FertiliserSystem::instance) FertiliserSystem::instance->UpdateFertiliser();
        gm->DelaySave();
        return Popup("Maximum crap!");
    }
    if (code == "northernlight") {
        if (host_) host_->StartRoutine(GetAllItems());
        return;
    }
    if (code == "everypebbleonthebeachsun") {
        if (host_) host_->StartRoutine(GetAllDiaries());
        return;
    }
    if (code == "lostclock") return gm->SkipActivity();
    if (code == "voyager") {
        // Moves the start back by the whole stay, so the stay is over however recently it began: a
        // 5 hour stay begun 2 hours ago now counts 7 hours. The float form of the time is updated
        // to match, and RunChecks comes last so that it sees both.
        s->_travelStartTime = s->_travelStartTime.AddHours(-s->_travelTime);
        s->travelTimeOA = s->_travelStartTime.ToOADateFloat();
        return gm->RunChecks();
    }
    if (code == "mintcrane") {
        replies_.ShowJumpToActivity();
        return Popup("dev mode activated!");
    }
    if (code == "echoes") {
        gm->TalkedWith();
        return Popup("Lines reloaded!");
    }
    if (code == kRecordCode) return replies_.SetCodeField(engine::ToJson(*s));
    if (code == kPrivacyCode) return replies_.OpenPrivacyPage();
    if (code == "openthegarden") {
        // CCPA::NoticeAccepted tests for 1, so after this the notice counts as not accepted.
        engine::PlayerPrefs::SetInt("privacy", 0);
        engine::PlayerPrefs::Save();
        return Popup("GDPR Enabled");
    }
    if (key == "cloudnine") return replies_.ShowDebugField();
    if (code == "fernBridge") return FernBridge();
    if (key == "stargazingowl") {
        // LocationName can return null, which must not reach the string addition, hence the
        // question mark.
        replies_.AppendDebug(std::string("Currently in: ") + (GameManagerTypes::LocationName(s->_location)
                                                                  ? GameManagerTypes::LocationName(s->_location)
                                                                  : "?"));
        replies_.AppendDebug("Time in location: " +
                             FormatHours((GameManager::CurrentTime() - s->_travelStartTime).TotalHours()));
        return replies_.AppendDebug("Time to stay: " + std::to_string(s->_travelTime));
    }
    if (key == "riverstones") {
        s->_location = GameManagerTypes::Location::MushroomVillage;
        gm->SetActivity(1, true, true);
        for (const char* flag : {"ChiRoadTrip", "MocaRoadTrip", "mocaHareshima", "chiHareshima", "JFUnlocked"})
            SaveManager::RemoveSleep(flag);
        // Both ends are included, so five item numbers are removed. INT_MAX is a count that no
        // int-sized stack exceeds.
        for (int item = 178; item <= 182; ++item) Inventory::RemoveInventoryItem(item, INT_MAX);
        return Popup("taking you home...");
    }
    if (key == "sweepdust") return Inventory::RemoveGarbageItems();
    // Text with a space that gets this far goes no further: it is neither tried as a basement key
    // nor sent to the claim service.
    if (words.size() >= 2) {
        // Not a command of ours either: the player hears that nothing came of it.
        if (!Command(words)) Popup(OrvanNetPromo::kFailed);
        return;
    }
    if (code == "paintedpebbles") {
        std::string line;
        if (s->savedSleep)
            for (const auto& flag : *s->savedSleep) line += flag.name + " ,";
        return replies_.AppendDebug(line);
    }
    if (code == "lightkeeper") return replies_.AppendDebug("DF Path = " + Services().deepForest().Path());

    // Only BadCall, meaning the text is no basement key, goes on to the service. Accepted, already
    // redeemed and out-of-order keys all end here.
    if (CompareWithBasementKeys(code) != BasementKeyStatus::BadCall) return;
    if (host_) host_->StartRoutine(CheckingPromo(code));
}

// Returns whether the verb is known, not whether it succeeded. Bad arguments get their own popup
// and still return true, because false makes the caller show the general failure text. The game
// manager and the record are used unchecked here, so both must exist, as CheckPromocode has made
// sure.
bool PromoCodes::Command(const std::vector<std::string>& words) {
    GameManager& gm = *GameManager::instance;
    const std::string& verb = words[0];
    std::string problem;
    auto answer = [&](const std::string& text) {
        Popup(text);
        return true;
    };
    // The end is exclusive: for "zpLamp Paper Kite", join(1, 3) gives "Paper Kite".
    auto join = [&](std::size_t from, std::size_t to) {
        std::string out;
        for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
        return out;
    };

    if (verb == "zpLamp") {
        if (words.size() < 2 || words[1].empty()) return answer("zpLamp needs an item number or name");
        // All remaining words form the name, as no count follows it.
        auto item = FindItem(join(1, words.size()), problem);
        if (!item) return answer(problem);
        Inventory::RemoveInventoryItem(item->num, 1);
        return answer("Removing " + item->name + " from your inventory!");
    }
    if (verb == "bHive") {
        // The third word is the count, so the item must be a single word, as in "bHive PaperKite
        // 3".
        if (words.size() > 3) return answer("bHive takes an item and a count, no more");
        if (words.size() < 2 || words[1].empty()) return answer("bHive needs an item number or name");
        auto item = FindItem(words[1], problem);
        if (!item) return answer(problem);
        if (words.size() == 2) {
            Inventory::AddInventoryItem(item->num);
            return answer("Adding " + item->name + " to your inventory!");
        }
        const auto count = WholeNumber(words[2]);
        // Tested before the first unit is added, so 0, 1000 or "2x" leaves the inventory
        // unchanged.
        if (!count || *count < 1 || *count > kMostAdded)
            return answer("The count \"" + words[2] + "\" is not a whole number from 1 to " + std::to_string(kMostAdded));
        for (long long i = 0; i < *count; ++i) Inventory::AddInventoryItem(item->num);
        return answer("Adding " + words[2] + " " + item->name + " to your inventory!");
    }
    if (verb == "xkDream") {
        const std::string name = join(1, words.size());
        if (name.empty()) return answer("xkDream needs a flag name or all");
        // The word "all" is taken before flags are looked up, so a flag with that name could not
        // be removed on its own.
        if (name == "all") {
            if (SaveManager::save->savedSleep) SaveManager::save->savedSleep->clear();
        } else if (!SaveManager::SaveSleepExists(name)) {
            return answer("No flag is called \"" + name + "\"");
        } else {
            SaveManager::RemoveSleep(name);
        }
        gm.DelaySave();
        return answer("Removing " + name + " sleep save!");
    }
    if (verb == "tunebloom") {
        if (words.size() != 3 || words[1].empty()) return answer("tunebloom needs a character name and a level");
        auto* character = gm.GetCharacter(words[1]);
        if (!character) return answer(words[1] + " does not exist!");
        const auto level = WholeNumber(words[2]);
        if (!level) return answer("The level \"" + words[2] + "\" is not a whole number");
        // A level out of range is adjusted, not refused: 250 is stored as 100 and -5 as 0. The
        // answer below reads the stored value, so the player sees the adjusted figure.
        character->friendShiplevel = static_cast<int>(std::clamp<long long>(*level, 0, 100));
        gm.DelaySave();
        return answer(words[1] + " friendlevel = " + std::to_string(character->friendShiplevel));
    }
    if (verb == "moonlitmarshland") {
        if (words.size() != 2 || words[1].empty()) return answer("moonlitmarshland needs a character name");
        auto* character = gm.GetCharacter(words[1]);
        if (!character) return answer(words[1] + " does not exist!");
        if (character->conditions.empty()) return answer(words[1] + " has no conditions!");
        replies_.ShowDebugField();
        for (std::size_t i = 0; i < character->conditions.size(); ++i)
            replies_.AppendDebug(words[1] + "Conditions:" + std::to_string(i + 1) + " ." +
                                 character->conditions[i].conditionName + "\n");
        // The lines in the debug field are the answer, so no popup is opened.
        return true;
    }
    return false;
}

// Checks each place a save can be, the binary file, the preferences and the cloud, and then prints
// the record in memory, so the report shows both what is stored and what is being played.
void PromoCodes::FernBridge() {
    auto line = [&](const char* text, bool when) {
        if (when) replies_.AppendDebug(text);
    };
    line("Local binary save exists!", engine::files::Exists(SaveManager::BinaryPath()));
    line("Playerprefs save exists!", engine::PlayerPrefs::HasKey("save"));
    // A desktop has no platform game services to sign in to: those two lines never show here.
    engine::CloudStore* cloud = SaveManager::CloudStore();
    // A store that is absent and one that is not ready get the same first line; the status after
    // it tells how far the attempt came.
    if (!cloud || !cloud->IsInitialised()) {
        replies_.AppendDebug("Cloud save not initialized!");
        switch (SaveManager::cloudStatus) {
            case SaveManager::CloudStatus::NONE: replies_.AppendDebug("Cloud save initialize never tried..."); break;
            case SaveManager::CloudStatus::PENDING: replies_.AppendDebug("Cloud save initialize pending..."); break;
            case SaveManager::CloudStatus::INITIALISED: replies_.AppendDebug("Cloud save initialize success!"); break;
            case SaveManager::CloudStatus::FAILED: replies_.AppendDebug("Cloud save initialize failure!"); break;
        }
    }
    // The null test is needed again because an absent store does not end the report above.
    line("Cloud save exists!", cloud && !cloud->GetString("carrot").empty());
    replies_.AppendDebug(engine::ToJsonPretty(*SaveManager::save));
    replies_.ShowDebugField();
}

// Matching goes by slug, but the flag is stored under the list's own spelling, so every accepted
// way of typing a key meets the same flag. With keys A, B and C, entering B first returns
// WrongOrder and stores nothing; after A it returns GoodCall, and then C can follow.
PromoCodes::BasementKeyStatus PromoCodes::CompareWithBasementKeys(const std::string& iKey) {
    const std::string key = DirediDarez::SlugKey(iKey);
    const auto it = std::find_if(BasementKeys.begin(), BasementKeys.end(),
                                 [&](const std::string& k) { return DirediDarez::SlugKey(k) == key; });
    // The empty test stops text whose slug is empty from matching a list entry whose slug is empty
    // too.
    if (key.empty() || it == BasementKeys.end()) return BasementKeyStatus::BadCall;
    const std::size_t index = static_cast<std::size_t>(it - BasementKeys.begin());
    if (engine::PlayerPrefs::HasKey(kBasementPrefix + *it)) return BasementKeyStatus::Redeemed;
    // The first key has no predecessor. Looking one step back is enough, because that key was
    // itself accepted only after the one before it.
    if (index > 0 && engine::PlayerPrefs::GetInt(kBasementPrefix + BasementKeys[index - 1]) == 0)
        return BasementKeyStatus::WrongOrder;
    // The index counts from zero, so accepting the third key stores 2.
    engine::PlayerPrefs::SetInt(kBasementLast, static_cast<int>(index));
    engine::PlayerPrefs::SetInt(kBasementPrefix + *it, 1);
    engine::PlayerPrefs::Save();
    return BasementKeyStatus::GoodCall;
}

// Adds one item per frame, so the game keeps running and the popup stays alive during the sweep;
// items already held are passed over without a wait. busy_ is cleared only at the end, so the host
// must run the routine to completion, and this object must live that long because its members are
// used after each wait.
engine::Routine PromoCodes::GetAllItems() {
    busy_ = true;
    replies_.OpenLoading("Getting all items...");
    const int count = PilcoItemData::Instance()->Count();
    for (int num = 1; num < count; ++num) {
        if (Inventory::HasInventoryItem(num)) continue;
        Inventory::AddInventoryItem(num);
        co_await engine::NextFrame();
    }
    // Comes after the loop, so item 290 is removed whether the sweep added it or the player held
    // it before.
    Inventory::RemoveInventoryItem(290, INT_MAX);
    replies_.SetLoadingText("Got all items!");
    replies_.EndLoading();
    busy_ = false;
}

// Works like GetAllItems, with the same demands on the host and on this object's lifetime. Entries
// count from 0, unlike items, and there is no test for ones already recorded: 3 entries mean
// Record is called for 0, 1 and 2, one per frame.
engine::Routine PromoCodes::GetAllDiaries() {
    busy_ = true;
    replies_.OpenLoading("Getting all diaries...");
    const int count = Services().diary().EntryCount();
    for (int num = 0; num < count; ++num) {
        Services().diary().Record(num);
        co_await engine::NextFrame();
    }
    replies_.SetLoadingText("Got all diaries!");
    replies_.EndLoading();
    busy_ = false;
}

// The key is taken by value, because the routine may still be waiting after the caller's string is
// gone. The handlers only change the popup's text; opening and ending it is done here.
engine::Routine PromoCodes::CheckingPromo(std::string key) {
    busy_ = true;
    replies_.OpenLoading(UIString("PROMO_CHECKING"));
    // Listening only while our own claim runs: another page's claim is not ours to pay.
    successConnection_ = OrvanNetPromo::SuccesfullPromoEvent.Connect([this](const NetReward& r) { AddReward(r); });
    failureConnection_ = OrvanNetPromo::FailedPromoEvent.Connect([this](const std::string& t) { FailedReward(t); });
    // Both handlers are connected before this call, so an answer raised during it is still heard.
    OrvanNetPromo::Claim(key, "");
    // The handlers are removed once Claiming() turns false, so the result event has to be raised
    // before then to be paid out.
    co_await engine::Until([] { return !OrvanNetPromo::Claiming(); });
    OrvanNetPromo::SuccesfullPromoEvent.Disconnect(successConnection_);
    OrvanNetPromo::FailedPromoEvent.Disconnect(failureConnection_);
    // Without the reset, the destructor would disconnect the same ids a second time.
    successConnection_ = failureConnection_ = -1;
    replies_.EndLoading();
    busy_ = false;
}

// Pays every bundle before the text announces it. A reply from the service goes through Shown
// first, and an empty one is replaced by the standard text.
void PromoCodes::AddReward(const NetReward& reward) {
    for (const auto& bundle : reward.bundles) AddRewardBundle(bundle);
    replies_.SetLoadingText(reward.reply.empty() ? UIString("PROMO_REWARD_DONE") : Shown(reward.reply));
}

// The type is tried as an item first, and a match ends there. Anything else pays its quantity in
// carrots, and if the type is also a known unlock its flag is saved as well. So a type that is
// neither, with quantity 50, gives 50 carrots.
void PromoCodes::AddRewardBundle(const NetRewardBundle& bundle) {
    PilcoItemData& items = *PilcoItemData::Instance();
    const int num = items.GetItemNum(bundle.reward_type);
    if (num > 0 && items.At(num)) {
        // A quantity of zero or less adds nothing.
        for (int i = 0; i < bundle.quantity; ++i) Inventory::AddInventoryItem(num);
        return;
    }
    const auto& unlocks = OrvanNetPromo::Unlocks();
    if (std::find(unlocks.begin(), unlocks.end(), bundle.reward_type) != unlocks.end())
        SaveManager::SaveSleep(bundle.reward_type);
    if (GameManager::instance) GameManager::instance->AddCarrots(bundle.quantity);
}

// Only replaces the text in the popup that CheckingPromo opened and will end; an empty response
// falls back to the general failure text.
void PromoCodes::FailedReward(const std::string& response) {
    replies_.SetLoadingText(response.empty() ? std::string(OrvanNetPromo::kFailed) : response);
}
