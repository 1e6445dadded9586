#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The desktop's check that the game's files are all there: the list made when the game was
// built (content.manifest: every content file with its size and checksum) against the content
// folder in use. An installed game keeps the list inside its content folder; a game run from
// its build folder keeps it beside the program, for the source tree's content it was made from.
struct ContentFiles {
    enum class Outcome {
        Whole,          // every listed file is there as listed
        NotChecked,     // no list belongs to this content folder (a developer's own content)
        ListDamaged,    // the list itself cannot be read
        FileMissing,
        FileDamaged,    // wrong size, wrong checksum, or unreadable
    };
    struct Result {
        Outcome outcome = Outcome::NotChecked;
        std::filesystem::path list;  // the list used, when one was found
        std::string file;            // the first file named (inside the content folder), or the
                                     // list's reason when the list is damaged
        int problems = 0;            // how many files are not as listed
        bool ok() const { return outcome == Outcome::Whole || outcome == Outcome::NotChecked; }
        // One line for the log and the terminal, in English.
        std::string Describe() const;
    };

    static constexpr const char* kListName = "content.manifest";

    // The list that describes `content`, if there is one.
    static std::optional<std::filesystem::path> ListFor(const std::filesystem::path& content);
    static Result Check(const std::filesystem::path& content);
    // The same with the list given (tests, tools).
    static Result CheckWith(const std::filesystem::path& content, const std::filesystem::path& list);
};
