#include <optional>

#include "engine/core/log.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_settings.h"
#include "localisation/strings_service.h"

namespace {
// Read once, on the first text asked for.
const InterfaceTexts* Texts() {
    static std::optional<InterfaceTexts> texts = [] {
        std::string error;
        auto loaded = InterfaceTexts::Load(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()), &error);
        if (!loaded) engine::LogError("Interface strings not loaded: " + error);
        return loaded;
    }();
    return texts ? &*texts : nullptr;
}
}  // namespace

std::string InterfaceStrings::UiString(int position) {
    const InterfaceTexts* texts = Texts();
    if (!texts || position < 0 || position >= static_cast<int>(texts->uiStrings.size())) return {};
    return texts->uiStrings[static_cast<std::size_t>(position)].text.Get();
}
