/*
 * Updates a JSON file in place so that a small change of texts gives a small diff.
 * StoreKeepingLayout reads the file and Rewrite does the work: it parses the text into a document,
 * folds the new one into a copy with MergeTexts, and has SpanReader note where each value stands
 * in the original text. SpanWriter then walks spans, old document and merged document side by
 * side, copying the bytes of what is equal and dumping what differs. The three must describe the
 * same tree, which is why the writer checks sizes before it pairs values by index.
 */
#include "localisation/text_file.h"

#include <map>
#include <vector>

#include "engine/io/files.h"

namespace TextFile {

namespace {

using OJson = nlohmann::ordered_json;

bool IsText(const OJson& j) {
    // A text as a file may spell it: its ID and English, the rest only where they are not empty.
    if (!j.is_object()) return false;
    const auto id = j.find("ID"), en = j.find("EN");
    return id != j.end() && en != j.end() && id->is_string() && en->is_string();
}

// Empty means "", an integer 0 or null. False, 0.0 and empty lists or objects do not count as
// empty, so MergeText adds such members.
bool IsEmptyValue(const OJson& j) {
    if (j.is_string()) return j.get_ref<const std::string&>().empty();
    if (j.is_number_integer()) return j.get<long long>() == 0;
    return j.is_null();
}

// A subtree worth adding where the original had nothing: it carries some text.
bool CarriesText(const OJson& j) {
    if (IsText(j)) {
        // The two number members are passed over because they say nothing about content: a text
        // with categoryID 3 and otherwise empty members is not worth adding.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "categoryID" && it.key() != "internalID" && !IsEmptyValue(it.value())) return true;
        return false;
    }
    if (j.is_structured())
        for (const auto& e : j)
            if (CarriesText(e)) return true;
    return false;
}

// Builds the result in the order of the updated text; members that only the original has follow at
// the end with their old values.
void MergeText(OJson& original, const OJson& updated) {
    OJson out = OJson::object();
    for (auto it = updated.begin(); it != updated.end(); ++it) {
        // A member the file already spells out takes the new value even when it is empty, so a
        // cleared translation is cleared in the file too.
        if (original.contains(it.key())) out[it.key()] = it.value();
        else if (!IsEmptyValue(it.value())) out[it.key()] = it.value();
    }
    for (auto it = original.begin(); it != original.end(); ++it)
        if (!out.contains(it.key())) out[it.key()] = it.value();
    // Numbers the original spelt as they are stay untouched (1 and 1.0 are the same text).
    original = std::move(out);
}

}  // namespace

// For example, a file that starts with "{", a line break and one space gives indent 1, while
// {"a":1} with a line break after it gives -1 and a final newline.
Layout LayoutOf(const std::string& text) {
    Layout layout;
    layout.finalNewline = !text.empty() && text.back() == '\n';
    const auto nl = text.find('\n');
    if (nl == std::string::npos || nl + 1 >= text.size() ||
        (nl + 1 == text.size() - 1 && layout.finalNewline)) {
        layout.indent = -1;
        return layout;
    }
    int spaces = 0;
    for (std::size_t i = nl + 1; i < text.size() && text[i] == ' '; ++i) ++spaces;
    // A second line that starts with a tab or with no space at all also counts as compact.
    layout.indent = spaces > 0 ? spaces : -1;
    return layout;
}

std::string Write(const OJson& doc, const Layout& layout) {
    // Non-ASCII letters are written as they are, and invalid UTF-8 becomes the replacement
    // character, where the default handler would throw.
    std::string out = doc.dump(layout.indent, ' ', false, nlohmann::json::error_handler_t::replace);
    if (layout.finalNewline) out += "\n";
    return out;
}

void MergeTexts(OJson& original, const OJson& updated) {
    // Asked before the general object case, because a text is an object too but follows other
    // rules for its members.
    if (IsText(updated)) {
        if (original.is_object()) MergeText(original, updated);
        else original = updated;
        return;
    }
    if (updated.is_object()) {
        if (!original.is_object()) {
            original = updated;
            return;
        }
        for (auto it = updated.begin(); it != updated.end(); ++it) {
            // Members that only the original has are not visited and so stay. A new member comes
            // in when it carries some text.
            auto found = original.find(it.key());
            if (found != original.end()) MergeTexts(*found, it.value());
            else if (CarriesText(it.value())) original[it.key()] = it.value();
        }
        return;
    }
    if (updated.is_array()) {
        // Elements are matched by position, which means nothing once the lengths differ.
        if (!original.is_array() || original.size() != updated.size()) {
            original = updated;
            return;
        }
        for (std::size_t i = 0; i < updated.size(); ++i) MergeTexts(original[i], updated[i]);
        return;
    }
    // Reached when the update is a plain value outside a text. A plain value in the original wins:
    // with 5 in the file and 7 in the update, 5 stays. Null, a list or an object gives way.
    if (original.is_structured() || original.is_null()) original = updated;
}

namespace {

// Where each value of a JSON text starts and ends, so that a changed value can be written in
// place and everything around it is kept byte for byte.
struct Span {
    // Offsets into the text, with end one past the last byte. In {"a": 1} the root spans 0 to 8,
    // its key 1 to 4 with the quotes, and the value 6 to 7.
    std::size_t start = 0, end = 0;
    char kind = 0;  // '{', '[' or 0 for a scalar
    // Runs parallel to kids, so keys[i] names kids[i]; it stays empty for a list.
    std::vector<std::pair<std::size_t, std::size_t>> keys;  // an object's member names: start, end
    std::vector<Span> kids;                                 // member or element values, in order
};

// Finds positions and leaves the checking of scalars to the JSON parser, which Rewrite runs first
// on the same text. It keeps a reference to that text, which must outlive it.
class SpanReader {
public:
    explicit SpanReader(const std::string& t) : t_(t) {}
    bool Read(Span& out) {
        Ws();
        if (!Value(out, 0)) return false;
        Ws();
        return i_ == t_.size();
    }

private:
    void Ws() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    bool String() {
        if (i_ >= t_.size() || t_[i_] != '"') return false;
        for (++i_; i_ < t_.size(); ++i_) {
            // Steps over the escaped character, so that \" does not end the string.
            if (t_[i_] == '\\') ++i_;
            else if (t_[i_] == '"') {
                ++i_;
                return true;
            }
        }
        return false;
    }
    bool Value(Span& s, int depth) {
        // The depth limit bounds the recursion. Deeper nesting makes Rewrite return nothing, and
        // the file is then written whole.
        if (depth > 512 || i_ >= t_.size()) return false;
        s.start = i_;
        const char c = t_[i_];
        if (c == '{' || c == '[') {
            s.kind = c;
            ++i_;
            Ws();
            const char close = c == '{' ? '}' : ']';
            if (i_ < t_.size() && t_[i_] == close) {
                s.end = ++i_;
                return true;
            }
            while (true) {
                Ws();
                if (c == '{') {
                    const std::size_t k = i_;
                    if (!String()) return false;
                    s.keys.emplace_back(k, i_);
                    Ws();
                    if (i_ >= t_.size() || t_[i_] != ':') return false;
                    ++i_;
                    Ws();
                }
                s.kids.emplace_back();
                // The reference into kids stays good during the call, because the deeper levels
                // add to the child's own list and not to this one.
                if (!Value(s.kids.back(), depth + 1)) return false;
                Ws();
                if (i_ >= t_.size()) return false;
                if (t_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (t_[i_] != close) return false;
                s.end = ++i_;
                return true;
            }
        }
        if (c == '"') {
            if (!String()) return false;
        } else {
            while (i_ < t_.size() && std::string_view(",]} \n\r\t").find(t_[i_]) == std::string_view::npos) ++i_;
            // No character was read, as after the comma in [1,], so there is no value here.
            if (i_ == s.start) return false;
        }
        s.end = i_;
        return true;
    }

    const std::string& t_;
    std::size_t i_ = 0;
};

class SpanWriter {
public:
    SpanWriter(const std::string& t, const Layout& layout) : t_(t), layout_(layout) {}

