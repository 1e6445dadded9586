/*
 * Loads the interface texts from JSON, writes them back through the text file helper and finds
 * entries by text ID.
 */
#include "localisation/interface_texts.h"

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "localisation/text_file.h"

std::filesystem::path InterfaceTexts::PathIn(const std::filesystem::path& contentFolder) {
    return contentFolder / "data" / "interface_texts.json";
}

std::optional<InterfaceTexts> InterfaceTexts::Load(const std::filesystem::path& file, std::string* error) {
    auto text = engine::files::ReadFile(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    InterfaceTexts texts;
    std::string why;
    // A parse failure discards the partly filled record and reports the file name with the reason.
    if (!engine::FromJson(*text, texts, &why)) {
        if (error) *error = file.string() + ": " + why;
        return std::nullopt;
    }
    return texts;
}

bool InterfaceTexts::Store(const std::filesystem::path& file, std::string* error) const {
    return TextFile::StoreRecordKeepingLayout(file, *this, error);
}

// Walks the list, so the first of any duplicate IDs wins. The pointer refers into uiStrings and
// may dangle once that vector changes.
const InterfaceTexts::UIString* InterfaceTexts::Find(const std::string& id) const {
    for (const auto& s : uiStrings)
        if (s.text.ID == id) return &s;
    return nullptr;
}
