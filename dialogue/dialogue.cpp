/*
 * Ties a character's object to its record in the game manager and to its conversations. Starting a
 * talk goes to the DialogueManager, while friendship and named conditions are changed on the
 * record found through Character(), which is cached per game manager. Line texts are completed
 * with current game values when they are read. For translation, SetIDs gives texts their IDs, and
 * Export and Import go through LineTexts and rely on those IDs to pair each text with its
 * translation.
 */
#include "dialogue/dialogue.h"

#include <cmath>
#include <set>

#include "core/game_services.h"
#include "dialogue/dialogue_manager.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "localisation/localisation_helper.h"
#include "persistence/save_manager.h"

namespace {

// A text counts as empty for a caption when it is missing or starts with a space or a line
// break: authors blank a caption that way without losing its translations by accident.
bool CountsAsEmpty(const std::string& text) { return text.empty() || text[0] == ' ' || text[0] == '\n'; }

// The two numbers are put back after clearing. The emptied ID is what makes LineTexts leave out a
// blanked answer.
void Clear(StringT& s) {
    const int category = s.categoryID, internal = s.internalID;
    s.Clear();
    s.ID.clear();
    s.categoryID = category;
    s.internalID = internal;
}

}  // namespace

// ---- Lines and values -------------------------------------------------------------------------

std::string DialogueTypes::DialogueValue::Text() const {
    using T = ValueType;
    // Values are read at the moment of the call, so the same line can show different numbers
    // later. The cases that read the manager or the save record fall back to 0 when it is missing.
    GameManager* gm = GameManager::instance;
    const auto* s = SaveManager::save.get();
    switch (valueType) {
        case T::ACTIVITYHOURSLEFT:
            // Whole hours, rounded down: 150 minutes give "2".
            return gm ? std::to_string(static_cast<int>(std::floor(gm->MinutesLeftInActivity(true) / 60.0))) : "0";
        case T::ACTIVITYMINUTESLEFT: return gm ? std::to_string(gm->MinutesLeftInActivity(false)) : "0";
        case T::DIARIESCOLLECTED: return std::to_string(s && s->diarySaves ? s->diarySaves->size() : 0);
        case T::ITEMSCOLLECTED: return std::to_string(s && s->inventoryItems ? s->inventoryItems->size() : 0);
        case T::RECYCLABLES: return std::to_string(s ? s->recyclables : 0);
        case T::NUMOFFOOD: return std::to_string(Services().inventory().FoodLeft());
        case T::CARROTS: return std::to_string(s ? s->carrots : 0);
        case T::EXPLORATION: return std::to_string(s ? s->maxExploration : 0);
        case T::TRAVELHOURSLEFT:
            return gm ? std::to_string(static_cast<int>(std::floor(gm->TravelTimeRemaining(true) / 60.0))) : "0";
        case T::TRAVELMINSLEFT: return gm ? std::to_string(gm->TravelTimeRemaining(false)) : "0";
    }
    return {};
}

std::string DialogueTypes::DialogueLine::Substitute(const std::string& text, const std::vector<DialogueValue>& values) {
    // One pass from left to right; inserted values are not scanned again, so braces in them would
    // stay. With a second value of 12, "{1:N0} of {{x}}" becomes "12 of {x}".
    std::string out;
    out.reserve(text.size() + 8);
    bool unknown = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled brace stands for one literal brace and must be handled before the placeholder
        // test, or "{{0}}" would be taken for a placeholder.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        const std::size_t close = text.find('}', i);
        // An opening brace that is never closed leaves the rest of the text as written.
        if (close == std::string::npos) {
            unknown = true;
            out.append(text, i, std::string::npos);
            break;
        }
        // {k} or {k:format}; the format of composite formatting is not needed for whole numbers.
        const std::string inside = text.substr(i + 1, close - i - 1);
        const std::string digits = inside.substr(0, inside.find_first_of(":,"));
        std::size_t k = 0;
        // At most three digits are accepted, which keeps k small; "{1000}" is shown as written.
        bool number = !digits.empty() && digits.size() < 4;
        for (char d : digits) {
            number = number && d >= '0' && d <= '9';
            if (number) k = k * 10 + static_cast<std::size_t>(d - '0');
        }
        if (number && k < values.size()) {
            out += values[k].Text();
        } else {
            unknown = true;
            // Copies the placeholder with both of its braces.
            out.append(text, i, close - i + 1);
        }
        // The loop's own step then moves past the closing brace.
        i = close;
    }
    if (unknown) {
        static std::set<std::string> reported;
        // A line may be shown many times, so each text is reported once. The cap bounds the set;
        // after 1000 different texts, further ones are no longer reported.
        if (reported.size() < 1000 && reported.insert(text).second)
            engine::LogWarning("A line names a value it does not have; shown as written: \"" + text + "\"");
    }
    return out;
}

