#pragma once
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "dialogue/dialogue_types.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"

// A character that can be talked to: its display name, its portrait and everything it can say.
// Its English name ties it to the character's friendship record; characters without one (the
// sheriff, the blimp's captain) are remembered by the name of the object that carries this.
class Dialogue : public engine::Component, public DialogueTypes {
public:
    engine::Sprite overrideSprite;
    StringT charName;
    std::vector<Conversation> conversations;
    GameManager::Characters* character = nullptr;
    bool noCharExists = false;
    int chatCounter = 0;
    bool dontPoof = false;
    std::string jsonData;

    static void Describe(engine::TypeBuilder<Dialogue>& t);

    // The cached friendship record, looked up by the English name the first time.
    GameManager::Characters* Character();
    // The uncached lookup: the first record whose name is exactly charName.EN.
    GameManager::Characters* GetCharacter() const;

    // A normal start (line selection) and a scripted start by index.
    void InitiateConvo();
    void InitiateConvo(int i);

    // For scene events, on lines and conversation ends.
    void AddFriendship(int i);
    void AddCarrots(int i);
    void UseCarrots(int i);
    void SetActivity(int i);
    void Focus();
    void Free();
    void SaveChar(const std::string& name);
    void SetBusy();
    bool CheckForCondition(const std::string& name);
    void CompleteCondition(const std::string& name);
    void CompleteDailyCondition(const std::string& name);
    void CompleteMonthlyCondition(const std::string& name);
    void CompleteYearlyCondition(const std::string& name);
    void RemoveCondition(const std::string& name);
    bool CheckConditions(const Conversation& convo) const;
    bool CheckCondition(const ConvoCondition& condition) const;

    // Authoring: translation IDs, and the texts in and out for translators (jsonData).
    void SetIDs();
    static void SetIDs(const std::string& objectName, StringT& name, std::vector<Conversation>& conversations);
    // The parts of SetIDs the translator tables build on their own, so both name texts alike.
    static std::string NameID(const std::string& english);
    static void SetConversationIDs(const std::string& objectName, std::vector<Conversation>& conversations);
    void Export();
    // Returns the number of line texts that took the table's versions.
    int Import();

private:
    void Complete(const std::string& name, int expiryDays);
    GameManager* cachedFor_ = nullptr;
};