    void Emit(const Span& s, const OJson& was, const OJson& now) {
        // Numbers compare by value, so 1.0 in the file against 1 in the update keeps its spelling.
        // Member order counts in this comparison, but a mere reordering still changes no bytes,
        // since EmitObject follows the order of the file.
        if (was == now) {
            out += t_.substr(s.start, s.end - s.start);
        } else if (s.kind == '{' && now.is_object() && was.is_object() && !s.kids.empty() &&
                   s.kids.size() == was.size()) {
            // The size check keeps keys and members paired: an object that repeats a key parses to
            // fewer members than it has spans, and is dumped whole instead. An empty object is
            // dumped too, having no member to copy the spacing from.
            EmitObject(s, was, now);
        } else if (s.kind == '[' && now.is_array() && was.is_array() && s.kids.size() == was.size() &&
                   now.size() == was.size()) {
            // Copies the brackets, commas and spaces between the elements, and lets each element
            // decide for itself whether it changed.
            std::size_t at = s.start;
            for (std::size_t i = 0; i < s.kids.size(); ++i) {
                out += t_.substr(at, s.kids[i].start - at);
                Emit(s.kids[i], was[i], now[i]);
                at = s.kids[i].end;
            }
            out += t_.substr(at, s.end - at);
        } else {
            out += Dump(now, s.start, s.end);
        }
    }

