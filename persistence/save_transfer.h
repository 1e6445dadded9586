#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/save_record.h"
#include "persistence/simple_save.h"

// What acts on the stored game as a whole: the transfer code of the current game and its load,
// the reset, and the whole-record export and import. Whatever replaces or erases the game keeps
// the record that goes as a backup first (`pilco save backups` lists it, `pilco save restore`
// brings it back); when that backup cannot be written nothing is replaced.
class SaveTransfer {
public:
    using Save = GameManagerTypes::Save;

    // The current game as a transfer code, with the characters as the game holds them now (not
    // as the last save left them). None, with the reason, when there is no game or a kept value
    // cannot be written.
    static std::optional<std::string> CurrentCode(std::string* problem = nullptr);

    // What this game accepts from a code: its catalogue, its characters.
    static SimpleSave::Limits GameLimits();

    struct Outcome {
        bool ok = false;
        SimpleSave::Problem problem = SimpleSave::Problem::None;  // why a code was refused
        std::string message;                                     // English, for the log and tools
        std::string backup;                                      // file name of the backup kept
    };

    // What the running game does with a record just installed, before it is saved: its
    // characters take the new friendships up (the save writes the characters as the game holds
    // them). None in the tools, where nothing runs.
    using TakeUp = std::function<void()>;

    // Checks a pasted code; when it is good keeps the current game as a backup, installs the
    // fresh record the code makes, lets the game take it up and saves it, forced, to every copy.
    static Outcome LoadCode(std::string_view code, const TakeUp& takeUp = {});

    // Keeps the current game as a backup, then erases every stored copy and lets the record go.
    static Outcome ResetGame();

    // The current record as a backup that `pilco save backups` lists: "replaced-<time>-<why>.gd".
    // True with no record (nothing to keep). `kept` gets the file name.
    static bool KeepBackup(std::string_view why, std::string* kept, std::string* error);

    // The whole record as a file that moves a game between computers: every field, date-times to
    // the tick, in a versioned envelope with a checksum.
    static bool ExportGame(const std::filesystem::path& file, std::string* error);
    // Takes an exported file back: checked whole first; the current game is kept as a backup;
    // then the record is installed and saved to every copy.
    static Outcome ImportGame(const std::filesystem::path& file, const TakeUp& takeUp = {});

    // The envelope itself, for the tools, the tests and the fuzz target.
    static std::string ExportText(const Save& record, engine::DateTime made);
    static std::optional<Save> ReadExport(std::string_view text, std::string* error);

    static constexpr int kExportVersion = 1;
};
