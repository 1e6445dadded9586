/*
 * Reveals a sentence by a clock, counting the started characters in shown_ and, once the last has
 * started, the seconds since then in tail_. Play resets both, Update feeds Advance each frame, and
 * Draw emits the full text but stamps the command with how many characters to show.
 */
#include "engine/ui/text_reveal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/input_field.h"

namespace engine {

void TextReveal::Describe(TypeBuilder<TextReveal>& t) {
    t.Inherit<TextBox>()
        .Field("duration", &TextReveal::duration)
        .Field("delay", &TextReveal::delay)
        .Method("Complete", &TextReveal::Complete);
}

void TextReveal::Play(const std::string& sentence) {
    text = sentence;
    count_ = static_cast<int>(InputField::CharacterCount(text));
    // The first character starts at once, without waiting for delay.
    shown_ = count_ > 0 ? 1.0f : 0.0f;
    tail_ = 0;
    playing_ = true;
    if (count_ == 0 && duration <= 0) playing_ = false;
}

void TextReveal::SetSpeed(float newDuration, float newDelay) {
    duration = newDuration;
    delay = newDelay;
}

void TextReveal::Complete() {
    shown_ = static_cast<float>(count_);
    tail_ = duration;
    playing_ = false;
}

int TextReveal::VisibleCharacters() const {
    return std::clamp(static_cast<int>(std::floor(shown_)), 0, count_);
}

void TextReveal::Advance(float dt) {
    if (!playing_ || dt <= 0) return;
    if (shown_ < count_) {
        if (delay <= 0) {
            shown_ = static_cast<float>(count_);
        } else {
            const float before = shown_;
            // With 3 characters, delay 0.05, shown_ 2.5 and dt 0.1, the last one starts after
            // 0.025 s, which leaves tail_ at 0.075.
            shown_ = std::min(static_cast<float>(count_), shown_ + dt / delay);
            // The last character started part-way through this step.
            if (shown_ >= count_) tail_ = dt - (count_ - before) * delay;
            else tail_ = 0;
        }
    } else {
        tail_ += dt;
    }
    if (shown_ >= count_ && tail_ >= duration) playing_ = false;
}

void TextReveal::Update() { Advance(Time::Get().unscaledDeltaTime); }

void TextReveal::Draw(DrawList& out, float alpha) const {
    const std::size_t before = out.commands.size();
    TextBox::Draw(out, alpha);
    // TextBox::Draw adds nothing for empty or transparent text; without the size check the count
    // would land on another graphic's command.
    if (out.commands.size() > before) out.commands.back().revealCharacters = VisibleCharacters();
}

}  // namespace engine
