#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "localisation/string_t.h"

// The interface's texts as delivered in content/data/interface_texts.json: the loading
// screen's two texts and its tips, and the interface strings that the UI controller puts in
// place by position (the loading popup, for one, shows entry 69). Text boxes are wired in the
// scenes; this file holds only the words and the font choice.
struct InterfaceTexts {
    struct UIString {
        std::string name;
        StringT text;
        int useFontSwitch = 0;  // 1 defaultFont, 2 altFont, 3 altFont2, other: leave the font alone
        // Language members ("THAI", "MY", ...) whose version a translator should look at again.
        std::optional<std::vector<std::string>> review;
        template <class V> void Fields(V& v) {
            v("name", name);
            v("text", text);
            v("useFontSwitch", useFontSwitch);
            v("review", review);
        }
    };
    struct Tip {
        std::string _tipsImage;
        StringT tipText;
        std::optional<std::vector<std::string>> review;
        template <class V> void Fields(V& v) {
            v("_tipsImage", _tipsImage);
            v("tipText", tipText);
            v("review", review);
        }
    };

    StringT loadingString;
    StringT continueString;
    std::vector<Tip> tips;
    std::vector<UIString> uiStrings;

    template <class V> void Fields(V& v) {
        v("loadingString", loadingString);
        v("continueString", continueString);
        v("tips", tips);
        v("uiStrings", uiStrings);
    }

    static std::filesystem::path PathIn(const std::filesystem::path& contentFolder);
    static std::optional<InterfaceTexts> Load(const std::filesystem::path& file, std::string* error = nullptr);
    bool Store(const std::filesystem::path& file, std::string* error = nullptr) const;

    // The string with this text ID, or null.
    const UIString* Find(const std::string& id) const;
};
