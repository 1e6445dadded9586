#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

// "What is Pilco doing?": a small label with the running activity's name in the player's
// language and, where it has an end, the minutes it still runs. A tap on Pilco shows it for a
// few seconds; the options page can keep it on screen.
class ActivityLabel : public engine::Component {
public:
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::TextBox> text;
    float showSeconds = 4;

    static void Describe(engine::TypeBuilder<ActivityLabel>& t);
    void Update() override;
    // Puts the text in place and shows or hides the panel.
    void Refresh();
    void Show();

    // The label's text for the running activity: its name, and the time left when it has one.
    static std::string TextFor(const std::string& activityName, const std::string& displayName, int minutesLeft);

private:
    float shownFor_ = 0;
};

// An item's picture that flies from where it appeared to the bag button, then bounces the bag.
class FlyingItem : public engine::Component {
public:
    engine::Vector2 from, to;  // screen pixels
    engine::Ref<engine::Object> target;  // followed while it moves (the bag button of an opening menu)
    float duration = 0.8f;
    float t = 0;
    static void Describe(engine::TypeBuilder<FlyingItem>& t) {}
    void Update() override;
};
