/*
 * Runs a conversation from the choice of a line to its consequences. InitiateConvo opens the
 * window and takes a conversation, by selection or by index; Start then launches StartDialogue, a
 * routine that speaks the intro, waits for an answer, carries out the deal and ends in
 * EndDialogue. Input methods such as DisplayNextSentence and RespondedYes merely set flags, which
 * the routine polls once a frame. The selection tests read currentDialogue, so it has to be set
 * before they are called. A friendship record is used where the character has one, and otherwise a
 * save entry under the object's name.
 */
#include "dialogue/dialogue_manager.h"

#include <algorithm>
#include <memory>

#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"
#include "scenes/cubicle_sleep_time.h"

DialogueManager* DialogueManager::instance = nullptr;

namespace {

using Convo = DialogueTypes::Conversation;
using Band = Convo::FriendshipRequirement;
using Type = Convo::ConvoType;

// TypeSentences starts a line with the first pair and changes to the second when a tap arrives
// while the line is still playing.
constexpr float kDuration = 0.2f, kDelay = 0.05f;
constexpr float kHurriedDuration = 0.1f, kHurriedDelay = 0.01f;

GameManager* GM() { return GameManager::instance; }

// Zero, negative numbers, empty slots and entries without an English name all count as unknown.
bool ItemKnown(int n) {
    const PilcoItem* item = PilcoItemData::Instance()->At(n);
    return n > 0 && item && !item->name.EN.empty();
}

bool ActivityKnown(int n) {
    return GM() && n >= 0 && n < static_cast<int>(GM()->activities.activities.size());
}

// Without a save this gives -1, which is no index in the activity table.
int CurrentActivity() { return SaveManager::save ? SaveManager::save->_currentActivity : -1; }

// The tutorial's progress lives in two preferences the tutorial steps read.
void TutorialStep(int dialogs, int step) {
    engine::PlayerPrefs::SetInt("dialogs", dialogs);
    engine::PlayerPrefs::SetInt("stepTutorial", step);
    engine::LogWarning("stepTutorial " + std::to_string(step));
}

}  // namespace

// The strings are the names under which these methods can be found; whatever refers to a method by
// name loses it if its string changes.
void DialogueManager::Describe(engine::TypeBuilder<DialogueManager>& t) {
    t.Method("DisplayNextSentence", &DialogueManager::DisplayNextSentence)
        .Method("RespondedYes", &DialogueManager::RespondedYes)
        .Method("RespondedNo", &DialogueManager::RespondedNo)
        .Method("ForceClose", &DialogueManager::ForceClose)
        .Method("Poof", &DialogueManager::Poof);
}

void DialogueManager::Awake() { instance = this; }

void DialogueManager::OnDestroy() {
    // Clears the pointer only if it is still this manager, so that destroying an old one does not
    // unset a newer one that has already awoken.
    if (instance == this) instance = nullptr;
}

// Searches the children until a view turns up, then keeps it. With no view the result is null, and
// the callers go on without a window.
DialogueView* DialogueManager::View() {
    if (!view_ && gameObject())
        for (engine::Component* c : gameObject()->GetComponentsInChildren<engine::Component>(true))
            if (auto* v = dynamic_cast<DialogueView*>(c)) {
                view_ = v;
                break;
            }
    return view_;
}

bool DialogueManager::IsOpen() {
    DialogueView* v = View();
    return v && v->WindowOpen();
}

// ---- Opening ----------------------------------------------------------------------------------

void DialogueManager::OpenWindow(Dialogue& dialogue) {
    // An earlier conversation may still be running; its routine has to stop first, or two of them
    // would share the same flags and window.
    StopAllRoutines();
    running_ = false;
    Services().menu().HoldForConversation(true);
    currentDialogue = &dialogue;
    _characterInChat = dialogue.gameObject();
    // Taken at the opening: the carrots and the dust appear here later, wherever the character is
    // by then.
    characterPosition_ = dialogue.transform().position();
    if (DialogueView* v = View()) v->Open(dialogue, !dialogue.overrideSprite.empty());
}

