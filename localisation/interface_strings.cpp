/*
 * Answers requests for an interface string or its font by position in the content's table. Both
 * lookups go through Texts(), which holds the loaded table for the rest of the run; the font
 * lookup then maps the entry's font choice to the current font switch. A failed load or a position
 * outside the table gives an empty result.
 */
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_helper.h"
#include "localisation/localisation_settings.h"
#include "localisation/strings_service.h"

namespace {
// Read once, on the first text asked for.
const InterfaceTexts* Texts() {
    // A failed load is remembered too: the error is logged once, and later calls get null without
    // reading the file again.
    static std::optional<InterfaceTexts> texts = [] {
        std::string error;
        auto loaded = InterfaceTexts::Load(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()), &error);
        if (!loaded) engine::LogError("Interface strings not loaded: " + error);
        return loaded;
    }();
    return texts ? &*texts : nullptr;
}
}  // namespace

const InterfaceTexts* LoadedInterfaceTexts() { return Texts(); }

Strings::Font InterfaceStrings::UiStringFont(int position) {
    const InterfaceTexts* texts = Texts();
    if (!texts || position < 0 || position >= static_cast<int>(texts->uiStrings.size())) return {};
    // The world's helper knows the fonts; before there is one (tools, a world without it) the
    // content's table, read once.
    const LocalisationHelper* helper = LocalisationHelper::instance;
    // Checked on each call, so a helper that appears later takes over from the fallback table.
    if (!helper) {
        static const std::unique_ptr<LocalisationHelper> table = [] {
            auto h = std::make_unique<LocalisationHelper>();
            h->LoadFontSwitches();
            return h;
        }();
        helper = table.get();
    }
    const LocalisationHelper::FontSwitch& fonts = helper->GetFontSwitch();
    const LocalisationHelper::Font* font = nullptr;
    switch (texts->uiStrings[static_cast<std::size_t>(position)].useFontSwitch) {
        case 1: font = &fonts.defaultFont; break;
        case 2: font = &fonts.altFont; break;
        case 3: font = &fonts.altFont2; break;
        default: return {};
    }
    return {font->file, font->faceIndex};
}

std::string InterfaceStrings::UiString(int position) {
    const InterfaceTexts* texts = Texts();
    if (!texts || position < 0 || position >= static_cast<int>(texts->uiStrings.size())) return {};
    return texts->uiStrings[static_cast<std::size_t>(position)].text.Get();
}
