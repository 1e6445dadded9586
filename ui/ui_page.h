#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"

// The base of every page and popup of the interface. Setting `Visible` shows or hides the
// page's object; a page with a canvas group fades in and out instead of popping, and while it
// fades out it still counts as open, so a tap in those moments never reaches the world.
class UIPage : public engine::Component {
public:
    bool visible = false;
    bool notified = false;
    bool reverseTimer = false;
    float visibleTimer = 0;
    bool forceCloseOnFocus = true;
    // Seconds of the fade in and out (with a canvas group); 0: none.
    float fadeTime = 0.2f;
    // The back key closes this page alone (the carrot page, the support and code popups);
    // any other page makes it close them all.
    bool closesAlone = false;
    // The page-open and page-close sounds play as it opens and closes.
    bool sounds = true;
    engine::Ref<engine::CanvasGroup> group;

    static void Describe(engine::TypeBuilder<UIPage>& t);

    void Awake() override;

    bool Visible() const { return visible; }
    void SetVisible(bool v);
    // Shown, or still fading out.
    bool Showing() const;
    bool Fading() const { return fadeOut_ || (visible && group && group->alpha < 1); }

    virtual void Open();
    virtual void LateUIUpdate();
    virtual void Close();
    virtual void Notify();
    virtual void UIUpdate() {}
    // The display language changed: texts the page composes itself are made again.
    virtual void ApplyTexts() {}
    // Closes at once, without the fade.
    void CloseInstant();
    // Fade the screen to black, open the page while it is dark, fade back, show the back button.
    void OpenDelay();

    // The fade of the page's own group, run by the controller after the updates.
    void StepFade(float dt);

protected:
    bool fadeOut_ = false;
};