void DialogueManager::Start(Conversation convo) {
    runningConvo_ = std::move(convo);
    // Set before the routine starts. If the routine ended at once through Finish, setting it
    // afterwards would leave it true with nothing running.
    running_ = true;
    // StartDialogue takes the conversation by value, so the routine works on its own copy and not
    // on the character's list.
    StartRoutine(StartDialogue(runningConvo_));
}

void DialogueManager::InitiateConvo(Dialogue& dialogue) {
    OpenWindow(dialogue);
    engine::Log("Getting viable lines!");
    const Conversation* c = GetViableLine(dialogue);
    if (!c) {
        // Content always leaves something to say; if it does not, the window says nothing.
        engine::LogWarning(dialogue.charName.EN + " has nothing to say now");
        // The window is already open and the menu held, so even an empty start has to go through
        // Finish.
        Finish();
        return;
    }
    runningWhere_ = dialogue.gameObject()->name + " conversation " + std::to_string(c - dialogue.conversations.data());
    Start(*c);
}

// Applies none of the selection tests: an index within range runs even if CheckLine would refuse
// it, which is how nonrollable conversations are started.
void DialogueManager::InitiateConvo(Dialogue& dialogue, int i) {
    OpenWindow(dialogue);
    engine::Log("Getting line at index " + std::to_string(i));
    if (i < 0 || i >= static_cast<int>(dialogue.conversations.size())) {
        engine::LogError(dialogue.gameObject()->name + " has no conversation " + std::to_string(i));
        Finish();
        return;
    }
    // A scripted conversation is had with its own character: its friendship and its last talk
    // are the ones that change, not those of whoever was talked to last.
    currentCharacter = GetCharacter(dialogue);
    if (currentCharacter) HeartSpawn();
    runningWhere_ = dialogue.gameObject()->name + " conversation " + std::to_string(i);
    Start(dialogue.conversations[static_cast<std::size_t>(i)]);
}

// ---- Line selection -----------------------------------------------------------------------------

GameManager::Characters* DialogueManager::GetCharacter(const Dialogue& dialogue) const {
    return dialogue.GetCharacter();
}

// Keeps the order of the list, which matters because SelectFrom runs the first one that passes.
std::vector<int> DialogueManager::GetPriorityConvos(const Dialogue& dialogue) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < dialogue.conversations.size(); ++i)
        if (dialogue.conversations[i].priorityConvo) out.push_back(static_cast<int>(i));
    return out;
}

const DialogueManager::Conversation* DialogueManager::GetStrangerLine(const Dialogue& dialogue) const {
    for (const auto& c : dialogue.conversations)
        if (c.friendshipRequirement == Band::Stranger) return &c;
    return nullptr;
}

const DialogueManager::Conversation* DialogueManager::GetBFFLine(const Dialogue& dialogue) const {
    GameManager* gm = GM();
    if (!gm) return nullptr;
    auto* c = gm->GetCharacter(dialogue.charName.EN);
    return c ? &c->bffLine : nullptr;
}

// Level 0 gives sprite 0 and 100 gives 5; between them each sprite covers 25 levels. Level 25
// gives 24/25+1 = 1, level 26 gives 25/25+1 = 2 and level 99 gives 98/25+1 = 4. These steps lie
// one level off the bands in CheckFriendship, where 25 already counts as Friend. A negative level
// has no sprite.
int DialogueManager::HeartSprite(int level) {
    if (level < 0) return -1;
    if (level == 0) return 0;
    if (level >= 100) return 5;
    return std::min(4, (level - 1) / 25 + 1);
}

void DialogueManager::HeartSpawn() {
    if (!currentCharacter) return;
    const int sprite = HeartSprite(currentCharacter->friendShiplevel);
    if (DialogueView* v = View(); v && sprite >= 0) v->ShowHeart(sprite);
}

