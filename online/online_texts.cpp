/*
 * Looks up interface strings in a table loaded on the first call and kept for the whole process; a
 * failed load is kept as well, so it is neither retried nor logged again.
 */
#include "online/online_texts.h"

#include <optional>

#include "engine/core/log.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_settings.h"

std::string OnlineText(const std::string& id) {
    static const std::optional<InterfaceTexts> texts = [] {
        std::string error;
        auto loaded = InterfaceTexts::Load(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()), &error);
        if (!loaded) engine::LogError("Interface strings not loaded: " + error);
        return loaded;
    }();
    const InterfaceTexts::UIString* s = texts ? texts->Find(id) : nullptr;
    return s ? s->text.Get() : id;
}
