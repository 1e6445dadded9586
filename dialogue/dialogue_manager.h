#pragma once
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_view.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

// Picks what a character says and runs it: the lines revealed one by one, the question, the
// request behind a "yes", the friendship it earns, the answers and the end. One conversation
// runs at a time; opening the window stops whatever ran before. It shows everything through
// its view, the dialogue window on the same object.
class DialogueManager : public engine::Component, public DialogueTypes {
public:
    enum class Response { WAITING = 0, YES = 1, NO = 2, YESBUTNO = 3 };

    static DialogueManager* instance;

    bool activitySeleceted = false;
    engine::Ref<engine::Object> _characterInChat;
    bool respondedYes = false;
    bool respondedYesButNo = false;
    bool respondedNo = false;
    bool nextLine = false;
    bool endNext = false;
    bool optionsAvailable = false;
    engine::Ref<Dialogue> currentDialogue;
    GameManager::Characters* currentCharacter = nullptr;

    static void Describe(engine::TypeBuilder<DialogueManager>& t);

    void Awake() override;
    void OnDestroy() override;

    // The view the runner shows through; null finds the one on this object.
    void SetView(DialogueView* view) { view_ = view; }
    DialogueView* View();

    // Line selection picks the conversation; a scripted start runs conversation i as written.
    void InitiateConvo(Dialogue& dialogue);
    void InitiateConvo(Dialogue& dialogue, int i);

    const Conversation* GetViableLine(Dialogue& dialogue);
    bool CheckLine(const Conversation& convo);
    // Why line selection would not offer the conversation now: the first rule it fails, in the
    // order selection tests them, or empty when it passes. For the inspector.
    std::string WhyNot(const Conversation& convo, const GameManager::Characters* c);
    bool CheckFriendship(const Conversation& convo, const GameManager::Characters& c);
    std::vector<int> GetPriorityConvos(const Dialogue& dialogue) const;
    const Conversation* GetStrangerLine(const Dialogue& dialogue) const;
    const Conversation* GetBFFLine(const Dialogue& dialogue) const;
    GameManager::Characters* GetCharacter(const Dialogue& dialogue) const;
    void HeartSpawn();
    // The heart's picture for a level: 0 at 0, then one per band of 25 up to 5 at 100; -1 for
    // a negative level (the picture stays as it was).
    static int HeartSprite(int level);

    // The routine, and what the window's buttons and keys call.
    engine::Routine StartDialogue(Conversation conversation);
    void DisplayNextSentence();
    void RespondedYes();
    void RespondedNo();
    void AddFriendShip(int amount);
    bool RemoveItem(const Conversation& convo);
    bool TradeItem(const Conversation& convo);
    bool RemoveMoney(const Conversation& convo);
    bool NextActivity(const Conversation& convo);
    void EndDialogue(Conversation& convo);
    void Poof();
    void ForceClose();

    bool IsOpen();
    // The conversation running (a copy: the character's object may go while it runs).
    const Conversation* Running() const { return running_ ? &runningConvo_ : nullptr; }
    // Why the last selection offered what it offered, for the inspector.
    std::string lastChoice;

private:
    void OpenWindow(Dialogue& dialogue);
    void Start(Conversation convo);
    engine::Routine RunLine(DialogueLine& line);
    engine::Routine TypeSentences(std::string sentence);
    engine::Routine Say(std::optional<std::vector<DialogueLine>>& lines);
    void TalkBookkeeping();
    void Finish();
    // Content that names an item or activity the tables lack: said once, and the conversation
    // ends there without paying or taking anything.
    bool Unusable(const Conversation& convo, const std::string& where);
    const Conversation* SelectFrom(Dialogue& dialogue, int depth);

    DialogueView* view_ = nullptr;
    bool running_ = false;
    Conversation runningConvo_;
    std::string runningWhere_;
    engine::Vector3 characterPosition_;
    std::vector<int> pool_;
};
