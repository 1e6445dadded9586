#pragma once
// A text that plays its letters in one after another, or takes them away from the end. Tags
// such as "<size=36>" mark a run of the text for a richer text box; this one shows the letters
// and leaves the tags out.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

class AnimatedText : public engine::Component {
public:
    engine::Ref<engine::TextBox> box;
    std::string text;
    float lettersPerSecond = 30;
    float popScale = 1.25f;  // how big a bouncing play starts
    bool startShown = true;  // off: nothing shows until it is played

    static void Describe(engine::TypeBuilder<AnimatedText>& t);
    void Awake() override;
    void Update() override;

    // Shown whole at once (a play under way goes on with the new text).
    void SetText(const std::string& value);
    // Letters in from the first; with `bounce` the text also pops from larger to its size.
    void Play(bool bounce);
    // Letters away from the last.
    void Reverse();

    bool playing() const { return direction_ != 0; }
    // What the player sees: the text without its tags, as far as it has played.
    std::string Shown() const;

    static std::string WithoutTags(const std::string& s);

private:
    void Show();
    float letters_ = 0;
    int direction_ = 0;
    bool bounce_ = false;
    float pop_ = 0;
};
