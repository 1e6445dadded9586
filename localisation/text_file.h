#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/json.h"

// Content files keep the layout they were written in (one-space indent from the art scripts,
// two from the tools, compact for the sheet template): a pull or a compile that changes three
// texts changes three lines, and a member a file leaves out stays out while it is empty.
namespace TextFile {

struct Layout {
    int indent = 2;  // -1: compact
    bool finalNewline = true;
};

// The layout of a JSON text: the indent of its first indented line, compact when it has none.
Layout LayoutOf(const std::string& text);

std::string Write(const nlohmann::ordered_json& doc, const Layout& layout);

// Folds `updated` (the same document as the game writes it) into `original`. Only texts change:
// inside every text object (ID, EN and the other languages) the members follow `updated`,
// members the original leaves out are added only when not empty; everything else keeps the
// original's values, order and number forms. A list whose length changed is taken whole.
void MergeTexts(nlohmann::ordered_json& original, const nlohmann::ordered_json& updated);

// The original text with `updated` folded in by MergeTexts: only the values that changed are
// written anew, the rest of the text is kept byte for byte. Nothing when the text does not read.
std::optional<std::string> Rewrite(const std::string& original, const nlohmann::ordered_json& updated);

// Writes `updated` over the file at `path` by MergeTexts, in the file's own layout; a file that
// does not exist yet (or does not read) is written whole with `fresh`.
bool StoreKeepingLayout(const std::filesystem::path& path, const nlohmann::ordered_json& updated, std::string* error,
                        Layout fresh = {});

template <class T>
bool StoreRecordKeepingLayout(const std::filesystem::path& path, const T& record, std::string* error,
                              Layout fresh = {}) {
    return StoreKeepingLayout(path, nlohmann::ordered_json::parse(engine::ToJson(record)), error, fresh);
}

}  // namespace TextFile
