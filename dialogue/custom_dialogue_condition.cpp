/*
 * Answers one condition by reading its quantity or fact from the save record, the game manager, a
 * service or the conversation's Dialogue. Nearly every branch ends in one of three helpers:
 * atLeast compares a quantity with `value`, fact takes a yes or no, and unknown reports a missing
 * source. The first two obey reverseCheck, while unknown gives false whatever reverseCheck says.
 * The save record is required before any type is looked at.
 */
#include "dialogue/custom_dialogue_condition.h"

#include <cmath>
#include <set>
#include <string>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "dialogue/dialogue.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "persistence/save_manager.h"

namespace {

using Type = CustomDialogueCondition::ConditionType;

// Each missing source is reported once per run, not on every check pass.
void ReportOnce(int type, const std::string& text) {
    // Keyed by the type's number, so a type that lacks its source logs once even when many
    // conditions use it.
    static std::set<int> reported;
    if (reported.insert(type).second) engine::LogWarning(text);
}


}  // namespace

// The empty result after the switch is what KnownType relies on: 6 has no enumerator, so
// KnownType(6) is false. A new type needs a case here as well as in Check.
std::string_view CustomDialogueCondition::TypeName(ConditionType type) {
    switch (type) {
        case Type::CARROTS: return "CARROTS";
        case Type::DAYSPLAYED: return "DAYSPLAYED";
        case Type::DIARIESCOLLECTED: return "DIARIESCOLLECTED";
        case Type::RECYCLABLES: return "RECYCLABLES";
        case Type::LASTTALKDAYS: return "LASTTALKDAYS";
        case Type::ITEMREQUIRED: return "ITEMREQUIRED";
        case Type::PESTER: return "PESTER";
        case Type::FOOD: return "FOOD";
        case Type::DAYOFWEEK: return "DAYOFWEEK";
        case Type::ACTIVITY: return "ACTIVITY";
        case Type::CURREXPLORATION: return "CURREXPLORATION";
        case Type::EXPLORATION: return "EXPLORATION";
        case Type::DIARYCOLLECTED: return "DIARYCOLLECTED";
        case Type::EXPLOREPATH: return "EXPLOREPATH";
        case Type::ACTIVITYMINUTESLEFT: return "ACTIVITYMINUTESLEFT";
        case Type::DEATHS: return "DEATHS";
        case Type::RANDOM: return "RANDOM";
        case Type::FERTILISER: return "FERTILISER";
        case Type::BATTERY: return "BATTERY";
        case Type::TRAVELTIMELEFT: return "TRAVELTIMELEFT";
        case Type::FISHINGLUCK: return "FISHINGLUCK";
    }
    return {};
}

