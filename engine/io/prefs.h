#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Typed key-value store (int, float, string) kept in one file of the data folder. Reads and
// writes happen in memory; Save() writes the file atomically when anything changed. A key
// holds one type: asking for another type gives the default, as callers expect.
class PlayerPrefs {
public:
    using Value = std::variant<int, float, std::string>;

    // A file larger than this is refused unread (the game's own file is a few hundred kB).
    static constexpr std::uintmax_t kMostFileBytes = 16u << 20;

    // Loads the store from `file`. A damaged file is kept aside under a new name (never over an
    // earlier one) and every entry that still reads is kept; until the damaged file is safely
    // kept, Save() leaves it in place.
    static void Open(const std::filesystem::path& file);
    // The same for the tools that only look: nothing is kept aside, nothing is ever written.
    // Open behaves so too while the files layer is read-only.
    static void OpenReadOnly(const std::filesystem::path& file);
    static const std::filesystem::path& File();

    // What Open found.
    struct FileState {
        enum class Kind { Absent, Whole, Damaged, Unreadable, TooLarge };
        Kind kind = Kind::Absent;
        std::string problem;                 // what is wrong, when not whole
        std::vector<std::string> recovered;  // keys read from a damaged file
        std::vector<std::string> lost;       // keys whose entries did not read, when known
        std::uintmax_t size = 0;
        std::filesystem::path keptAs;        // where the damaged file was kept; empty when not (yet)
    };
    static const FileState& Opened();

    // Reads the bytes of a preferences file. A pure function: entries are read one by one, an
    // entry of the wrong shape is skipped, and at the first damage that ends the text
    // (truncation, garbage) what was read so far is kept.
    struct Parsed {
        std::map<std::string, Value> values;
        bool whole = true;
        bool anything = false;               // the text began as a preferences file at all
        std::string problem;                 // the first thing wrong, when not whole
        std::vector<std::string> lost;       // keys of entries that did not read
    };
    static Parsed Parse(std::string_view bytes);
    // The file form of a set of values; Parse(Serialise(v)).values == v.
    static std::string Serialise(const std::map<std::string, Value>& values);

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed; false when the write failed or was refused
    // (logged).
    static bool Save();

    static const std::map<std::string, Value>& All();

private:
    static std::map<std::string, Value>& Values();
    static void OpenFile(const std::filesystem::path& file, bool readOnly);
};

}  // namespace engine