bool DialogueManager::CheckFriendship(const Conversation& convo, const GameManager::Characters& c) {
    // A record with _lastTalk true accepts only lines that are not busy, and one with it false
    // only busy lines.
    if (c._lastTalk == convo.busy) return false;
    const int level = c.friendShiplevel;
    switch (convo.friendshipRequirement) {
        case Band::Stranger:
        case Band::BestFriendForever: return false;
        // The bands meet without gaps: 24 is the last Acquaintance level, 25 to 49 is Friend, 50
        // to 74 GoodFriend, and from 75 on BestFriend, level 100 included.
        case Band::Acquaintance: if (level >= 25) return false; break;
        case Band::Friend: if (level < 25 || level > 49) return false; break;
        case Band::GoodFriend: if (level < 50 || level > 74) return false; break;
        case Band::BestFriend: if (level < 75) return false; break;
        case Band::All: break;
    }
    return !currentDialogue || currentDialogue->CheckConditions(convo);
}

// The tests that need no friendship level, used for characters with and without a record. Busy and
// the level bands are not looked at here, which is what lets priority conversations pass over
// them.
bool DialogueManager::CheckLine(const Conversation& convo) {
    if (convo.convoType == Type::ActivityRequest && convo.nextActivityNum == CurrentActivity()) return false;
    if (convo.friendshipRequirement == Band::Stranger || convo.friendshipRequirement == Band::BestFriendForever ||
        convo.nonrollable)
        return false;
    Dialogue* d = currentDialogue.get();
    // Every custom condition must hold, whereas one matching date range and one matching time
    // range are enough. An empty list sets no limit.
    for (const auto& cc : convo.customConditions)
        if (!cc.Check(d)) return false;
    if (!convo.conditionsRequired.empty() && d && !d->CheckConditions(convo)) return false;
    // Read once, so that the date and the hour are judged at the same moment.
    const engine::DateTime now = GameManager::CurrentTime();
    if (!convo.dateRanges.empty() &&
        std::none_of(convo.dateRanges.begin(), convo.dateRanges.end(), [&](const auto& r) { return r.Check(now); }))
        return false;
    if (!convo.timeRanges.empty() &&
        std::none_of(convo.timeRanges.begin(), convo.timeRanges.end(), [&](const auto& t) { return t.Check(now.Hour()); }))
        return false;
    return true;
}

namespace {
const char* BandText(Band b) {
    switch (b) {
        case Band::Acquaintance: return "Acquaintance (below 25)";
        case Band::Friend: return "Friend (25 to 49)";
        case Band::GoodFriend: return "GoodFriend (50 to 74)";
        case Band::BestFriend: return "BestFriend (75 and above)";
        // WhyNot returns before this for Stranger and BestFriendForever, so from there only All
        // arrives here.
        default: return "All";
    }
}

std::string ConditionText(const CustomDialogueCondition& c) {
    using T = CustomDialogueCondition::ConditionType;
    std::string name(CustomDialogueCondition::TypeName(c.conditionType));
    // A type without a name is still shown, by its number.
    if (name.empty()) name = "type " + std::to_string(static_cast<int>(c.conditionType));
    std::string what;
    switch (c.conditionType) {
        case T::FISHINGLUCK: what = name; break;
        case T::ITEMREQUIRED: what = "owns item " + std::to_string(c.value); break;
        case T::DAYOFWEEK: what = "weekday " + std::to_string(c.value) + " (0 is Sunday)"; break;
        case T::ACTIVITY: what = "activity " + std::to_string(c.value) + " running"; break;
        case T::DIARYCOLLECTED: what = "diary entry " + std::to_string(c.value) + " collected"; break;
        case T::EXPLOREPATH: what = "the forest path ending in " + std::to_string(c.value); break;
        default: what = name + (c.conditionType == T::PESTER && c.exact ? " exactly " : " at least ") + std::to_string(c.value);
    }
    return (c.reverseCheck ? "not " : "") + what;
}

std::string Window(const GameDateRange& r) {
    return std::to_string(r.from.day) + "/" + std::to_string(r.from.month) + " to " + std::to_string(r.to.day) + "/" +
           std::to_string(r.to.month);
}
}  // namespace

