#pragma once
#include <string>

#include "localisation/localisation_helper.h"

// What the localisation needs of a text box on screen. The interface's TextBox implements it.
class LocalisedTextBox {
public:
    virtual ~LocalisedTextBox() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& GetText() const = 0;
    virtual void SetFont(const LocalisationHelper::Font& font) = 0;
};
