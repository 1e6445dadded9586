#pragma once
#include <string>

#include "localisation/string_t.h"

class LocalisedTextBox;

// Fills a text box from a StringT when it starts. The first one to start in the process also
// settles the game language: the saved game's, or the device's for a new player.
// (A plain class until the engine's components land; Start() is the component step.)
class LocalisedText {
public:
    StringT text;
    LocalisedTextBox* TextComponent = nullptr;
    static bool loadedLang;

    void Start();

    // The language the first start settles on: the "language" of the saved game in the
    // preference "save", unless it holds the new-game marker "newSave"; else the device's.
    static StringT::Language StartLanguage();
};
