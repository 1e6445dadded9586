/*
 * Moves conversation texts between the JSON content files and memory, and hands them out as one
 * ordered list of pointers. Loading parses a file, reads its conversations and gives the lines
 * their IDs; the parsed JSON is kept beside them, so that storing changes the line texts in place
 * and keeps the other fields as read. The two families at the end build on these functions. Each
 * needs a successful Load before TableTexts or Store, and the pointers it gives out lead into its
 * own members, so they last no longer than the next Load.
 */
#include "dialogue/dialogue_files.h"

#include <algorithm>
#include <map>

#include "dialogue/dialogue.h"
#include "engine/core/field_json.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace fs = std::filesystem;
using Conversation = DialogueTypes::Conversation;

namespace DialogueFiles {

namespace {

// The replace handler puts a substitute character where a string holds invalid UTF-8; the default
// handler would throw in the middle of a save.
std::string Scalar(const nlohmann::ordered_json& j) { return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

// Writes the value on one line with a space after each comma and colon, which dump() leaves out:
// {"a":[1,2]} comes out as {"a": [1, 2]}.
std::string Compact(const nlohmann::ordered_json& j) {
    if (j.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += Scalar(it.key()) + ": " + Compact(it.value());
        }
        return out + "}";
    }
    if (j.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Compact(j[i]);
        return out + "]";
    }
    return Scalar(j);
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so an accented letter
// stored in two bytes counts once and the line width does not depend on the script.
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Tries the one-line form first and breaks the value up only if that is too long; its children
// then go through the same test one level deeper. At indent 2 a value of 98 code points stays on
// one line and one of 99 is split. A key in front of the value is not counted.
std::string Formatted(const nlohmann::ordered_json& j, int indent) {
    if (!j.is_structured() || j.empty()) return Compact(j);
    std::string one = Compact(j);
    if (CodePoints(one) + static_cast<std::size_t>(indent) <= 100) return one;
    const std::string pad(static_cast<std::size_t>(indent + 1), ' ');
    std::string out = j.is_object() ? "{\n" : "[\n";
    bool first = true;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            out += (first ? "" : ",\n") + pad + Scalar(it.key()) + ": " + Formatted(it.value(), indent + 1);
            first = false;
        }
    } else {
        for (const auto& e : j) {
            out += (first ? "" : ",\n") + pad + Formatted(e, indent + 1);
            first = false;
        }
    }
    return out + "\n" + std::string(static_cast<std::size_t>(indent), ' ') + (j.is_object() ? "}" : "]");
}

// LoadAll picks files by this prefix and LoadOne cuts its length off the file name, so a path
// given to LoadOne directly must begin with it too.
constexpr const char* kPrefix = "dialogue_";

// Where each table text of one conversation sits in its JSON, in table order.
std::vector<nlohmann::ordered_json::json_pointer> Places(const Conversation& c, const std::string& at) {
    using P = nlohmann::ordered_json::json_pointer;
    // The order built here has to match the one TableOrder gives for ordinary conversations,
    // because WriteConversation pairs the two lists by position. Changing one alone would write
    // texts into the wrong lines.
    std::vector<P> out;
    for (std::size_t j = 0; j < c.introText.size(); ++j) out.emplace_back(at + "/introText/" + std::to_string(j) + "/text");
    // An answer without an ID has no row in the table, so it gets no place either.
    if (!c.yes.text.ID.empty()) out.emplace_back(at + "/yes/text");
    if (!c.no.text.ID.empty()) out.emplace_back(at + "/no/text");
    auto list = [&](const std::optional<std::vector<DialogueTypes::DialogueLine>>& l, const char* key) {
        if (!l) return;
        for (std::size_t j = 0; j < l->size(); ++j) out.emplace_back(at + "/" + key + "/" + std::to_string(j) + "/text");
    };
    list(c.yesResponse, "yesResponse");
    list(c.yesButNoResponse, "yesButNoResponse");
    list(c.noResponse, "noResponse");
    return out;
}

// What SetID cleared or dropped leaves the file too.
void WriteConversation(nlohmann::ordered_json& j, Conversation& c, const std::string& at) {
    // Throws if the conversation is not at this place in the JSON; erasing a key that is already
    // absent does nothing.
    nlohmann::ordered_json& node = j.at(nlohmann::ordered_json::json_pointer(at));
    if (c.yes.text.ID.empty()) node.erase("yes");
    if (c.no.text.ID.empty()) node.erase("no");
    if (!c.yesResponse) node.erase("yesResponse");
    if (!c.yesButNoResponse) node.erase("yesButNoResponse");
    if (!c.noResponse) node.erase("noResponse");
    // Both lists are drawn from the conversation, not from the JSON, so the k-th place belongs to
    // the k-th text. The loop stops at the shorter list.
    const auto places = Places(c, at);
    const auto texts = TableOrder(c, false);
    for (std::size_t k = 0; k < places.size() && k < texts.size(); ++k) j[places[k]] = CompactText(*texts[k]);
}

}  // namespace

