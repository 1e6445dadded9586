#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Typed key-value store (int, float, string) kept in one file of the data folder. Reads and
// writes happen in memory; Save() writes the file atomically when anything changed. A key
// holds one type: asking for another type gives the default, as callers expect.
class PlayerPrefs {
public:
    // Loads the store from `file` (missing or unreadable: empty, the bad file kept aside).
    static void Open(const std::filesystem::path& file);
    static const std::filesystem::path& File();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed; false when the write failed (logged).
    static bool Save();

    using Value = std::variant<int, float, std::string>;
    static const std::map<std::string, Value>& All();

private:
    static std::map<std::string, Value>& Values();
};

}  // namespace engine