// Gives the first reason a conversation would be refused, or an empty text if there is none. It
// repeats the tests of CheckFriendship and CheckLine to be able to name the one that failed, so a
// change there has to be made here as well. Conditions are judged against currentDialogue, which
// must be the conversation's owner.
std::string DialogueManager::WhyNot(const Conversation& convo, const GameManager::Characters* c) {
    if (convo.nonrollable) return "nonrollable: only a scripted start runs it";
    if (convo.friendshipRequirement == Band::Stranger) return "band Stranger: only at level 0, or the first meeting";
    if (convo.friendshipRequirement == Band::BestFriendForever) return "band BestFriendForever: the best-friend line is the record's";
    Dialogue* d = currentDialogue.get();
    // Priority conversations skip this block because SelectFrom puts them through CheckLine alone.
    if (c && !convo.priorityConvo) {
        if (c->_lastTalk && convo.busy) return "busy line: only once talked with during this activity";
        if (!c->_lastTalk && !convo.busy) return "talked with: already talked with during this activity";
        GameManager::Characters anyConditions = *c;
        // A blank conversation carrying just the busy flag and the band. The busy mismatch was
        // ruled out above and there are no conditions on it, so a refusal can only mean the level
        // is outside the band.
        Conversation bandOnly;
        bandOnly.busy = convo.busy;
        bandOnly.friendshipRequirement = convo.friendshipRequirement;
        if (!CheckFriendship(bandOnly, anyConditions)) return std::string("band ") + BandText(convo.friendshipRequirement);
    }
    if (convo.convoType == Type::ActivityRequest && convo.nextActivityNum == CurrentActivity())
        return "it proposes the activity running now";
    for (const auto& cc : convo.customConditions)
        if (!cc.Check(d)) return "condition " + ConditionText(cc);
    for (const auto& cond : convo.conditionsRequired)
        if (d && !d->CheckCondition(cond)) return std::string("condition ") + (cond.unfulfilled ? "not " : "") + cond.conditionName;
    const engine::DateTime now = GameManager::CurrentTime();
    if (!convo.dateRanges.empty() &&
        std::none_of(convo.dateRanges.begin(), convo.dateRanges.end(), [&](const auto& r) { return r.Check(now); }))
        return "window: the dates " + Window(convo.dateRanges.front()) + (convo.dateRanges.size() > 1 ? " and others" : "");
    if (!convo.timeRanges.empty() &&
        std::none_of(convo.timeRanges.begin(), convo.timeRanges.end(), [&](const auto& t) { return t.Check(now.Hour()); }))
        return "window: the hours " + std::to_string(convo.timeRanges.front().StartHour) + " to " +
               std::to_string(convo.timeRanges.front().EndHour) + (convo.timeRanges.size() > 1 ? " and others" : "");
    return {};
}

const DialogueManager::Conversation* DialogueManager::GetViableLine(Dialogue& dialogue) { return SelectFrom(dialogue, 0); }

