#pragma once
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "ui/ui_page.h"

// Help and privacy, from the options page: a way to the help page, and the privacy choices.
// The player says where they live (California, or the EU and the UK), reads what opting out
// means there, and opts out of advertisements and tracking (and of that law's processing) or
// back in.
class SupportPopup : public UIPage {
public:
    enum class Region { None, California, EUUK };

    engine::Ref<UIPage> page;  // the page the support button opens
    engine::Ref<engine::Object> LocationButtons;
    engine::Ref<engine::Object> CaliforniaText;
    engine::Ref<engine::Object> EUUKText;
    engine::Ref<engine::Object> OptButtons;
    // Says whether the player is opted out now.
    engine::Ref<engine::TextBox> stateText;

    SupportPopup() { closesAlone = true; }
    static void Describe(engine::TypeBuilder<SupportPopup>& t);

    void Open() override;
    void Close() override;
    void ApplyTexts() override;

    void SupportButton();
    void California();
    void EUUK();
    void OptOut();
    void OptIn();

    Region region() const { return region_; }

private:
    void Show(Region r);
    Region region_ = Region::None;
};
