/*
 * Holds typed settings in one in-memory map for the whole process and stores them as a JSON file.
 * The first access opens the default file unless another was opened before; getters and setters
 * then work on the map alone, and Save writes all of it when something has changed. Opening uses a
 * tolerant parser that returns what still reads and names what was lost. Save may replace a
 * damaged file only once it has been kept aside. The file-level variables carry this state between
 * calls, and each opening resets them.
 */
#include "engine/io/prefs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/time/clock.h"

namespace engine {
namespace {
std::filesystem::path g_file;
// Cleared only by a successful Save or a new opening.
bool g_dirty = false;
bool g_opened = false;
bool g_readOnly = false;
// A damaged file that could not be kept aside yet: it must not be overwritten until it is.
bool g_keepPending = false;
// Save tries again on every call to keep the file; this flag stops the same error from being
// logged each time.
bool g_keepFailureLogged = false;
PlayerPrefs::FileState g_state;

// Code that wants another file must open it before the first access, or the default one is read
// first and, if damaged, kept aside.
void EnsureOpen() {
    if (!g_opened) PlayerPrefs::Open(files::DataFolder() / "prefs.json");
}

// ---- the reader ------------------------------------------------------------------------------
// The file is one JSON object of typed entries: {"key":{"i":3},"key":{"f":0.5},"key":{"s":"x"}}.
// It is read by hand so that a damaged file gives back every entry before the damage.

class Reader {
public:
    // The text is not copied and must outlive the reader.
    explicit Reader(std::string_view s) : s_(s) {}