// Narrows a pool of indices until one can be drawn. Special cases leave early: strangers, the step
// to best friend, a first meeting and priority conversations. The result points into the
// character's list or, for the best-friend line, into the friendship record; null means there is
// nothing to say.
const DialogueManager::Conversation* DialogueManager::SelectFrom(Dialogue& dialogue, int depth) {
    currentDialogue = &dialogue;
    currentCharacter = nullptr;
    const auto& all = dialogue.conversations;
    const int n = static_cast<int>(all.size());
    pool_.clear();
    for (int i = 0; i < n; ++i) pool_.push_back(i);

    GameManager::Characters* c = GetCharacter(dialogue);
    if (c) {
        currentCharacter = c;
        HeartSpawn();
        // At level 0 no other line is considered, so a character without a Stranger conversation
        // has nothing to say here.
        if (c->friendShiplevel <= 0) {
            lastChoice = "stranger (level " + std::to_string(c->friendShiplevel) + ")";
            return GetStrangerLine(dialogue);
        }
        if (c->friendShiplevel == 99) {
            // AddFriendShip stops at 99, so this is where 100 is reached. Raising the level at
            // once means the best-friend line is chosen here a single time; the next talk uses the
            // ordinary pool.
            c->friendShiplevel = 100;
            lastChoice = "best friends forever (level 99)";
            HeartSpawn();
            return GetBFFLine(dialogue);
        }
        std::erase_if(pool_, [&](int i) { return !CheckFriendship(all[i], *c) || !CheckLine(all[i]); });
        // No ordinary line is left, so the record changes over to its busy lines. CheckLine is not
        // called in this refill because the pool is filtered by it further down.
        if (pool_.empty() && c->_lastTalk) {
            c->_lastTalk = false;
            for (int i = 0; i < n; ++i)
                if (CheckFriendship(all[i], *c)) pool_.push_back(i);
        }
    } else {
        auto& list = SaveManager::save->nonfriendableData;
        if (!list) list.emplace();
        const std::string& key = dialogue.gameObject()->name;
        if (!GM() || !GM()->GetNonfriendableChar(key)) {
            if (const Conversation* stranger = GetStrangerLine(dialogue)) {
                // Recorded as soon as the line is chosen, so the next selection finds the name and
                // no longer treats it as a first meeting.
                list->emplace_back(key);
                lastChoice = "first meeting";
                return stranger;
            }
        }
    }

    // Searches the whole list rather than the pool, so neither busy nor the friendship band keeps
    // a priority conversation back.
    for (int i : GetPriorityConvos(dialogue)) {
        if (!CheckLine(all[i])) continue;
        ++dialogue.chatCounter;
        engine::Log("Running priority convo: " + std::to_string(i));
        lastChoice = "priority";
        return &all[i];
    }

    // For characters without a record this is the first filter; for the others it matters after
    // the refill above.
    std::erase_if(pool_, [&](int i) {
        const bool viable = CheckLine(all[i]);
        engine::Log(std::string(viable ? "Line is viable: " : "Line not viable: ") + std::to_string(i));
        return !viable;
    });
    engine::Log("Viable Lines: " + std::to_string(pool_.size()));

    if (pool_.empty()) {
        // Each pool is tried once each way; beyond that the character has nothing to say.
        if (c && depth < 2) {
            // Turning _lastTalk over exchanges ordinary and busy lines for the next try. With
            // depth running from 0 to 2 there are at most three passes, so the recursion ends even
            // if nothing ever fits.
            c->_lastTalk = !c->_lastTalk;
            return SelectFrom(dialogue, depth + 1);
        }
        lastChoice = "nothing passes";
        return nullptr;
    }
    const int drawn = pool_[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool_.size())))];
    // Ordinary lines of a character with a record leave the counter alone; busy lines and lines of
    // characters without a record raise it.
    if (!c || all[drawn].busy) ++dialogue.chatCounter;
    lastChoice = std::to_string(pool_.size()) + " to draw from";
    return &all[drawn];
}

// ---- The runner ---------------------------------------------------------------------------------

bool DialogueManager::Unusable(const Conversation& convo, const std::string& where) {
    // Checked before a word is spoken, so a player is never asked for an item or offered an
    // activity that does not exist. Item number 0 means that no item is involved; a trade needs a
    // known reward as well.
    std::string why;
    if (convo.itemNumber != 0 && !ItemKnown(convo.itemNumber))
        why = "item " + std::to_string(convo.itemNumber) + ", which is not in the catalogue";
    else if (convo.convoType == Type::TradeRequest && !ItemKnown(convo.itemNumberReward))
        why = "item " + std::to_string(convo.itemNumberReward) + ", which is not in the catalogue";
    else if (convo.convoType == Type::ActivityRequest && !ActivityKnown(convo.nextActivityNum))
        why = "activity " + std::to_string(convo.nextActivityNum) + ", which is not in the table";
    if (why.empty()) return false;
    engine::LogError(where + " names " + why + "; it ends here");
    return true;
}

// Ends when the view has finished the line. The sentence is taken by value because the routine
// lives on across frames and needs its own text.
engine::Routine DialogueManager::TypeSentences(std::string sentence) {
    DialogueView* v = View();
    if (!v) co_return;
    float delay = kDelay;
    v->StartLine(sentence, kDuration, kDelay);
    for (;;) {
        if (!v->LinePlaying()) {
            // A tap that hurried the line is used up here; otherwise it would also skip the wait
            // that follows.
            nextLine = false;
            co_return;
        }
        // The delay doubles as a "not hurried yet" mark: 0.05 is above 0.01, and the hurried 0.01
        // is not, so HurryLine is called once per line.
        if (nextLine && delay > 0.01f) {
            delay = kHurriedDelay;
            v->HurryLine(kHurriedDuration, kHurriedDelay);
        }
        co_await engine::NextFrame();
    }
}

