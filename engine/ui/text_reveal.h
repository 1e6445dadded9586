#pragma once
#include <string>

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

// A text of the interface that appears character by character: each character starts `delay`
// seconds after the one before it and takes `duration` to appear. The whole text is laid out
// from the start, so words never jump to the next line as they are revealed. It runs on
// unscaled time, so a paused world does not freeze what someone is saying.
class TextReveal : public TextBox {
public:
    float duration = 0.2f;
    float delay = 0.05f;

    static void Describe(TypeBuilder<TextReveal>& t);

    // Puts the text in and starts it from the beginning.
    void Play(const std::string& sentence);
    // Until the last character has fully appeared.
    bool IsPlaying() const { return playing_; }
    // What remains is revealed at this pace.
    void SetSpeed(float newDuration, float newDelay);
    // Everything at once.
    void Complete();
    // Characters (code points) shown, and in all.
    int VisibleCharacters() const;
    int CharacterCount() const { return count_; }
    // Advances the reveal by dt seconds (the frame step calls it with the unscaled frame time).
    void Advance(float dt);

    void Update() override;
    void Draw(DrawList& out, float alpha) const override;

private:
    int count_ = 0;
    float shown_ = 0;  // characters started, with fraction
    float tail_ = 0;   // seconds since the last one started
    bool playing_ = false;
};

}  // namespace engine
