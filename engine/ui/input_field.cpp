/*
 * Edits one line of UTF-8 text for the single field that holds the focus. A released tap calls
 * Focus, Update then applies each frame's typing and clipboard keys, and EndEdit gives the focus
 * up and reports the text. Changes made through SetText or SetTextWithoutNotify go through Clean,
 * and Show copies the result with its caret into the text box.
 */
#include "engine/ui/input_field.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// The one field being edited, or null. It is a bare pointer, cleared by EndEdit, which OnDisable
// calls for a focused field.
InputField*& Focused() {
    static InputField* f = nullptr;
    return f;
}

// Bytes of the UTF-8 character that starts at `i`, or 0 for a broken sequence.
std::size_t CharLength(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a continuation byte in this place matches none of
    // them and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// Takes bytes off the end up to and including the lead byte: for C3 A9 it drops A9, sees a
// continuation byte and drops C3 as well.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("SetText", &InputField::SetText)
        .Method("Focus", &InputField::Focus)
        .Method("EndEdit", &InputField::EndEdit);
}

std::string InputField::Clean(const std::string& utf8, int limit) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = CharLength(utf8, i);
        if (n == 0) {  // a broken byte is dropped, not passed on to the font
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (n == 1 && (c < 0x20 || c == 0x7F)) {
            // Line breaks and tabs of a pasted text become spaces on one line.
            if (c == '\n' || c == '\r' || c == '\t') out += ' ';
            i += 1;
            continue;
        }
        if (limit > 0 && count >= static_cast<std::size_t>(limit)) break;
        out.append(utf8, i, n);
        ++count;
        i += n;
    }
    return out;
}

std::size_t InputField::CharacterCount(const std::string& utf8) {
    std::size_t n = 0;
    // Continuation bytes are skipped, so each character counts once by its lead byte.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = Clean(t, characterLimit);
    Show();
}

void InputField::SetText(const std::string& t) {
    const std::string before = text_;
    SetTextWithoutNotify(t);
    // Compared after cleaning, so input that the limit cuts off again raises no event.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Focus() {
    if (!interactable) return;
    // The other field ends first, so its onEndEdit runs before this one takes the focus.
    if (Focused() && Focused() != this) Focused()->EndEdit();
    Focused() = this;
    focused_ = true;
    blink_ = 0;
    Show();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // The focus is cleared before the event is raised, so a listener that calls EndEdit again
    // returns at once.
    focused_ = false;
    if (Focused() == this) Focused() = nullptr;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    if (focused_) EndEdit();
}

void InputField::OnPointerUp(const PointerData&, bool over) {
    if (!over || !interactable) return;
    // One enabled group that is not interactable, on this object or anywhere above it, is enough
    // to refuse the focus.
    for (const Object* o = gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return;
    Focus();
}

void InputField::Update() {
    if (!focused_) return;
    // A press anywhere outside the field ends the edit.
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        const Graphic* g = EventSystem::Raycast(t.position);
        bool inside = false;
        // Walking up from the graphic that was hit lets children of the field count as inside. A
        // press on no graphic at all skips the loop and ends the edit.
        for (const Object* o = g ? g->gameObject() : nullptr; o; o = o->parent())
            if (o == gameObject()) inside = true;
        if (!inside) {
            EndEdit();
            return;
        }
    }
    // The frame's edits gather in a copy and reach SetText once, so onValueChanged fires at most
    // once here.
    std::string next = text_;
    next += Input::textInput();
    if (Input::keyPressed(Key::Backspace)) PopCharacter(next);
    if (Input::keyPressed(Key::Delete) || Input::keyPressed(Key::Cut)) {
        // Cut copies before the text is cleared below.
        if (Input::keyPressed(Key::Cut)) Clipboard::Current().SetText(next);
        if (Input::keyPressed(Key::Cut) || Input::keyPressed(Key::Delete)) next.clear();
    }
    if (Input::keyPressed(Key::Copy)) Clipboard::Current().SetText(next);
    if (Input::keyPressed(Key::Paste)) next += Clipboard::Current().GetText();
    if (next != text_) SetText(next);
    // Unscaled time keeps the caret blinking while the game is paused or slowed.
    blink_ += Time::Get().unscaledDeltaTime;
    Show();
    // Last, so that text typed in the same frame is already in what onEndEdit receives.
    if (Input::keyPressed(Key::Enter)) EndEdit();
}

void InputField::Show() {
    if (Object* p = placeholder.get()) p->SetActive(text_.empty() && !focused_);
    TextBox* box = textComponent.get();
    if (!box) return;
    // The caret blinks at the end while the field is focused.
    const bool caret = focused_ && static_cast<int>(blink_ * 2) % 2 == 0;
    box->text = caret ? text_ + "|" : text_;
}

}  // namespace engine