bool ReadConversations(const nlohmann::ordered_json& list, std::vector<Conversation>& out, std::string* error) {
    if (!list.is_array()) {
        if (error) *error = "expected a list of conversations";
        return false;
    }
    // References met while reading are collected here and dropped on return; nothing in this
    // function resolves them.
    std::vector<engine::PendingRef> pending;
    engine::FieldReadContext ctx;
    ctx.pending = &pending;
    try {
        // The field reader is given a plain json copy, which sorts its keys. The caller's ordered
        // document is untouched, so the files keep their key order when they are written again.
        const nlohmann::json plain = list;
        engine::fieldjson::Read(plain, out, &ctx);
    } catch (const std::exception& e) {
        if (error) *error = std::string("conversation ") + e.what();
        return false;
    }
    return true;
}

std::optional<ConversationFile> LoadOne(const fs::path& file, std::string* error) {
    const auto text = engine::files::ReadFile(file);
    if (!text) {
        if (error) *error = file.string() + ": missing";
        return std::nullopt;
    }
    ConversationFile f;
    f.path = file;
    // The object name is what follows the prefix: dialogue_Baker.json gives "Baker", which the
    // line IDs below are built from.
    f.object = file.stem().string().substr(std::string(kPrefix).size());
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    f.doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    // Doubles as the failure flag: ReadConversations fills it whenever it returns false, so its
    // result needs no separate handling.
    std::string why;
    if (f.doc.is_discarded()) why = "not valid JSON";
    else if (!ReadConversations(f.doc, f.conversations, &why)) {}
    if (!why.empty()) {
        if (error) *error = file.filename().string() + ": " + why;
        return std::nullopt;
    }
    Dialogue::SetConversationIDs(f.object, f.conversations);
    return f;
}

std::optional<std::vector<ConversationFile>> LoadAll(const fs::path& content, std::string* error) {
    std::vector<fs::path> files;
    std::error_code ec;
    // If the folder cannot be opened the loop runs zero times and ec holds the reason, which is
    // why it is looked at after the loop.
    for (const auto& e : fs::directory_iterator(content / "data", ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(kPrefix) && e.path().extension() == ".json") files.push_back(e.path());
    }
    if (ec) {
        if (error) *error = (content / "data").string() + ": " + ec.message();
        return std::nullopt;
    }
    // A directory is listed in no promised order; sorting keeps the table's rows in the same order
    // on every run.
    std::sort(files.begin(), files.end());
    std::vector<ConversationFile> out;
    for (const auto& p : files) {
        auto f = LoadOne(p, error);
        if (!f) return std::nullopt;
        out.push_back(std::move(*f));
    }
    return out;
}

// The pointers lead into the conversation itself, so an edit through them changes it, and they
// fail once its line lists are resized or it is moved.
std::vector<StringT*> TableOrder(Conversation& c, bool bestFriend) {
    if (!bestFriend) return c.LineTexts();
    std::vector<StringT*> out;
    for (auto& l : c.introText) out.push_back(&l.text);
    if (!c.yes.text.ID.empty()) out.push_back(&c.yes.text);
    if (!c.no.text.ID.empty()) out.push_back(&c.no.text);
    // Here the order is yes, no, yes-but-no, while Places has yes, yes-but-no, no. This list is
    // therefore not to be paired with Places; best-friend lines are written back by key instead.
    for (auto* list : {&c.yesResponse, &c.noResponse, &c.yesButNoResponse})
        if (*list)
            for (auto& l : **list) out.push_back(&l.text);
    return out;
}

void WriteBack(ConversationFile& file) {
    // The i-th conversation belongs to the i-th element of the document, so neither list may be
    // reordered between loading and writing.
    for (std::size_t i = 0; i < file.conversations.size() && i < file.doc.size(); ++i)
        WriteConversation(file.doc, file.conversations[i], "/" + std::to_string(i));
}

