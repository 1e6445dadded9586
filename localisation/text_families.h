#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "localisation/string_t.h"

// A family of the content's texts (interface, items, capsule toys, diary, dialogue, names):
// where its translator table lives, the stable IDs of its texts, and where they go in the
// compiled text list. Each content system supplies one; the pipeline treats them alike.
class TextFamily {
public:
    virtual ~TextFamily() = default;

    // The name used on the command line: "ui", "items", "gacha", "diary", "dialogue", "names".
    virtual std::string Name() const = 0;
    // The table file, with its leading "/": "/itemsLocalisation.json".
    virtual std::string TableFile() const = 0;

    // Reads the family's content from the content folder, and writes it back after a pull or
    // a compile changed it.
    virtual bool Load(const std::filesystem::path& contentFolder, std::string* error) = 0;
    virtual bool Store(const std::filesystem::path& contentFolder, std::string* error) = 0;

    // The family's texts in table order, with their IDs set by the family's scheme
    // ("ITEM_" + index + "_NAME", ...). The pointers stay valid until the next Load.
    virtual std::vector<StringT*> TableTexts() = 0;

    // The texts the family adds to the compiled list, per category, in order. Categories run
    // from 0 to 9; a family that is not compiled (character names) gives none.
    virtual std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() { return {}; }

    // Character names are matched by their English text on a pull, not by ID.
    virtual bool MatchByEnglish() const { return false; }

    // Texts whose translations a translator should check, written beside the table.
    virtual std::vector<StringTWrapper::Review> Reviews() { return {}; }
};

// The registration point. RegisterContentFamilies() in text_families.cpp is the one list of
// the content's families; a system whose texts are localised adds its line there.
class TextFamilies {
public:
    static std::vector<std::unique_ptr<TextFamily>>& All();
    static void Register(std::unique_ptr<TextFamily> family);
    static TextFamily* Find(const std::string& name);
    // Back to the content's own list (tests register their own families).
    static void Reset();
    static void Clear();
};

void RegisterContentFamilies();

// The interface texts of content/data/interface_texts.json: table "/uiLocalisation.json",
// compiled into category 0 (loading texts, tips, then the interface strings).
std::unique_ptr<TextFamily> MakeInterfaceTextFamily();
