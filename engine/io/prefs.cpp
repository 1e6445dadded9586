#include "engine/io/prefs.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/time/clock.h"

namespace engine {
namespace {
std::filesystem::path g_file;
bool g_dirty = false;
bool g_opened = false;

bool FitsInt(const nlohmann::json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    const auto v = j.get<std::int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

void EnsureOpen() {
    if (!g_opened) PlayerPrefs::Open(files::DataFolder() / "prefs.json");
}
}  // namespace

std::map<std::string, PlayerPrefs::Value>& PlayerPrefs::Values() {
    static std::map<std::string, Value> values;
    return values;
}

const std::map<std::string, PlayerPrefs::Value>& PlayerPrefs::All() {
    EnsureOpen();
    return Values();
}

void PlayerPrefs::Open(const std::filesystem::path& file) {
    g_file = file;
    g_opened = true;
    g_dirty = false;
    auto& values = Values();
    values.clear();
    auto text = files::ReadFile(file);
    if (!text) return;
    // The store is an object of typed entries: {"key": {"i": 3}}, {"key": {"f": 0.5}}, {"key": {"s": "x"}}.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    bool ok = j.is_object();
    if (ok) {
        for (auto& [key, entry] : j.items()) {
            if (!entry.is_object() || entry.size() != 1) { ok = false; break; }
            // A number its type cannot hold is damage too: it would read as infinity or wrap
            // round, and be written back as something else.
            if (auto i = entry.find("i"); i != entry.end() && i->is_number_integer() && FitsInt(*i))
                values[key] = i->get<int>();
            else if (auto f = entry.find("f"); f != entry.end() && f->is_number() &&
                     std::isfinite(static_cast<float>(f->get<double>())))
                values[key] = f->get<float>();
            else if (auto s = entry.find("s"); s != entry.end() && s->is_string())
                values[key] = s->get<std::string>();
            else { ok = false; break; }
        }
    }
    if (!ok) {
        // Never silently lose a player's data: keep the unreadable file for support.
        values.clear();
        auto aside = file;
        aside += ".unreadable-" + Clock::Current().Now().ToString().substr(0, 10);
        std::error_code ec;
        std::filesystem::copy_file(file, aside, std::filesystem::copy_options::overwrite_existing, ec);
        LogError("Preferences file unreadable, kept as " + aside.string());
    }
}

const std::filesystem::path& PlayerPrefs::File() {
    EnsureOpen();
    return g_file;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureOpen();
    return Values().count(key) > 0;
}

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

void PlayerPrefs::SetInt(const std::string& key, int value) { EnsureOpen(); Values()[key] = value; g_dirty = true; }
void PlayerPrefs::SetFloat(const std::string& key, float value) { EnsureOpen(); Values()[key] = value; g_dirty = true; }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    EnsureOpen();
    Values()[key] = value;
    g_dirty = true;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureOpen();
    if (Values().erase(key)) g_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    EnsureOpen();
    Values().clear();
    g_dirty = true;
}

bool PlayerPrefs::Save() {
    EnsureOpen();
    if (!g_dirty) return true;
    // Written by hand: the record's JSON lives in here and is tens of kilobytes, and escaping
    // it through a general serialiser costs more than the rest of a save.
    std::string out;
    out.reserve(256);
    out.push_back('{');
    bool first = true;
    char num[64];
    for (const auto& [key, value] : Values()) {
        if (!first) out.push_back(',');
        first = false;
        json_detail::AppendEscaped(out, key);
        if (auto* i = std::get_if<int>(&value)) {
            out.append(":{\"i\":");
            out.append(std::to_string(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            out.append(":{\"f\":");
            const float v = std::isfinite(*f) ? *f : 0.0f;
            auto res = std::to_chars(num, num + sizeof num, v);
            out.append(num, res.ptr);
        } else {
            out.append(":{\"s\":");
            json_detail::AppendEscaped(out, std::get<std::string>(value));
        }
        out.push_back('}');
    }
    out.push_back('}');
    std::string error;
    if (!files::WriteFileBehind(g_file, out, &error)) {
        LogError("Preferences not saved: " + error);
        return false;
    }
    g_dirty = false;
    return true;
}

}  // namespace engine
