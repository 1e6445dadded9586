#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/platform/locale.h"
#include "localisation/string_t.h"

namespace engine { template <class T> class TypeBuilder; }
class LocalisedTextBox;

// Shows the version that matches the device's language, whatever the game language is: for
// the few texts seen before a language is chosen. No English stand-in: an empty version shows
// as empty.
class LocalText : public engine::Component {
public:
    StringT text;

    void Start() override;
    static void Describe(engine::TypeBuilder<LocalText>& t);
    LocalisedTextBox* TextComponent() const;
    void StartWith(LocalisedTextBox* box);

    static const std::string& TextFor(const StringT& text, engine::SystemLanguage device);
};