std::string DialogueTypes::DialogueLine::Get() const {
    // Without values the text skips Substitute altogether, so doubled braces in such a line stay
    // doubled.
    if (!values || values->empty()) return text.Get();
    return Substitute(text.Get(), *values);
}

// ---- Conversations: identifiers -------------------------------------------------------------

void DialogueTypes::Conversation::SetID(const std::string& idRef) {
    // With idRef "Chi_0_", the second intro line gets "Chi_0_INTRO_1". Only the English text
    // decides below whether an answer is blank.
    for (std::size_t j = 0; j < introText.size(); ++j) introText[j].text.ID = idRef + "INTRO_" + std::to_string(j);
    if (CountsAsEmpty(yes.text.EN)) {
        Clear(yes.text);
        // Without a yes caption both lists that belong to it are dropped. A list that is present
        // but empty is kept and causes no warning.
        if (yesResponse && !yesResponse->empty()) {
            yesResponse.reset();
            engine::LogWarning("Yes response removed due to missing yes line on dialogue " + idRef);
        }
        if (yesButNoResponse && !yesButNoResponse->empty()) {
            yesButNoResponse.reset();
            engine::LogWarning("Yes but no response removed due to missing yes line on dialogue " + idRef);
        }
    } else {
        yes.text.ID = idRef + "YES";
    }
    if (CountsAsEmpty(no.text.EN)) {
        Clear(no.text);
        if (noResponse && !noResponse->empty()) {
            noResponse.reset();
            engine::LogWarning("No response removed due to missing no line on dialogue " + idRef);
        }
    } else {
        no.text.ID = idRef + "NO";
    }
    // Runs after the removals above, so a dropped list is skipped and gets no IDs.
    auto number = [&](std::optional<std::vector<DialogueLine>>& lines, const char* what) {
        if (!lines) return;
        for (std::size_t j = 0; j < lines->size(); ++j) (*lines)[j].text.ID = idRef + what + std::to_string(j);
    };
    number(yesResponse, "YESRESPONSE_");
    number(yesButNoResponse, "YESBUTNORESPONSE_");
    number(noResponse, "NORESPONSE_");
}

std::vector<StringT*> DialogueTypes::Conversation::LineTexts() {
    // The pointers lead into this conversation's own lines: callers can edit the texts in place,
    // but must not keep the pointers once a line list changes or is reset.
    std::vector<StringT*> out;
    for (auto& l : introText) out.push_back(&l.text);
    // Blanked answers have an empty ID after SetID, so they are not offered for translation.
    if (!yes.text.ID.empty()) out.push_back(&yes.text);
    if (!no.text.ID.empty()) out.push_back(&no.text);
    for (auto* list : {&yesResponse, &yesButNoResponse, &noResponse})
        if (*list)
            for (auto& l : **list) out.push_back(&l.text);
    return out;
}

const char* DialogueTypes::ConvoTypeName(Conversation::ConvoType t) {
    using C = Conversation::ConvoType;
    switch (t) {
        case C::None: return "None";
        case C::Casual: return "Casual";
        case C::ActivityRequest: return "ActivityRequest";
        case C::TradeRequest: return "TradeRequest";
        case C::ItemRequest: return "ItemRequest";
        case C::MoneyRequest: return "MoneyRequest";
        case C::AdsRequest: return "AdsRequest";
    }
    return "?";
}

const char* DialogueTypes::BandName(Conversation::FriendshipRequirement r) {
    using F = Conversation::FriendshipRequirement;
    switch (r) {
        case F::All: return "All";
        case F::Stranger: return "Stranger";
        case F::Acquaintance: return "Acquaintance";
        case F::Friend: return "Friend";
        case F::GoodFriend: return "GoodFriend";
        case F::BestFriend: return "BestFriend";
        case F::BestFriendForever: return "BestFriendForever";
    }
    return "?";
}

// ---- The component ----------------------------------------------------------------------------