// The line's event fires before its text starts. The line is held by reference, so it has to
// outlive the routine; it does, as it belongs to StartDialogue's own copy.
engine::Routine DialogueManager::RunLine(DialogueLine& line) {
    nextLine = false;
    line.dialogueEvent.Invoke();
    // DisplayNextSentence sets this on a tap, so the tutorial can move on only with the first tap
    // after a line begins.
    endNext = false;
    co_await TypeSentences(line.Get());
}

engine::Routine DialogueManager::Say(std::optional<std::vector<DialogueLine>>& lines) {
    // A missing answer list says nothing and waits for nothing; a present one waits for a tap
    // after each line, the last included.
    if (!lines) co_return;
    for (auto& line : *lines) {
        co_await RunLine(line);
        while (!nextLine) co_await engine::NextFrame();
    }
}

engine::Routine DialogueManager::StartDialogue(Conversation convo) {
    // EndDialogue acts on this flag, so a choice left over from an earlier conversation must not
    // survive into this one.
    activitySeleceted = false;
    DialogueView* v = View();
    const std::string where = runningWhere_;
    if (Unusable(convo, where)) {
        Finish();
        co_return;
    }

    // The intro, each line waiting for a tap; a question follows the last one at once.
    for (std::size_t i = 0; i < convo.introText.size(); ++i) {
        co_await RunLine(convo.introText[i]);
        if (i + 1 == convo.introText.size() && convo.YesNoExists()) break;
        while (!nextLine) co_await engine::NextFrame();
    }

    // The choice.
    if (v) v->ShowItemIcon(convo.itemNumber);
    respondedYes = respondedNo = respondedYesButNo = false;
    const std::string yesCaption = convo.yes.Get(), noCaption = convo.no.Get();
    // With both captions empty there is no question: the loop below is skipped and the outcome
    // stays WAITING.
    optionsAvailable = !yesCaption.empty() || !noCaption.empty();
    if (optionsAvailable && v) v->ShowChoice(yesCaption, noCaption);
    Response outcome = Response::WAITING;
    while (optionsAvailable) {
        if (respondedYes) {
            bool ok = false;
            // The deal is carried out at the moment of the yes. If it cannot be, because an item
            // or the money is missing, the outcome becomes YESBUTNO.
            switch (convo.convoType) {
                case Type::None:
                case Type::Casual: ok = true; break;
                case Type::ActivityRequest: ok = NextActivity(convo); break;
                case Type::TradeRequest: ok = TradeItem(convo); break;
                case Type::ItemRequest: ok = RemoveItem(convo); break;
                case Type::MoneyRequest: ok = RemoveMoney(convo); break;
                case Type::AdsRequest: {
                    const engine::Object* who = _characterInChat.get();
                    // The scene name and the object name joined: the object "Baker" in a scene
                    // "Town" gives "Town_Baker".
                    const std::string placement = (who && who->scene() ? who->scene()->name() : std::string()) + "_" +
                                                  (who ? who->name : std::string());
                    engine::Log(placement);
                    // Shared with the callback, because ForceClose may stop this routine while the
                    // video is running and the callback must still have somewhere to write.
                    auto watched = std::make_shared<bool>(false);
                    engine::Routine ad = Services().ads().ShowRewardedVideo([watched](bool r) { *watched = r; }, placement);
                    co_await ad;
                    ok = *watched;
                    break;
                }
            }
            outcome = ok ? Response::YES : Response::YESBUTNO;
            optionsAvailable = false;
        } else if (respondedNo) {
            outcome = Response::NO;
            optionsAvailable = false;
        } else {
            co_await engine::NextFrame();
        }
    }
    if (v) v->ShowChoice("", "");

    TalkBookkeeping();

    // What the answer earns, then what is said about it.
    const int gain = outcome == Response::WAITING ? 2 : outcome == Response::YES ? 3 : 0;
    if (!convo.busy) AddFriendShip(gain);
    switch (outcome) {
        case Response::WAITING: break;
        case Response::YES:
            co_await Say(convo.yesResponse);
            // This reward comes after the thanks; carrots from an inverted money request were
            // already spawned when the answer was given.
            if (convo.convoType == Type::AdsRequest && convo.carrotAmount > 0 && GM())
                GM()->SpawnCarrots(convo.carrotAmount, characterPosition_);
            break;
        case Response::NO: co_await Say(convo.noResponse); break;
        case Response::YESBUTNO:
            co_await Say(convo.yesButNoResponse);
            respondedYesButNo = true;
            break;
    }
    EndDialogue(convo);
}