nlohmann::ordered_json CompactText(const StringT& s) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Zero stands for "not compiled yet", and such numbers are left out of the file.
    if (s.categoryID) j["categoryID"] = s.categoryID;
    if (s.internalID) j["internalID"] = s.internalID;
    j["ID"] = s.ID;
    for (int i = 0; i < StringT::BuiltInLanguageCount; ++i) {
        const auto lang = static_cast<StringT::Language>(i);
        const std::string& t = s.Text(lang);
        // The first language is written even when empty, so each text has at least its ID and that
        // one member.
        if (i == 0 || !t.empty()) j[LanguageMember(lang)] = t;
    }
    return j;
}

std::string Format(const nlohmann::ordered_json& j) { return Formatted(j, 0) + "\n"; }

bool WriteFile(const fs::path& file, const nlohmann::ordered_json& j, std::string* error) {
    return engine::files::WriteFileAtomic(file, Format(j), error);
}

}  // namespace DialogueFiles

// ---- The text families --------------------------------------------------------------------------

namespace {

// Joins two sources into one table: the conversation files and the best-friend lines inside the
// character table. Both stay in memory from Load to Store.
class DialogueTextFamily : public TextFamily {
public:
    std::string Name() const override { return "dialogue"; }
    std::string TableFile() const override { return "/dialogueLocalisation.json"; }

    bool Load(const fs::path& content, std::string* error) override {
        auto files = DialogueFiles::LoadAll(content, error);
        if (!files) return false;
        files_ = std::move(*files);
        // The best friends' conversations are kept with the character table.
        charactersPath_ = content / "data" / "characters.json";
        const auto text = engine::files::ReadFile(charactersPath_);
        // A missing file becomes a null value and a broken one a discarded value; neither is an
        // array, so the one test below catches both.
        characters_ = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
        if (!characters_.is_array()) {
            if (error) *error = "data/characters.json does not read";
            return false;
        }
        bff_.clear();
        for (std::size_t k = 0; k < characters_.size(); ++k) {
            const auto& c = characters_[k];
            if (!c.is_object() || !c.contains("bffLine")) continue;
            std::vector<DialogueTypes::Conversation> one;
            std::string why;
            // The reader expects a list, so the single conversation is wrapped in one; that is why
            // one[0] may be used after it succeeds.
            if (!DialogueFiles::ReadConversations(nlohmann::ordered_json::array({c["bffLine"]}), one, &why)) {
                if (error) *error = "data/characters.json: character " + std::to_string(k) + "'s best-friend line: " + why;
                return false;
            }
            // These IDs start with the record's name instead of an object's: a record named "Anna"
            // gives the prefix "Anna_BFF_".
            one[0].SetID(c.value("name", "") + "_BFF_");
            bff_.push_back({k, std::move(one[0])});
        }
        return true;
    }

    // Files are written one after another and the first failure stops the run, so files before it
    // already have their new texts while the character table is still the old one.
    bool Store(const fs::path& content, std::string* error) override {
        for (auto& f : files_) {
            DialogueFiles::WriteBack(f);
            if (!DialogueFiles::WriteFile(f.path, f.doc, error)) return false;
        }
        for (auto& [k, convo] : bff_) WriteBestFriend(characters_[k]["bffLine"], convo);
        return DialogueFiles::WriteFile(charactersPath_, characters_, error);
    }

    // Rows follow file name, then position in the file, then line; the best-friend lines come
    // after the last file.
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& f : files_)
            for (auto& c : f.conversations)
                for (StringT* s : DialogueFiles::TableOrder(c, false)) out.push_back(s);
        for (auto& [k, c] : bff_)
            for (StringT* s : DialogueFiles::TableOrder(c, true)) out.push_back(s);
        return out;
    }

    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override { return {{4, TableTexts()}}; }

    // The Thai and Malay versions were written without a native speaker's check.
    std::vector<StringTWrapper::Review> Reviews() override {
        std::vector<StringTWrapper::Review> out;
        for (StringT* s : TableTexts()) {
            // A text gets an entry only if at least one of the two languages is filled in, and the
            // entry names just those that are.
            StringTWrapper::Review r{s->ID, {}};
            if (!s->THAI.empty()) r.languages.push_back("THAI");
            if (!s->MY.empty()) r.languages.push_back("MY");
            if (!r.languages.empty()) out.push_back(std::move(r));
        }
        return out;
    }