void Dialogue::Describe(engine::TypeBuilder<Dialogue>& t) {
    // InitiateConvo is overloaded, so each cast picks one version, and the one taking an index is
    // registered under its own name.
    t.Field("overrideSprite", &Dialogue::overrideSprite)
        .Field("charName", &Dialogue::charName)
        .Field("conversations", &Dialogue::conversations)
        .Field("dontPoof", &Dialogue::dontPoof)
        .Field("jsonData", &Dialogue::jsonData)
        .Method("InitiateConvo", static_cast<void (Dialogue::*)()>(&Dialogue::InitiateConvo))
        .Method("InitiateConvoAt", static_cast<void (Dialogue::*)(int)>(&Dialogue::InitiateConvo))
        .Method("AddFriendship", &Dialogue::AddFriendship)
        .Method("AddCarrots", &Dialogue::AddCarrots)
        .Method("UseCarrots", &Dialogue::UseCarrots)
        .Method("SetActivity", &Dialogue::SetActivity)
        .Method("Focus", &Dialogue::Focus)
        .Method("Free", &Dialogue::Free)
        .Method("SaveChar", &Dialogue::SaveChar)
        .Method("SetBusy", &Dialogue::SetBusy)
        .Method("CheckForCondition", &Dialogue::CheckForCondition)
        .Method("CompleteCondition", &Dialogue::CompleteCondition)
        .Method("CompleteDailyCondition", &Dialogue::CompleteDailyCondition)
        .Method("CompleteMonthlyCondition", &Dialogue::CompleteMonthlyCondition)
        .Method("CompleteYearlyCondition", &Dialogue::CompleteYearlyCondition)
        .Method("RemoveCondition", &Dialogue::RemoveCondition);
}

// Matches the English name, whatever language is shown. The pointer refers to the manager's own
// entry, so changes made through it change the game's state.
GameManager::Characters* Dialogue::GetCharacter() const {
    GameManager* gm = GameManager::instance;
    if (!gm) return nullptr;
    for (auto& c : gm->characters)
        if (c.name == charName.EN) return &c;
    return nullptr;
}

GameManager::Characters* Dialogue::Character() {
    // A new game manager (a new world) has its own table; what was cached belongs to the old one.
    if (cachedFor_ != GameManager::instance) {
        character = nullptr;
        noCharExists = false;
        cachedFor_ = GameManager::instance;
    }
    if (!character && !noCharExists) {
        character = GetCharacter();
        // A failed search is remembered only when there was a manager to search, which spares
        // characters outside the table a new search on every call.
        if (!character && GameManager::instance) noCharExists = true;
    }
    return character;
}

void Dialogue::InitiateConvo() {
    if (DialogueManager* m = DialogueManager::instance) m->InitiateConvo(*this);
    else engine::LogWarning("No dialogue window to talk to " + charName.EN + " in");
}

void Dialogue::InitiateConvo(int i) {
    if (DialogueManager* m = DialogueManager::instance) m->InitiateConvo(*this, i);
    else engine::LogWarning("No dialogue window to talk to " + charName.EN + " in");
}

void Dialogue::AddFriendship(int i) {
    // Characters without a record are skipped, and the sum is not limited here, so a negative i
    // lowers the level.
    if (auto* c = Character()) c->friendShiplevel += i;
}

void Dialogue::AddCarrots(int i) {
    if (GameManager::instance) GameManager::instance->AddCarrots(i);
}

void Dialogue::UseCarrots(int i) {
    if (GameManager::instance) GameManager::instance->UseCarrots(i);
}

void Dialogue::SetActivity(int i) {
    if (GameManager::instance) GameManager::instance->SetActivity(i, true, true);
}

void Dialogue::Focus() { Services().camera().FocusX(transform().position().x); }

void Dialogue::Free() { Services().camera().Follow(nullptr); }

// The name given goes to the saved sleeps; this character's own record is not touched.
void Dialogue::SaveChar(const std::string& name) { SaveManager::SaveSleep(name); }

// Only conversations of type None are marked; requests and casual talks keep their state.
void Dialogue::SetBusy() {
    for (auto& c : conversations)
        if (c.convoType == Conversation::ConvoType::None) c.busy = true;
}

// More than a query: an entry that has expired is renewed, and the answer is then true. False
// means there is no entry of that name, or no character.
bool Dialogue::CheckForCondition(const std::string& name) {
    auto* c = Character();
    if (!c) return false;
    for (auto& cond : c->conditions) {
        if (cond.conditionName != name) continue;
        if (!cond.IsValid()) cond.Renew();
        return true;
    }
    return false;
}

