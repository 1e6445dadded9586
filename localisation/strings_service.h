#pragma once
#include <string>

// Texts in the display language, for the folders that show them.
class Strings {
public:
    virtual ~Strings() = default;
    // An interface string by its position in the string table; empty when there is none.
    virtual std::string UiString(int position) = 0;

    // A font file and the face inside it; an empty file leaves a text box's font as it is.
    struct Font {
        std::string file;
        int faceIndex = 0;
    };
    // The font the display language shows that interface string in.
    virtual Font UiStringFont(int position) = 0;
};

// The interface strings of content/data/interface_texts.json (localisation/interface_strings.cpp).
class InterfaceStrings final : public Strings {
public:
    std::string UiString(int position) override;
    Font UiStringFont(int position) override;
};
