#pragma once
#include <string>

// A named test of a character's story: "friendship:Chi:25", "savedSleep:FoundTheMap",
// "item:Golden Hoe:1", or a condition stored on the character itself. Conversations list them
// (Dialogue::Conversation names this record), and so do the friendship rules of scene objects.
struct ConvoCondition {
    std::string conditionName;
    bool unfulfilled = false;  // inverts the test

    bool CheckCondition(const std::string& characterName) const;

    template <class V>
    void Fields(V& v) {
        v("conditionName", conditionName);
        v("unfulfilled", unfulfilled);
    }
};