void DialogueManager::TalkBookkeeping() {
    const engine::DateTime now = GameManager::CurrentTime();
    if (currentCharacter) {
        currentCharacter->lastTalkDate = now;
        // From now on CheckFriendship accepts just the busy lines of this character.
        currentCharacter->_lastTalk = false;
        return;
    }
    const engine::Object* who = _characterInChat.get();
    if (!who || !SaveManager::save || !GM()) return;
    if (auto* n = GM()->GetNonfriendableChar(who->name)) {
        n->SetLastTalk(now);
        return;
    }
    auto& list = SaveManager::save->nonfriendableData;
    if (list && !list->empty()) list->emplace_back(who->name);
}

void DialogueManager::DisplayNextSentence() {
    if (!running_) return;
    // The tutorial moves only while its tracking preference is "false" and no question is open.
    // With dialogs at 0, for example, a tap during the talk with CHAR_RUZI sets dialogs to 1 and
    // stepTutorial to 4.
    if (engine::PlayerPrefs::GetString("tutorialTracking") == "false" && !endNext && !optionsAvailable && currentDialogue) {
        const std::string& id = currentDialogue->charName.ID;
        if (engine::PlayerPrefs::GetInt("dialogs", 0) == 0 && id == "CHAR_RUZI") TutorialStep(1, 4);
        if (engine::PlayerPrefs::GetInt("dialogs", 0) == 3 && id == "CHAR_DODU") TutorialStep(4, 7);
        if (engine::PlayerPrefs::GetInt("dialogs", 0) == 4 && id == "CHAR_DODU" &&
            engine::PlayerPrefs::GetString("InTutorialShop") == "true")
            TutorialStep(5, 8);
        if (engine::PlayerPrefs::GetInt("dialogs", 0) == 9 && id == "CHAR_DODU") TutorialStep(10, 12);
    }
    // The running line or the wait after it picks this up: in mid-line it hurries the text,
    // afterwards it moves on.
    nextLine = true;
    endNext = true;
}

void DialogueManager::RespondedYes() {
    // A press counts only while a question is open, so a late one changes neither the answer nor
    // the tutorial.
    if (!optionsAvailable) return;
    const std::string id = currentDialogue ? currentDialogue->charName.ID : std::string();
    // Read once and followed by an else, so a single yes moves the tutorial by one step, from 1 to
    // 2 or from 2 to 3.
    const int dialogs = engine::PlayerPrefs::GetInt("dialogs", 0);
    if (dialogs == 1 && id == "CHAR_RUZI") TutorialStep(2, 5);
    else if (dialogs == 2 && id == "CHAR_RUZI") TutorialStep(3, 6);
    respondedYes = true;
}

void DialogueManager::RespondedNo() {
    if (!optionsAvailable) return;
    respondedNo = true;
}

void DialogueManager::AddFriendShip(int amount) {
    // Level 100 is final: neither gains nor losses change it.
    if (!currentCharacter || currentCharacter->friendShiplevel >= 100) return;
    int level = currentCharacter->friendShiplevel + amount;
    // Gains stop at 99, so 97 + 3 gives 99 and not 100; SelectFrom makes the last step. Losses
    // stop at 0, where the character counts as a stranger again.
    if (level > 98) level = 99;
    if (level <= 0) level = 0;
    currentCharacter->friendShiplevel = level;
    currentCharacter->_lastTalk = false;
}

