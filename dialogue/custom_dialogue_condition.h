#pragma once
#include <string_view>

class Dialogue;

// One test of the game state: a quantity compared with `value`, or a fact about `value`.
// Conversations, activities, leave routines, letters, shops and fishing all carry lists of them.
struct CustomDialogueCondition {
    enum class ConditionType {
        CARROTS = 0,
        DAYSPLAYED = 1,
        DIARIESCOLLECTED = 2,
        RECYCLABLES = 3,
        LASTTALKDAYS = 4,
        ITEMREQUIRED = 5,
        PESTER = 7,
        FOOD = 8,
        DAYOFWEEK = 9,
        ACTIVITY = 10,
        CURREXPLORATION = 11,
        EXPLORATION = 12,
        DIARYCOLLECTED = 13,
        EXPLOREPATH = 14,
        ACTIVITYMINUTESLEFT = 15,
        DEATHS = 16,
        RANDOM = 17,
        FERTILISER = 18,
        BATTERY = 19,
        TRAVELTIMELEFT = 20,
        FISHINGLUCK = 21,
    };

    ConditionType conditionType = ConditionType::CARROTS;
    bool reverseCheck = false;
    bool exact = false;  // PESTER only: equal instead of at least
    int value = 0;

    // dialogue: the conversation being selected for; null for activities, leave routines and
    // every other caller outside a conversation.
    bool Check(const Dialogue* dialogue = nullptr) const;

    // The enumeration name, or empty for a number outside it.
    static std::string_view TypeName(ConditionType type);
    static bool KnownType(int type) { return !TypeName(static_cast<ConditionType>(type)).empty(); }

    template <class V>
    void Fields(V& v) {
        v("conditionType", conditionType);
        v("reverseCheck", reverseCheck);
        v("exact", exact);
        v("value", value);
    }
};
