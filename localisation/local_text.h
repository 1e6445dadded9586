#pragma once
#include <string>

#include "engine/platform/locale.h"
#include "localisation/string_t.h"

class LocalisedTextBox;

// Shows the version that matches the device's language, whatever the game language is: for
// the few texts seen before a language is chosen. No English stand-in: an empty version shows
// as empty. (A plain class until the engine's components land; Start() is the component step.)
class LocalText {
public:
    StringT text;
    LocalisedTextBox* TextComponent = nullptr;

    void Start();

    static const std::string& TextFor(const StringT& text, engine::SystemLanguage device);
};
