#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogue/dialogue_types.h"
#include "localisation/text_families.h"

// The content files of the conversations, as the authoring tools (translations, the checker,
// the inspector) read and write them: content/data/dialogue_<Object>.json holds the
// conversations of the Dialogue on the object of that name, each character's template
// (content/templates/Characters/<Object>.json) its display name and portrait, and the character
// table its best-friend conversation. The game itself reads them through its scenes.
namespace DialogueFiles {

struct ConversationFile {
    std::string object;  // the Dialogue's object name, which its line IDs begin with
    std::filesystem::path path;
    nlohmann::ordered_json doc;
    std::vector<DialogueTypes::Conversation> conversations;
};

// Every content/data/dialogue_*.json, in name order. A file that does not read fails the whole
// load, naming it.
std::optional<std::vector<ConversationFile>> LoadAll(const std::filesystem::path& content, std::string* error);
std::optional<ConversationFile> LoadOne(const std::filesystem::path& file, std::string* error);
// Conversations from JSON text (a fuzzed or hand-made file); refs are kept unresolved.
bool ReadConversations(const nlohmann::ordered_json& list, std::vector<DialogueTypes::Conversation>& out, std::string* error);

// The texts of a conversation in the order the translator tables keep them. The best-friend
// conversations keep the yes-but-no answers last.
std::vector<StringT*> TableOrder(DialogueTypes::Conversation& c, bool bestFriend);
// Writes each line text of the conversations back into the file's JSON, at its place.
void WriteBack(ConversationFile& file);

// A StringT as content keeps it: the ID, the numbers once compiled, and only the languages that
// have a text.
nlohmann::ordered_json CompactText(const StringT& s);
// JSON as the content files are laid out: one space of indent per level, and anything short
// enough on one line.
std::string Format(const nlohmann::ordered_json& j);
bool WriteFile(const std::filesystem::path& file, const nlohmann::ordered_json& j, std::string* error);

}  // namespace DialogueFiles

// The texts of every conversation (table "/dialogueLocalisation.json", compiled as category 4,
// best-friend conversations last) and the characters' display names ("/namesLocalisation.json",
// matched by their English text).
std::unique_ptr<TextFamily> MakeDialogueTextFamily();
std::unique_ptr<TextFamily> MakeNamesTextFamily();