    std::string out;

private:
    void EmitObject(const Span& s, const OJson& was, const OJson& now) {
        // Members the new form adds go before the next member both have, or after the last.
        std::vector<std::string> wasKeys;
        for (auto it = was.begin(); it != was.end(); ++it) wasKeys.push_back(it.key());
        std::map<std::string, std::vector<std::string>> before;
        std::vector<std::string> after, pending;
        // With a and c in the file and a, b, c, d in the new form, b is noted to go before c, and
        // d is left over for the end.
        for (auto it = now.begin(); it != now.end(); ++it) {
            if (was.contains(it.key())) {
                before[it.key()] = std::move(pending);
                // A moved-from vector has no promised content, so it is emptied before it collects
                // again.
                pending.clear();
            } else {
                pending.push_back(it.key());
            }
        }
        after = std::move(pending);
        std::size_t at = s.start;
        for (std::size_t i = 0; i < s.kids.size(); ++i) {
            const auto [keyStart, keyEnd] = s.keys[i];
            out += t_.substr(at, keyStart - at);
            // The space in front of this key, line break and indent included, is repeated after
            // each inserted member, so that the key still starts as it did.
            const std::string ws = SpaceBefore(keyStart);
            for (const auto& k : before[wasKeys[i]])
                out += Member(k, now[k], keyStart, Colon(s, i)) + "," + ws;
            out += t_.substr(keyStart, s.kids[i].start - keyStart);
            const auto found = now.find(wasKeys[i]);
            // A member the new form leaves out keeps its old value.
            if (found != now.end()) Emit(s.kids[i], was[wasKeys[i]], *found);
            else out += t_.substr(s.kids[i].start, s.kids[i].end - s.kids[i].start);
            at = s.kids[i].end;
        }
        // The last member has no comma after it, so here the comma comes first. The object must
        // have a member, which Emit has checked.
        const std::string ws = SpaceBefore(s.keys.back().first);
        for (const auto& k : after) out += "," + ws + Member(k, now[k], s.keys.back().first, Colon(s, s.keys.size() - 1));
        out += t_.substr(at, s.end - at);
    }

    std::string SpaceBefore(std::size_t pos) const {
        std::size_t b = pos;
        while (b > 0 && (t_[b - 1] == ' ' || t_[b - 1] == '\n' || t_[b - 1] == '\r' || t_[b - 1] == '\t')) --b;
        return t_.substr(b, pos - b);
    }

    std::string LineIndent(std::size_t pos) const {
        // The search starts one before pos so that a line break at pos itself is not taken; the
        // test for 0 keeps the subtraction from wrapping round.
        const auto nl = t_.rfind('\n', pos == 0 ? 0 : pos - 1);
        std::size_t b = nl == std::string::npos ? 0 : nl + 1, e = b;
        while (e < t_.size() && t_[e] == ' ') ++e;
        return t_.substr(b, e - b);
    }

    // What stands between a member's name and its value in this object (": " or ":").
    std::string Colon(const Span& s, std::size_t i) const {
        return t_.substr(s.keys[i].second, s.kids[i].start - s.keys[i].second);
    }

    std::string Member(const std::string& key, const OJson& value, std::size_t near, const std::string& colon) const {
        // Passing the same position twice gives Dump an empty range, so no old value can force the
        // new one onto one line.
        return OJson(key).dump() + colon + Dump(value, near, near);
    }

    // A new value in the layout of its surroundings: on one line where the old one was, or
    // where the file is compact; indented from its line otherwise.
    std::string Dump(const OJson& value, std::size_t start, std::size_t end) const {
        // The old value was on one line when no line break is found before its end; a failed
        // search gives npos, which is past every end.
        const bool oneLine = layout_.indent < 0 || (end > start && t_.find('\n', start) >= end);
        if (oneLine || !value.is_structured() || value.empty())
            return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::string text = value.dump(layout_.indent, ' ', false, nlohmann::json::error_handler_t::replace);
        const std::string indent = LineIndent(start);
        std::string shifted;
        // Line breaks inside strings are escaped by dump, so those met here are layout. In a file
        // with indent 2, an object on a line indented by 2 gets its members at 4 and its closing
        // brace at 2.
        for (char c : text) {
            shifted += c;
            if (c == '\n') shifted += indent;
        }
        return shifted;
    }

    const std::string& t_;
    Layout layout_;
};

}  // namespace

std::optional<std::string> Rewrite(const std::string& original, const OJson& updated) {
    // Parsing without exceptions gives a discarded value for broken JSON.
    OJson doc = OJson::parse(original, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    Span root;
    if (!SpanReader(original).Read(root)) return std::nullopt;
    OJson merged = doc;
    MergeTexts(merged, updated);
    SpanWriter w(original, LayoutOf(original));
    // What stands before and after the root value, such as the final newline, is outside its span
    // and is copied here.
    w.out += original.substr(0, root.start);
    w.Emit(root, doc, merged);
    w.out += original.substr(root.end);
    return std::move(w.out);
}

bool StoreKeepingLayout(const std::filesystem::path& path, const OJson& updated, std::string* error, Layout fresh) {
    const auto text = engine::files::ReadFile(path);
    std::optional<std::string> out = text ? Rewrite(*text, updated) : std::nullopt;
    // Covers both a file that could not be read and one that Rewrite could not take apart; in
    // these cases nothing of the old layout is kept.
    if (!out) out = Write(updated, fresh);
    else if (*out == *text) return true;
    return engine::files::WriteFileAtomic(path, *out, error);
}

}  // namespace TextFile
