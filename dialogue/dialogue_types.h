#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/date_range.h"
#include "dialogue/convo_condition.h"
#include "dialogue/custom_dialogue_condition.h"
#include "engine/core/event.h"
#include "localisation/string_t.h"
#include "scenes/sleep_save.h"

// The records a character's conversations are made of. Dialogue derives from this, so
// Dialogue::Conversation, Dialogue::DialogueLine and the rest name these; the character table
// keeps each friend's best-friend conversation as one of them.
struct DialogueTypes {
    // A number shown inside a line, in place of its {k}.
    struct DialogueValue {
        enum class ValueType {
            ACTIVITYHOURSLEFT = 0,
            ACTIVITYMINUTESLEFT = 1,
            DIARIESCOLLECTED = 2,
            ITEMSCOLLECTED = 3,
            RECYCLABLES = 4,
            NUMOFFOOD = 5,
            CARROTS = 6,
            EXPLORATION = 7,
            TRAVELHOURSLEFT = 8,
            TRAVELMINSLEFT = 9,
        };
        ValueType valueType = ValueType::ACTIVITYHOURSLEFT;

        // The current number in decimal, no grouping; empty for a type outside the table.
        std::string Text() const;

        template <class V>
        void Fields(V& v) {
            v("valueType", valueType);
        }
    };

    struct DialogueLine {
        StringT text;
        std::optional<std::vector<DialogueValue>> values;
        engine::Event dialogueEvent;  // invoked when the line starts

        // The text in the display language, with {k} standing for the text of values[k].
        std::string Get() const;
        // The same for any text: "{{" and "}}" are braces; a token that names no value stays as
        // it is written, and is reported once.
        static std::string Substitute(const std::string& text, const std::vector<DialogueValue>& values);

        template <class V>
        void Fields(V& v) {
            v("text", text);
            v("values", values);
            v("dialogueEvent", dialogueEvent);
        }
    };

    struct Conversation {
        enum class ConvoType {
            None = 0,
            Casual = 1,
            ActivityRequest = 2,
            TradeRequest = 3,
            ItemRequest = 4,
            MoneyRequest = 5,
            AdsRequest = 6,
        };
        enum class FriendshipRequirement {
            All = 0,
            Stranger = 1,
            Acquaintance = 2,
            Friend = 3,
            GoodFriend = 4,
            BestFriend = 5,
            BestFriendForever = 6,
        };
        using ConvoCondition = ::ConvoCondition;

        ConvoType convoType = ConvoType::None;
        FriendshipRequirement friendshipRequirement = FriendshipRequirement::All;
        bool busy = false;
        std::vector<ConvoCondition> conditionsRequired;
        std::vector<CustomDialogueCondition> customConditions;
        std::vector<GameDateRange> dateRanges;
        std::vector<CubicleSleepTimeTypes::Timing> timeRanges;
        bool priorityConvo = false;
        bool nonrollable = false;
        bool _invert = false;
        int itemNumber = 0;
        int itemNumberReward = 0;
        int nextActivityNum = 0;
        int carrotAmount = 0;
        std::vector<DialogueLine> introText;
        DialogueLine yes;
        DialogueLine no;
        std::optional<std::vector<DialogueLine>> yesResponse;
        std::optional<std::vector<DialogueLine>> yesButNoResponse;
        std::optional<std::vector<DialogueLine>> noResponse;
        engine::Event endDialogueEvent;
        engine::Event endDialogueYesEvent;
        engine::Event endDialogueNoEvent;
        engine::Event endDialogueYesButNoEvent;

        bool YesExists() const { return !yes.Get().empty(); }
        bool NoExists() const { return !no.Get().empty(); }
        bool YesNoExists() const { return YesExists() || NoExists(); }

        // Authoring: every line's translation ID from idRef ("Ruzi_3_"); a caption whose English
        // text counts as empty is cleared and loses the responses that would follow it.
        void SetID(const std::string& idRef);
        // Every line text in the order the translator tables use: intro, yes and no when they
        // have an ID, yes responses, yes-but-no responses, no responses.
        std::vector<StringT*> LineTexts();

        template <class V>
        void Fields(V& v) {
            v("convoType", convoType);
            v("friendshipRequirement", friendshipRequirement);
            v("busy", busy);
            v("conditionsRequired", conditionsRequired);
            v("customConditions", customConditions);
            v("dateRanges", dateRanges);
            v("timeRanges", timeRanges);
            v("priorityConvo", priorityConvo);
            v("nonrollable", nonrollable);
            v("_invert", _invert);
            v("itemNumber", itemNumber);
            v("itemNumberReward", itemNumberReward);
            v("nextActivityNum", nextActivityNum);
            v("carrotAmount", carrotAmount);
            v("introText", introText);
            v("yes", yes);
            v("no", no);
            v("yesResponse", yesResponse);
            v("yesButNoResponse", yesButNoResponse);
            v("noResponse", noResponse);
            v("endDialogueEvent", endDialogueEvent);
            v("endDialogueYesEvent", endDialogueYesEvent);
            v("endDialogueNoEvent", endDialogueNoEvent);
            v("endDialogueYesButNoEvent", endDialogueYesButNoEvent);
        }
    };

    static const char* ConvoTypeName(Conversation::ConvoType t);
    static const char* BandName(Conversation::FriendshipRequirement r);
};