bool DialogueManager::RemoveItem(const Conversation& convo) {
    InventoryService& inv = Services().inventory();
    // Inverted, the request becomes a gift: the item is added and the answer always succeeds.
    if (convo._invert) {
        inv.Add(convo.itemNumber);
        return true;
    }
    if (!inv.Has(convo.itemNumber)) return false;
    inv.RemoveOne(convo.itemNumber);
    return true;
}

bool DialogueManager::TradeItem(const Conversation& convo) {
    InventoryService& inv = Services().inventory();
    // Tested before anything moves, so a trade that fails costs the player nothing.
    if (!inv.Has(convo.itemNumber)) return false;
    inv.RemoveOne(convo.itemNumber);
    inv.Add(convo.itemNumberReward);
    return true;
}

bool DialogueManager::RemoveMoney(const Conversation& convo) {
    GameManager* gm = GM();
    if (!gm || !SaveManager::save) return false;
    if (convo._invert) {
        gm->SpawnCarrots(convo.carrotAmount, characterPosition_);
        return true;
    }
    // Having exactly the amount is enough: 5 carrots meet a request for 5.
    if (SaveManager::save->carrots < convo.carrotAmount) return false;
    gm->UseCarrots(convo.carrotAmount);
    return true;
}

bool DialogueManager::NextActivity(const Conversation& convo) {
    GameManager* gm = GM();
    if (!gm || !ActivityKnown(convo.nextActivityNum)) return false;
    const auto& a = gm->activities.activities[static_cast<std::size_t>(convo.nextActivityNum)];
    if (!a.CheckItems() || convo.nextActivityNum == CurrentActivity()) return false;
    // Only marks the choice. The switch itself waits for EndDialogue, so the answer is still
    // spoken during the old activity.
    activitySeleceted = true;
    return true;
}

// Undoes what OpenWindow set up, the menu hold included, so every way out of a conversation has to
// pass through here. It does not stop the routine; ForceClose does that itself.
void DialogueManager::Finish() {
    running_ = false;
    optionsAvailable = false;
    Services().menu().HoldForConversation(false);
    if (DialogueView* v = View()) {
        v->ShowItemIcon(0);
        v->CloseWindow();
    }
}

void DialogueManager::EndDialogue(Conversation& convo) {
    // Comes before the events: called after them, it would close a window that one of them had
    // just opened.
    Finish();
    GameManager* gm = GM();
    if (convo.convoType == Type::ActivityRequest && activitySeleceted && gm)
        gm->SetActivity(convo.nextActivityNum, true, true);
    // Does not depend on the answer: the character leaves after a no as well, unless dontPoof is
    // set.
    if (convo.convoType == Type::AdsRequest && currentDialogue && !currentDialogue->dontPoof) {
        Poof();
        if (engine::Object* who = _characterInChat.get()) {
            // Done while the object is still active, before it is switched off below.
            if (auto* st = who->GetComponent<CubicleSleepTime>()) st->SaveActivity();
            who->SetActive(false);
        }
    }
    // The general event fires first, then the one for the answer. A yes that could not be kept
    // fires its own event in place of the yes event.
    convo.endDialogueEvent.Invoke();
    if (respondedYes) {
        if (respondedYesButNo) convo.endDialogueYesButNoEvent.Invoke();
        else convo.endDialogueYesEvent.Invoke();
    }
    if (respondedNo) convo.endDialogueNoEvent.Invoke();
    // Requested after the events, so that it follows the changes they make.
    if (gm) gm->DelaySave();
}

void DialogueManager::Poof() {
    GameManager* gm = GM();
    if (!gm || gm->dustTemplate.empty() || !world()) return;
    if (engine::Object* dust = world()->InstantiateTemplate(gm->dustTemplate)) {
        // Slightly above and in front or behind along z from where the character stood when the
        // window opened; the rotation is that of the GameManager's object.
        dust->transform().SetPosition(characterPosition_ + engine::Vector3{0, 0.35f, 0.1f});
        dust->transform().SetRotation(gm->transform().rotation());
    }
}

void DialogueManager::ForceClose() {
    // Cuts the talk off without its remaining lines, bookkeeping or end events. An item or money
    // that has already changed hands is not returned.
    StopAllRoutines();
    Finish();
}
