#pragma once
#include <string>

#include "engine/core/component.h"
#include "localisation/string_t.h"

namespace engine { template <class T> class TypeBuilder; }
class LocalisedTextBox;

// Fills the text box on its object from a StringT when it starts. The first one to start in the
// process also settles the game language: the saved game's, or the device's for a new player.
class LocalisedText : public engine::Component {
public:
    StringT text;
    static bool loadedLang;

    void Start() override;
    static void Describe(engine::TypeBuilder<LocalisedText>& t);

    // The text box it fills: the one on its own object.
    LocalisedTextBox* TextComponent() const;
    // The start step on a given box (tests, and boxes that live elsewhere).
    void StartWith(LocalisedTextBox* box);

    // The language the first start settles on: the "language" of the saved game in the
    // preference "save", unless it holds the new-game marker "newSave"; else the device's.
    static StringT::Language StartLanguage();
};
