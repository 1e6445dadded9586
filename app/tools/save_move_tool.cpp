/*
 * Carries out the export, import and code words of the save command, and returns nothing for other
 * words so that the caller can parse the same arguments itself. The arguments are checked in full
 * before storage is set up. Export, Import and Code then each load the stored game and leave the
 * transfer itself to SaveTransfer. Results go to stdout; failures go to stderr with exit status 1.
 */
#include "app/tools/save_move_tool.h"

#include <cstdio>
#include <filesystem>

#include "app/tools/cli.h"
#include "core/game_boot.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "persistence/save_manager.h"
#include "persistence/save_transfer.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: pilco save export FILE [--data-dir DIR] [--force]\n"
    "       pilco save import FILE [--data-dir DIR]\n"
    "       pilco save code [--data-dir DIR]\n"
    "\n"
    "  export writes the whole stored game (every field, every diary date and flag) into FILE, with\n"
    "  a version and a checksum; it changes nothing in the data folder and does not replace an\n"
    "  existing FILE unless --force is given.\n"
    "  import checks FILE whole, keeps the game there now as a backup ('pilco save backups' lists it,\n"
    "  'pilco save restore N' brings it back), then puts the exported game in its place.\n"
    "  Close the game before an import: a running game would save its own over it.\n"
    "  code prints the stored game as the transfer code its options page shows, for a computer\n"
    "  without a clipboard to copy from; it is good for five minutes.\n";

int Export(const fs::path& file, bool force) {
    std::error_code ec;
    // Refused before the game is even loaded, so an existing file stays as it is unless --force is
    // given.
    if (!force && fs::exists(file, ec)) {
        std::fprintf(stderr, "pilco save: %s exists already; give --force to replace it\n", file.c_str());
        return 1;
    }
    SaveManager::LoadGame();
    if (!SaveManager::save) {
        std::fprintf(stderr, "pilco save: there is no stored game to export\n");
        return 1;
    }
    std::string error;
    if (!SaveTransfer::ExportGame(file, &error)) {
        std::fprintf(stderr, "pilco save: cannot write %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    const auto& s = *SaveManager::save;
    // A game without a diary list is reported as having 0 entries.
    std::printf("exported the game (%d carrots, %zu diary entries) to %s\n", s.carrots,
                s.diarySaves ? s.diarySaves->size() : 0, file.c_str());
    return 0;
}

int Import(const fs::path& file) {
    // The result is not tested here, unlike in Export: a folder without a game goes on to
    // ImportGame as well.
    SaveManager::LoadGame();
    const auto out = SaveTransfer::ImportGame(file);
    if (!out.ok) {
        std::fprintf(stderr, "pilco save: %s\n", out.message.c_str());
        return 1;
    }
    std::printf("imported %s (%d carrots)\n", file.c_str(), SaveManager::save->carrots);
    // The backup is looked up by file name to find its place in the list. Restore counts from 1,
    // so index 0 is printed as backup 1; if no name matches, the line is left out.
    const auto list = SaveManager::ListBackups();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].path.filename() == out.backup)
            std::printf("the game it replaced is backup %zu: 'pilco save restore %zu' brings it back\n", i + 1, i + 1);
    return 0;
}

int Code() {
    SaveManager::LoadGame();
    std::string problem;
    // There are two ways to end up without a code: no stored game, or CurrentCode failing with a
    // problem text. The message below tells them apart by whether a game was loaded.
    const auto code = SaveManager::save ? SaveTransfer::CurrentCode(&problem) : std::nullopt;
    if (!code) {
        std::fprintf(stderr, "pilco save: %s\n", SaveManager::save ? problem.c_str() : "there is no stored game to move");
        return 1;
    }
    std::printf("%s\n", code->c_str());
    return 0;
}

}  // namespace

std::optional<int> RunSaveMoveTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "save");
    // Options are taken before the word, so that in "save --data-dir X export F" the folder is not
    // mistaken for the command.
    const auto dataDir = args.Take("--data-dir");
    const bool help = args.Help();
    const bool force = args.Flag("--force");
    const auto verb = args.Positional();
    // Comes before the help answer, so a plain "save --help" is left to the caller's own usage
    // text.
    if (!verb || (*verb != "export" && *verb != "import" && *verb != "code")) return std::nullopt;
    if (help) return cli::Usage("save", "", kUsage);
    // The code word needs no file; "-" only gets it past the test for a missing name and is never
    // opened.
    const auto file = *verb == "code" ? std::optional<std::string>("-") : args.Positional();
    if (!file || file->empty()) args.Fail(*verb + " needs a file name");
    if (force && *verb != "export") args.Fail("--force is for export");
    if (!args.Finish()) return cli::Usage("save", args.Error(), kUsage);

    engine::LogSink::Get().SetEcho(false);
    // The three helpers load the game as they start, so the storage, the content root and Init
    // must all be done before they are called.
    GameBoot::ConfigureStorage(dataDir ? std::optional<fs::path>(*dataDir) : std::nullopt, false);
    engine::Resources::SetRoot(GameBoot::ContentFolder());
    SaveManager::Init();
    const fs::path path = fs::absolute(*file);
    if (*verb == "code") return Code();
    return *verb == "export" ? Export(path, force) : Import(path);
}