    void Ws() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    bool AtEnd() const { return i_ >= s_.size(); }
    // A mismatch moves over white space only, so another character can be tried next, as Parse
    // does with ',' and then '}'.
    bool Eat(char c) {
        Ws();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Gives '\0' at the end of the text, which SkipValue passes to Number to be refused.
    char Peek() {
        Ws();
        return i_ < s_.size() ? s_[i_] : '\0';
    }
    std::size_t Pos() const { return i_; }

    // Unescapes a quoted string into `out`. On failure `out` may hold the part before the damage,
    // and the position stays where reading stopped.
    bool String(std::string& out) {
        Ws();
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        ++i_;
        out.clear();
        for (;;) {
            // Plain runs in one go: the record's JSON inside the "save" entry is long.
            std::size_t run = i_;
            while (run < s_.size() && s_[run] != '"' && s_[run] != '\\' && static_cast<unsigned char>(s_[run]) >= 0x20)
                ++run;
            out.append(s_.data() + i_, run - i_);
            i_ = run;
            // No closing quote: a file cut off inside a long string ends here.
            if (i_ >= s_.size()) return false;
            const char c = s_[i_++];
            if (c == '"') return true;
            if (c != '\\') return false;  // a raw control character
            if (i_ >= s_.size()) return false;
            switch (s_[i_++]) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (i_ + 1 >= s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u') return false;
                        i_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: return false;
            }
        }
    }

    // A JSON number; `integer` says whether it has neither fraction nor exponent.
    bool Number(std::string_view& token, bool& integer) {
        Ws();
        const std::size_t start = i_;
        integer = true;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        if (i_ >= s_.size()) return false;
        // A leading zero stands alone: of 012 only the 0 is taken, and the caller then fails on
        // the 1.
        if (s_[i_] == '0') {
            ++i_;
        } else if (Digit(s_[i_])) {
            while (i_ < s_.size() && Digit(s_[i_])) ++i_;
        } else {
            return false;
        }
        if (i_ < s_.size() && s_[i_] == '.') {
            integer = false;
            ++i_;
            if (i_ >= s_.size() || !Digit(s_[i_])) return false;
            while (i_ < s_.size() && Digit(s_[i_])) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            integer = false;
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (i_ >= s_.size() || !Digit(s_[i_])) return false;
            while (i_ < s_.size() && Digit(s_[i_])) ++i_;
        }
        token = s_.substr(start, i_ - start);
        return true;
    }

    // Steps over any one JSON value, checking only its syntax. Without recursion, so that deep
    // nesting cannot exhaust the stack.
    bool SkipValue() {
        // The closing brackets still owed, innermost last, in place of a call stack. For
        // {"a":[1,2]} it grows to }] and the comma leads on to the 2; then ] and } are taken off
        // in turn, and the empty string ends the walk.
        std::string closers;
        std::string scratch;
        for (;;) {
            const char c = Peek();
            if (c == '{' || c == '[') {
                ++i_;
                closers.push_back(c == '{' ? '}' : ']');
                // An empty object or list is complete at once and goes on below like any other
                // value. Otherwise the next round reads its first value, after the key in an
                // object.
                if (Peek() == closers.back()) {
                    ++i_;
                    closers.pop_back();
                } else if (closers.back() == '}') {
                    if (!String(scratch) || !Eat(':')) return false;
                    continue;
                } else {
                    continue;
                }
            } else if (c == '"') {
                if (!String(scratch)) return false;
            } else if (c == 't' || c == 'f' || c == 'n') {
                const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
                if (s_.substr(i_, word.size()) != word) return false;
                i_ += word.size();
            } else {
                std::string_view token;
                bool integer = false;
                if (!Number(token, integer)) return false;
            }
            // After a value: the next one of the enclosing list, or its end.
            for (;;) {
                // Returns before skipping any white space that follows, so Pos() is the exact end
                // of the value and Parse can cut the entry out with it.
                if (closers.empty()) return true;
                if (Eat(',')) {
                    // A comma must be followed by another key in an object. In a list, a closing
                    // bracket after the comma is refused in the next round, where it is no value.
                    if (closers.back() == '}' && (!String(scratch) || !Eat(':'))) return false;
                    break;
                }
                if (!Eat(closers.back())) return false;
                closers.pop_back();
            }
        }
    }

private:
    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    // Each digit shifts the earlier ones up by four bits: 00e9 gives 0xE9.
    bool Hex4(unsigned& v) {
        if (s_.size() - i_ < 4) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        return true;
    }
    // Lone surrogates are refused before this, and a joined pair reaches at most 0x10FFFF, so four
    // bytes suffice. 0xE9 takes two: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    std::string_view s_;
    // Never passes s_.size(); otherwise the subtraction in Hex4 would wrap round.
    std::size_t i_ = 0;
};

// One typed entry, {"i": 3} or {"f": 0.5} or {"s": "text"}, exactly; none for anything else.
std::optional<PlayerPrefs::Value> ReadEntry(std::string_view text) {
    // The slice gets its own reader, so a refusal here leaves Parse's position after the entry,
    // ready for the next one.
    Reader r(text);
    std::string type;
    if (!r.Eat('{') || !r.String(type) || !r.Eat(':')) return std::nullopt;
    std::optional<PlayerPrefs::Value> value;
    if (type == "s") {
        std::string s;
        if (!r.String(s)) return std::nullopt;
        value = std::move(s);
    } else if (type == "i" || type == "f") {
        std::string_view token;
        bool integer = false;
        if (!r.Number(token, integer)) return std::nullopt;
        if (type == "i") {
            int v = 0;
            if (!integer) return std::nullopt;
            auto res = std::from_chars(token.data(), token.data() + token.size(), v);
            // A number outside the range of int, such as 99999999999, is refused by from_chars, so
            // the entry counts as lost instead of wrapping.
            if (res.ec != std::errc() || res.ptr != token.data() + token.size()) return std::nullopt;
            value = v;
        } else {
            // `integer` does not matter here: Serialise writes 3.0f as 3, and the "f" tag alone
            // makes it a float again.
            float v = 0;
            auto res = std::from_chars(token.data(), token.data() + token.size(), v);
            if (res.ec != std::errc() || res.ptr != token.data() + token.size() || !std::isfinite(v))
                return std::nullopt;
            value = v;
        }
    } else {
        return std::nullopt;
    }
    // Exactly one member is allowed: {"i":3,"s":"x"} fails here on the comma.
    if (!r.Eat('}')) return std::nullopt;
    r.Ws();
    if (!r.AtEnd()) return std::nullopt;
    return value;
}

// The first ten characters of ToString(), then hour and minute without a colon, which Windows file
// names cannot hold: 09:05 ends in -0905.
std::string Stamp(DateTime t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%02d%02d", t.ToString().substr(0, 10).c_str(), t.Hour(), t.Minute());
    return buf;
}

std::string Megabytes(std::uintmax_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return buf;
}

// An empty list becomes "nothing", so the log line still reads as a sentence.
std::string Join(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out.empty() ? "nothing" : out;
}

// Keeps the damaged file under a new name beside it. True when it is kept (or there is none).
bool KeepDamagedFile() {
    std::string error;
    const std::string stem = g_file.filename().string() + ".unreadable-" + Stamp(Clock::Current().Now());
    // A file too large to read has nothing to give back: it is moved aside (instant, and no room
    // needed for a copy of hundreds of megabytes). Anything else is copied and stays in place
    // until the next save replaces it.
    auto kept = g_state.kind == PlayerPrefs::FileState::Kind::TooLarge
                    ? files::MoveAside(g_file, g_file.parent_path(), stem, "", &error)
                    : files::KeepFileAs(g_file, g_file.parent_path(), stem, "", &error);
    if (!kept) {
        // The file has gone in the meantime, so there is nothing to lose and writing may go ahead;
        // keptAs is not set.
        if (!files::Exists(g_file)) return true;
        // exchange sets the flag and returns its old value, so only the first failure since the
        // opening is logged.
        if (std::exchange(g_keepFailureLogged, true)) return false;
        LogError("Preferences file damaged and it could not be kept aside (" + error +
                 "); it is left in place and not overwritten until it can be");
        return false;
    }
    g_state.keptAs = *kept;
    return true;
}

}  // namespace

// Broken syntax ends the reading, because the start of the next entry can no longer be found; an
// entry that is sound JSON but not a typed value is only noted as lost.
// {"a":{"i":1},"b":7,"c":{"s":"x"}} gives a and c, with b lost. Entries read before any damage
// stay in the result.
PlayerPrefs::Parsed PlayerPrefs::Parse(std::string_view bytes) {
    Parsed p;
    auto damage = [&](std::string why) {
        // The first reason stays; later calls find `whole` already false.
        if (p.whole) p.problem = std::move(why);
        p.whole = false;
    };
    Reader r(bytes);
    if (!r.Eat('{')) {
        damage(bytes.empty() ? "the file is empty" : "not a preferences file");
        return p;
    }
    p.anything = true;
    if (r.Eat('}')) {
        r.Ws();
        if (!r.AtEnd()) damage("bytes after the end");
        return p;
    }
    std::string key;
    for (;;) {
        const std::size_t at = r.Pos();
        if (!r.String(key) || !r.Eat(':')) {
            damage("cut off or damaged after " + std::to_string(p.values.size()) + " entries (byte " +
                   std::to_string(at) + ")");
            return p;
        }
        r.Ws();
        const std::size_t start = r.Pos();
        // The end of the value is found by syntax alone before its type is judged, which is what
        // lets the loop go on after an entry of the wrong type.
        if (!r.SkipValue()) {
            p.lost.push_back(key);
            damage("the entry \"" + key + "\" is cut off or damaged");
            return p;
        }
        if (auto value = ReadEntry(bytes.substr(start, r.Pos() - start))) {
            // A key given twice keeps its last readable value.
            p.values[key] = std::move(*value);
        } else {
            p.lost.push_back(key);
            damage("the entry \"" + key + "\" is not a typed value");
        }
        if (r.Eat(',')) continue;
        if (r.Eat('}')) break;
        damage("cut off or damaged after the entry \"" + key + "\"");
        return p;
    }
    r.Ws();
    if (!r.AtEnd()) damage("bytes after the end");
    return p;
}

// Entries follow the map's key order, so equal maps give equal bytes, such as
// {"lang":{"s":"en"},"volume":{"f":0.5}}. The one-letter tag carries the type that ReadEntry
// needs.
std::string PlayerPrefs::Serialise(const std::map<std::string, Value>& values) {
    // Written by hand: the record's JSON lives in here and is tens of kilobytes, and escaping
    // it through a general serialiser costs more than the rest of a save.
    std::string out;
    out.reserve(256);
    out.push_back('{');
    bool first = true;
    char num[64];
    for (const auto& [key, value] : values) {
        if (!first) out.push_back(',');
        first = false;
        json_detail::AppendEscaped(out, key);
        if (auto* i = std::get_if<int>(&value)) {
            out.append(":{\"i\":");
            out.append(std::to_string(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            out.append(":{\"f\":");
            // JSON cannot express NaN or infinity, and one such number would spoil the file's
            // syntax for Parse, so they are stored as 0.
            const float v = std::isfinite(*f) ? *f : 0.0f;
            // Gives the shortest digits that read back as the same float, whatever the locale:
            // 0.1f is written as 0.1. The buffer is longer than any float needs.
            auto res = std::to_chars(num, num + sizeof num, v);
            out.append(num, res.ptr);
        } else {
            out.append(":{\"s\":");
            // std::get throws if the value is not a string, so a further value type needs its own
            // branch here and in ReadEntry.
            json_detail::AppendEscaped(out, std::get<std::string>(value));
        }
        out.push_back('}');
    }
    out.push_back('}');
    return out;
}

// Does not open the file: callers run EnsureOpen first, or they could see an empty map. OpenFile
// fills it.
std::map<std::string, PlayerPrefs::Value>& PlayerPrefs::Values() {
    static std::map<std::string, Value> values;
    return values;
}

const std::map<std::string, PlayerPrefs::Value>& PlayerPrefs::All() {
    EnsureOpen();
    return Values();
}

void PlayerPrefs::Open(const std::filesystem::path& file) { OpenFile(file, false); }

void PlayerPrefs::OpenReadOnly(const std::filesystem::path& file) { OpenFile(file, true); }

// Describes what the last opening found; keptAs may be filled in later, when Save manages to keep
// the file.
const PlayerPrefs::FileState& PlayerPrefs::Opened() {
    EnsureOpen();
    return g_state;
}

void PlayerPrefs::OpenFile(const std::filesystem::path& file, bool readOnly) {
    // With the files layer read-only (the tools that only look), there is no other way to open.
    readOnly = readOnly || files::ReadOnly();
    // Everything is reset before reading, so nothing carries over from the file opened before, and
    // unsaved changes to it are dropped.
    g_file = file;
    g_opened = true;
    g_dirty = false;
    g_readOnly = readOnly;
    g_keepPending = false;
    g_keepFailureLogged = false;
    g_state = {};
    auto& values = Values();
    values.clear();

    const auto read = files::ReadFileUpTo(file, kMostFileBytes);
    using Status = files::FileRead::Status;
    // With no file yet, the map stays empty, g_state keeps its defaults and there is nothing to
    // keep aside.
    if (read.status == Status::Missing) return;
    g_state.size = read.size;
    if (read.status == Status::TooLarge) {
        g_state.kind = FileState::Kind::TooLarge;
        g_state.problem = "the file is " + Megabytes(read.size) + ", more than the " + Megabytes(kMostFileBytes) +
                          " a preferences file may be";
    } else if (read.status == Status::Failed) {
        g_state.kind = FileState::Kind::Unreadable;
        g_state.problem = read.error;
    } else {
        Parsed parsed = Parse(read.bytes);
        values = std::move(parsed.values);
        if (parsed.whole) {
            g_state.kind = FileState::Kind::Whole;
            return;
        }
        // Damaged means that at least one entry came back; with none the file counts as
        // Unreadable.
        g_state.kind = values.empty() ? FileState::Kind::Unreadable : FileState::Kind::Damaged;
        g_state.problem = parsed.problem;
        g_state.lost = std::move(parsed.lost);
        for (const auto& [key, value] : values) g_state.recovered.push_back(key);
    }
    // Opening only to look reports damage through g_state but neither copies nor moves the file.
    if (readOnly) return;
    // Never silently lose a player's data: the damaged file is kept for support, and what
    // still reads (the language, the session count, the save itself) carries on.
    if (!KeepDamagedFile()) {
        // The entries that were read stay usable; Save tries again to keep the file before it
        // writes.
        g_keepPending = true;
        return;
    }
    if (g_state.kind == FileState::Kind::Damaged)
        LogError("Preferences file damaged (" + g_state.problem + "), kept as " + g_state.keptAs.string() +
                 "; read again: " + Join(g_state.recovered) + (g_state.lost.empty() ? "" : "; lost: " + Join(g_state.lost)));
    else
        LogError("Preferences file unreadable (" + g_state.problem + "), kept as " + g_state.keptAs.string());
}

const std::filesystem::path& PlayerPrefs::File() {
    EnsureOpen();
    return g_file;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureOpen();
    return Values().count(key) > 0;
}

// A value of another type counts as absent and nothing is converted: after SetFloat("x", 2),
// GetInt("x", 7) gives 7. The other two getters do the same.
int PlayerPrefs::GetInt(const std::string& key, int def) {
    EnsureOpen();
    auto it = Values().find(key);
    if (it == Values().end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    EnsureOpen();
    auto it = Values().find(key);
    if (it == Values().end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    EnsureOpen();
    auto it = Values().find(key);
    if (it == Values().end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

// A setter replaces the old value whatever its type and marks the map dirty even if nothing
// differs. The file changes only through Save.
void PlayerPrefs::SetInt(const std::string& key, int value) { EnsureOpen(); Values()[key] = value; g_dirty = true; }
void PlayerPrefs::SetFloat(const std::string& key, float value) { EnsureOpen(); Values()[key] = value; g_dirty = true; }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    EnsureOpen();
    Values()[key] = value;
    g_dirty = true;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureOpen();
    // Removing a key that is not there must not cause a write.
    if (Values().erase(key)) g_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    EnsureOpen();
    Values().clear();
    g_dirty = true;
}

bool PlayerPrefs::Save() {
    EnsureOpen();
    // Tested before the read-only case, so a store opened only to look still answers true while it
    // has no changes.
    if (!g_dirty) return true;
    if (g_readOnly) {
        LogWarning("Preferences not saved: opened only to look");
        return false;
    }
    // The file on disk may be the only copy of the damaged data, so it must be kept before the
    // write below replaces it. If that fails again, the changes stay in memory, still dirty.
    if (g_keepPending) {
        if (!KeepDamagedFile()) return false;
        g_keepPending = false;
        LogError("Preferences file damaged (" + g_state.problem + "), kept as " + g_state.keptAs.string());
    }
    std::string error;
    if (!files::WriteFileBehind(g_file, Serialise(Values()), &error)) {
        LogError("Preferences not saved: " + error);
        return false;
    }
    // Reached only when the write call succeeded, so after a failure the next Save tries again.
    g_dirty = false;
    return true;
}

}  // namespace engine
