#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

class DateFormat;

// The reset scene: a short series of questions that, confirmed, keeps the game as a backup,
// erases every stored copy of it and quits; the next start is a new game. The questions, their
// answers and what each answer does are scene data.
class ResetSave : public engine::Component {
public:
    struct Question {
        std::string introText;  // interface strings
        std::string yes;
        std::string no;          // empty: only the yes button is usable
        engine::Event yesEvent;
        engine::Event noEvent;
        template <class V> void Fields(V& v) {
            v("introText", introText);
            v("yes", yes);
            v("no", no);
            v("yesEvent", yesEvent);
            v("noEvent", noEvent);
        }
    };

    engine::Ref<engine::Image> blackOut;
    engine::Ref<engine::Image> mystery;
    engine::Ref<engine::TextBox> introText;
    engine::Ref<engine::TextBox> yesText, noText;
    engine::Ref<engine::Button> yesBtn, noBtn;
    // The day the game began, in the language's order of dates.
    engine::Ref<DateFormat> since;
    std::vector<Question> questions;
    // Characters of a question revealed a second.
    float revealSpeed = 45;

    static void Describe(engine::TypeBuilder<ResetSave>& t);

    void Start() override;
    void RunQuestion(int questionIndex);
    void WipeData();
    void ReturnToGame();
    void SwitchScene(const std::string& sceneName);

    // How far the running question is told, 0 to 1.
    float progress = 0;

private:
    engine::Routine FadeIn();
    engine::Routine Tell(int index);
    engine::Routine FadeOutThen(std::function<void()> then);
    void SetAlpha(engine::Image* image, float alpha);
    int telling_ = -1;
};