private:
    // Unlike WriteConversation this erases nothing and adds no new lines or answers: it puts texts
    // where the JSON already has a line, and an answer without an ID keeps what the file had.
    static void WriteBestFriend(nlohmann::ordered_json& node, DialogueTypes::Conversation& c) {
        auto put = [](nlohmann::ordered_json& line, const StringT& s) { line["text"] = DialogueFiles::CompactText(s); };
        for (std::size_t j = 0; j < c.introText.size() && j < node["introText"].size(); ++j) put(node["introText"][j], c.introText[j].text);
        if (!c.yes.text.ID.empty() && node.contains("yes")) put(node["yes"], c.yes.text);
        if (!c.no.text.ID.empty() && node.contains("no")) put(node["no"], c.no.text);
        for (auto [key, list] : {std::pair{"yesResponse", &c.yesResponse}, std::pair{"yesButNoResponse", &c.yesButNoResponse},
                                 std::pair{"noResponse", &c.noResponse}}) {
            if (!*list || !node.contains(key)) continue;
            for (std::size_t j = 0; j < (*list)->size() && j < node[key].size(); ++j) put(node[key][j], (**list)[j].text);
        }
    }

    std::vector<DialogueFiles::ConversationFile> files_;
    fs::path charactersPath_;
    nlohmann::ordered_json characters_;
    // The number is the record's index in characters_. Records without a best-friend line are
    // skipped, so it differs from the position in this list, and Store needs it to find the
    // record.
    std::vector<std::pair<std::size_t, DialogueTypes::Conversation>> bff_;
};

// Several templates may share one English name. The table then has a single row for them, and
// Store copies that row into each of the templates.
class NamesTextFamily : public TextFamily {
public:
    std::string Name() const override { return "names"; }
    std::string TableFile() const override { return "/namesLocalisation.json"; }
    bool MatchByEnglish() const override { return true; }

    bool Load(const fs::path& content, std::string* error) override {
        templates_.clear();
        names_.clear();
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(content / "templates" / "Characters", ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& p : files) {
            const auto text = engine::files::ReadFile(p);
            // The component index starts at -1 and stays there if the file is missing, unreadable,
            // not an object or without a Dialogue, so one test covers them all.
            Template t{p, text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json(), -1};
            if (t.doc.is_object())
                for (std::size_t i = 0; i < t.doc.value("components", nlohmann::ordered_json::array()).size(); ++i)
                    if (t.doc["components"][i].value("type", "") == "Dialogue") t.component = static_cast<int>(i);
            if (t.component < 0) {
                if (error) *error = "templates/Characters/" + p.filename().string() + " has no Dialogue";
                return false;
            }
            StringT name;
            std::string why;
            // A template without charName is read as an empty object and does not fail here.
            const nlohmann::json charName = t.doc["components"][static_cast<std::size_t>(t.component)].value("charName", nlohmann::ordered_json::object());
            if (!engine::FromJsonValue(charName, name, &why)) {
                if (error) *error = "templates/Characters/" + p.filename().string() + ": charName: " + why;
                return false;
            }
            // The ID is always made from the English text, replacing whatever ID the template
            // carried.
            name.ID = Dialogue::NameID(name.EN);
            // One table entry per English name; every dialogue with that name takes its texts.
            const bool seen = std::any_of(names_.begin(), names_.end(), [&](const StringT& n) { return n.EN == name.EN; });
            if (!seen) names_.push_back(name);
            // Store finds the table row by this text, so EN must not change between Load and
            // Store; a template whose name is no longer found is left unwritten.
            t.en = name.EN;
            templates_.push_back(std::move(t));
        }
        return true;
    }

    bool Store(const fs::path&, std::string* error) override {
        for (auto& t : templates_) {
            const auto it = std::find_if(names_.begin(), names_.end(), [&](const StringT& n) { return n.EN == t.en; });
            if (it == names_.end()) continue;
            // Replaces charName as a whole; the other parts of the template go back as they were
            // read.
            t.doc["components"][static_cast<std::size_t>(t.component)]["charName"] = DialogueFiles::CompactText(*it);
            if (!DialogueFiles::WriteFile(t.path, t.doc, error)) return false;
        }
        return true;
    }

    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        out.reserve(names_.size());
        for (auto& n : names_) out.push_back(&n);
        return out;
    }
    // Compiled last, after the notifications, so that a player's sheet covers the names too
    // while every earlier category keeps its numbering.
    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override { return {{8, TableTexts()}}; }

private:
    struct Template {
        fs::path path;
        nlohmann::ordered_json doc;
        int component = -1;
        std::string en;
    };
    std::vector<Template> templates_;
    std::vector<StringT> names_;
};

}  // namespace

std::unique_ptr<TextFamily> MakeDialogueTextFamily() { return std::make_unique<DialogueTextFamily>(); }
std::unique_ptr<TextFamily> MakeNamesTextFamily() { return std::make_unique<NamesTextFamily>(); }
