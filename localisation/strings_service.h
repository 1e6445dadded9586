#pragma once
#include <string>

// Texts in the display language, for the folders that show them.
class Strings {
public:
    virtual ~Strings() = default;
    // An interface string by its position in the string table; empty when there is none.
    virtual std::string UiString(int position) = 0;
};

// The interface strings of content/data/interface_texts.json (localisation/interface_strings.cpp).
class InterfaceStrings final : public Strings {
public:
    std::string UiString(int position) override;
};