bool CustomDialogueCondition::Check(const Dialogue* dialogue) const {
    const bool r = reverseCheck;
    // Reversed, this means strictly less than. With value 10, a quantity of 10 holds normally and
    // fails reversed, while 9 does the opposite.
    const auto atLeast = [&](double quantity) { return quantity < value ? r : !r; };
    const auto fact = [&](bool f) { return f ? !r : r; };
    // A quantity that belongs to a system missing from this build cannot be known; the
    // condition then does not hold either way, so nothing that depends on it is offered.
    const auto unknown = [&](const char* needs) {
        ReportOnce(static_cast<int>(conditionType),
                   "Condition " + std::string(TypeName(conditionType)) + " cannot be checked without " + needs +
                       "; it does not hold");
        return false;
    };

    const auto* save = SaveManager::save.get();
    // This also covers types that read nothing from the record, such as RANDOM and DAYOFWEEK.
    if (!save) return unknown("a game record");
    GameServices& services = Services();

    switch (conditionType) {
        case Type::CARROTS: return atLeast(save->carrots);
        // Without a game manager the count is 0, so a value of 0 still holds.
        case Type::DAYSPLAYED: return atLeast(GameManager::instance ? GameManager::instance->daysPlayed : 0);
        case Type::DIARIESCOLLECTED:
            // A missing list counts as not met even for value 0, whereas an empty list has size 0
            // and meets it.
            if (!save->diarySaves) return r;
            return atLeast(static_cast<double>(save->diarySaves->size()));
        case Type::RECYCLABLES: return atLeast(save->recyclables);
        case Type::ITEMREQUIRED:
            // The provided check comes before the service is used, so a missing inventory ends in
            // unknown instead of being asked.
            if (!services.inventoryProvided()) return unknown("the inventory");
            return fact(services.inventory().Has(value));
        case Type::FOOD:
            if (!services.inventoryProvided()) return unknown("the inventory");
            return atLeast(services.inventory().FoodLeft());
        case Type::DAYOFWEEK: return fact(GameManager::CurrentTime().DayOfWeek() == value);
        case Type::ACTIVITY: return fact(save->_currentActivity == value);
        case Type::CURREXPLORATION:
            if (!services.deepForestProvided()) return unknown("the deep forest");
            return atLeast(services.deepForest().Exploration());
        case Type::EXPLORATION: return atLeast(save->maxExploration);
        case Type::DIARYCOLLECTED: return fact(SaveManager::DiaryCollected(value));
        case Type::EXPLOREPATH: {
            if (!services.deepForestProvided()) return unknown("the deep forest");
            const std::string path = services.deepForest().Path();
            const std::string tail = std::to_string(value);
            // Holds when the path ends in the digits of `value`: 12 matches a path ending in "12",
            // and so does 2. The size test must come first, since the subtraction would wrap
            // around for a path shorter than the digits.
            return fact(!path.empty() && path.size() >= tail.size() &&
                        path.compare(path.size() - tail.size(), tail.size(), tail) == 0);
        }
        case Type::ACTIVITYMINUTESLEFT:
            if (!GameManager::instance) return unknown("the game manager");
            // Rounded down before comparing, so 9.7 minutes left do not meet a value of 10.
            return atLeast(std::floor(GameManager::instance->MinutesLeftInActivity(true)));
        case Type::DEATHS: return atLeast(save->deaths);
        // Each call draws anew, so two checks of the same condition can disagree. With evenly
        // spread draws, value 30 holds in about 70 of 100 checks, or 30 when reversed.
        case Type::RANDOM: return atLeast(engine::Random::Shared().Range(0.0f, 100.0f));
        case Type::FERTILISER: return atLeast(save->fertiliser);
        case Type::BATTERY:
            if (!services.deviceProvided()) return unknown("a battery reading");
            // Scales the level to percent, so a level of 0.5 meets a value of 50.
            return atLeast(services.device().BatteryLevel() * 100.0);
        case Type::TRAVELTIMELEFT:
            if (!GameManager::instance) return unknown("the game manager");
            return atLeast(std::floor(GameManager::instance->TravelTimeRemaining(false)));
        case Type::FISHINGLUCK: return fact(SaveManager::HasFishingLuck());
        case Type::LASTTALKDAYS: {
            // Outside a conversation there is nobody whose last talk could be measured.
            if (!dialogue) return r;
            engine::DateTime last;
            // A character from the manager's table brings its own last talk date; others are
            // looked up among the nonfriendable ones by the object's name, not by charName. If
            // neither is found, the condition counts as not met.
            if (const auto* c = dialogue->GetCharacter()) {
                last = c->lastTalkDate;
            } else {
                GameManager* gm = GameManager::instance;
                const auto* n = gm && dialogue->gameObject() ? gm->GetNonfriendableChar(dialogue->gameObject()->name) : nullptr;
                if (!n) return r;
                last = n->lastTalk();
            }
            // The elapsed days are not rounded down here, unlike the minutes above.
            return atLeast((GameManager::CurrentTime() - last).TotalDays());
        }
        case Type::PESTER:
            if (!dialogue) return r;
            // With `exact`, value 3 holds only at a counter of 3; without it, 4 and above hold
            // too. Reversed, the exact form means any other count.
            if (exact) return fact(dialogue->chatCounter == value);
            return atLeast(dialogue->chatCounter);
    }
    // Numbers outside the table hold, as they always have.
    ReportOnce(static_cast<int>(conditionType),
               "Unknown condition type " + std::to_string(static_cast<int>(conditionType)) + "; it holds");
    return !r;
}