void Dialogue::Complete(const std::string& name, int expiryDays) {
    // An existing entry is never doubled. It also keeps the expiry it was made with: a name first
    // completed as daily is not stored again with 365 when completed as yearly.
    if (CheckForCondition(name)) return;
    auto* c = Character();
    if (!c) return;
    c->conditions.emplace_back(name, expiryDays);
}

// The four variants differ only in the expiryDays they pass, and a month counts as 28 days.
void Dialogue::CompleteCondition(const std::string& name) { Complete(name, 0); }
void Dialogue::CompleteDailyCondition(const std::string& name) { Complete(name, 1); }
void Dialogue::CompleteMonthlyCondition(const std::string& name) { Complete(name, 28); }
void Dialogue::CompleteYearlyCondition(const std::string& name) { Complete(name, 365); }

void Dialogue::RemoveCondition(const std::string& name) {
    auto* c = Character();
    if (!c) return;
    for (auto it = c->conditions.begin(); it != c->conditions.end(); ++it)
        if (it->conditionName == name) {
            // Erasing ends the use of the iterator, so the method returns at once. One removal is
            // enough as long as entries are added through Complete, which keeps names unique.
            c->conditions.erase(it);
            return;
        }
}

// Every condition must hold, so a conversation that lists none passes.
bool Dialogue::CheckConditions(const Conversation& convo) const {
    for (const auto& cond : convo.conditionsRequired)
        if (!CheckCondition(cond)) return false;
    return true;
}

bool Dialogue::CheckCondition(const ConvoCondition& condition) const { return condition.CheckCondition(charName.EN); }

// ---- Authoring --------------------------------------------------------------------------------

std::string Dialogue::NameID(const std::string& english) {
    // Only the letters a to z are raised: "Chi" gives "CHAR_CHI", while accented letters and
    // spaces stay as they are.
    std::string upper = english;
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return "CHAR_" + upper;
}

void Dialogue::SetConversationIDs(const std::string& objectName, std::vector<Conversation>& list) {
    // The position is part of the ID, as in "Chi_0_". Inserting or moving a conversation renumbers
    // those after it, and translations stored under the old IDs no longer match.
    for (std::size_t i = 0; i < list.size(); ++i) list[i].SetID(objectName + "_" + std::to_string(i) + "_");
}

void Dialogue::SetIDs(const std::string& objectName, StringT& name, std::vector<Conversation>& list) {
    // The name's ID comes from the English name, but conversation IDs come from the object's name,
    // so renaming the object changes only the latter.
    name.ID = NameID(name.EN);
    SetConversationIDs(objectName, list);
}

void Dialogue::SetIDs() { SetIDs(gameObject() ? gameObject()->name : std::string(), charName, conversations); }

void Dialogue::Export() {
    // The texts are copied into the table, so the conversations stay unchanged.
    StringTWrapper table;
    for (auto& c : conversations)
        for (StringT* s : c.LineTexts()) table.texts.push_back(*s);
    const std::string text = engine::ToJson(table);
    // What a translator pastes between other tables: the list without its wrapper.
    constexpr std::size_t kOpen = 10;  // {"texts":[
    // Cuts the 10 opening characters and the closing "]}". This needs ToJson to write the wrapper
    // without spaces. An empty table is exactly 12 characters long and gives an empty string.
    jsonData = text.size() >= kOpen + 2 ? text.substr(kOpen, text.size() - kOpen - 2) : std::string();
}

int Dialogue::Import() {
    int updated = 0;
    std::string error;
    StringTWrapper wrapper;
    // Puts back the wrapper that Export cuts off. If the text does not parse, the conversations
    // and jsonData stay as they were and the result is 0.
    if (!engine::FromJson("{\"texts\": [" + jsonData + "]}", wrapper, &error)) {
        engine::LogWarning("The dialogue's texts do not read: " + error);
        return 0;
    }
    for (auto& c : conversations)
        for (StringT* s : c.LineTexts()) {
            bool found = false;
            // The ID is looked for first so that a line without a translation can be logged and
            // left out of the count.
            for (const auto& t : wrapper.texts)
                found = found || t.ID == s->ID;
            if (!found) {
                engine::Log("No translation for " + s->ID + "; it keeps its texts");
                continue;
            }
            LocalisationHelper::SearchAndReplace(*s, wrapper);
            // Counts the texts that found their ID, even if the translation equals what was there.
            ++updated;
        }
    // Rebuilds jsonData from the conversations, so pasted entries that matched no line disappear
    // from it and lines without a translation appear with their present texts.
    Export();
    return updated;
}
