/*
 * Shows a text letter by letter by keeping a fractional count of visible letters and rebuilding
 * the box's text from it. Play and Reverse set the direction; Update moves the count each frame,
 * stops it at either end and lets the pop die away. The result reaches the screen through Show,
 * which writes both the text and the scale.
 */
#include "minigames/animated_text.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace {
// Letters, not bytes: a UTF-8 sequence is one letter.
std::size_t LetterCount(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; counting only the others makes a two-byte
    // letter add 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
std::string FirstLetters(const std::string& s, std::size_t letters) {
    std::size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stopping at the lead byte of the next letter keeps all bytes of the last one, so no
            // sequence is cut in half.
            if (n == letters) break;
            ++n;
        }
    }
    return s.substr(0, i);
}
}  // namespace

void AnimatedText::Describe(engine::TypeBuilder<AnimatedText>& t) {
    t.Field("box", &AnimatedText::box)
        .Field("text", &AnimatedText::text)
        .Field("lettersPerSecond", &AnimatedText::lettersPerSecond)
        .Field("popScale", &AnimatedText::popScale)
        .Field("startShown", &AnimatedText::startShown)
        .Method("Play", &AnimatedText::Play)
        .Method("Reverse", &AnimatedText::Reverse);
}

void AnimatedText::Awake() {
    if (!box) box = GetComponent<engine::TextBox>();
    if (text.empty() && box) text = box->text;
    letters_ = startShown ? static_cast<float>(LetterCount(WithoutTags(text))) : 0;
    Show();
}

std::string AnimatedText::WithoutTags(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            // A '<' with no '>' after it is kept as an ordinary letter.
            const std::size_t close = s.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string AnimatedText::Shown() const {
    return FirstLetters(WithoutTags(text), static_cast<std::size_t>(std::max(0.0f, letters_)));
}

void AnimatedText::Show() {
    if (box) box->text = Shown();
    const float s = 1 + (popScale - 1) * pop_;
    transform().localScale = {s, s, 1};
}

void AnimatedText::SetText(const std::string& value) {
    text = value;
    // At rest the count jumps to the whole text; during a play it stays, and Update ends at the
    // new length.
    if (direction_ == 0) letters_ = static_cast<float>(LetterCount(WithoutTags(text)));
    Show();
}

void AnimatedText::Play(bool bounce) {
    letters_ = 0;
    direction_ = 1;
    bounce_ = bounce;
    pop_ = bounce ? 1.0f : 0.0f;
    Show();
}

void AnimatedText::Reverse() {
    direction_ = -1;
    bounce_ = false;
    pop_ = 0;
}

void AnimatedText::Update() {
    if (direction_ == 0 && pop_ <= 0) return;
    const float dt = engine::Time::Get().unscaledDeltaTime;
    const float all = static_cast<float>(LetterCount(WithoutTags(text)));
    letters_ += static_cast<float>(direction_) * lettersPerSecond * dt;
    if (direction_ > 0 && letters_ >= all) {
        letters_ = all;
        direction_ = 0;
    } else if (direction_ < 0 && letters_ <= 0) {
        letters_ = 0;
        direction_ = 0;
    }
    // The pop falls by 4 a second, so a bounce lasts a quarter of a second, however long the text
    // is.
    pop_ = std::max(0.0f, pop_ - dt * 4);
    Show();
}
