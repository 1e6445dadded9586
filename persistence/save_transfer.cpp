#include "persistence/save_transfer.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/binary.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "items/pilco_item_data.h"
#include "persistence/save_manager.h"

namespace fs = std::filesystem;
using Save = GameManagerTypes::Save;

namespace {

// An exported game: a few lines a person can read, around the binary record.
struct ExportEnvelope {
    std::string game;     // "Pilco"
    int version = 0;      // of this envelope
    std::string made;     // when it was exported, "YYYY-MM-DD HH:MM:SS"
    int carrots = 0;      // for the reader only; the record is what counts
    int diaryEntries = 0;
    std::string checksum; // CRC-32 of the record's bytes, eight hexadecimal digits
    std::string record;   // the binary record, Base64

    template <class V> void Fields(V& v) {
        v("game", game);
        v("version", version);
        v("made", made);
        v("carrots", carrots);
        v("diaryEntries", diaryEntries);
        v("checksum", checksum);
        v("record", record);
    }
};

constexpr const char* kExportGame = "Pilco";
// A late-game record is a few hundred kilobytes; anything far larger is not an export.
constexpr std::uintmax_t kLargestExport = 32u << 20;

std::string Hex32(std::uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

std::string MinuteStamp(engine::DateTime t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute());
    return buf;
}

// The current record with its characters as the game holds them at this moment: the save
// writes them the same way, and a record kept or moved should not lose the last friendships.
Save Snapshot() {
    Save s = *SaveManager::save;
    if (const SaveSource* source = SaveManager::Source()) s.charSave = source->CharacterSaves();
    if (s.diarySaves)
        for (auto& d : *s.diarySaves)
            if (!d.dateAchieved.IsUnset()) d.dateAchievedOA = d.dateAchieved.ToOADateFloat();
    return s;
}

SaveTransfer::Outcome Refused(SimpleSave::Problem problem, std::string message) {
    SaveTransfer::Outcome out;
    out.problem = problem;
    out.message = std::move(message);
    engine::LogWarning("Transfer refused: " + out.message);
    return out;
}

// What a code and an import share once their record is known good: the current game kept as a
// backup first, then the record installed, taken up by the running game and saved everywhere.
SaveTransfer::Outcome Replace(Save record, std::string_view why, const std::string& from, std::string_view logAs,
                              const SaveTransfer::TakeUp& takeUp) {
    SaveTransfer::Outcome out;
    std::string error;
    if (!SaveTransfer::KeepBackup(why, &out.backup, &error))
        return Refused(SimpleSave::Problem::None,
                       "the current game could not be kept as a backup (" + error + "); nothing was changed");
    SaveManager::ReplaceRecord(std::move(record));
    if (takeUp) takeUp();
    SaveManager::SaveGame(true);
    out.ok = true;
    out.message = "the game from " + from + " replaced this one";
    if (!out.backup.empty()) out.message += "; the game it replaced is kept as the backup " + out.backup;
    engine::Log(std::string(logAs) + ": " + out.message);
    return out;
}

}  // namespace

std::optional<std::string> SaveTransfer::CurrentCode(std::string* problem) {
    if (!SaveManager::save) {
        if (problem) *problem = "there is no game to move";
        return std::nullopt;
    }
    const SimpleSave compact(Snapshot(), SaveManager::Now());
    auto code = compact.Encrypt();
    if (!code && problem) *problem = "this game cannot be written as a code: " + compact.EncodeProblem();
    return code;
}

SimpleSave::Limits SaveTransfer::GameLimits() {
    SimpleSave::Limits limits;
    limits.itemCount = PilcoItemData::Instance()->Count();
    if (const SaveSource* source = SaveManager::Source())
        for (const auto& c : source->CharacterSaves()) limits.characterNames.push_back(c.name);
    return limits;
}

bool SaveTransfer::KeepBackup(std::string_view why, std::string* kept, std::string* error) {
    if (!SaveManager::save) return true;
    // Written at once, not behind the frame: the game it holds is about to be replaced. Under a
    // name that was free, never over another backup nor through a link planted in the folder.
    const std::string stem = "replaced-" + MinuteStamp(SaveManager::Now()) + "-" + std::string(why);
    std::string problem;
    const auto path = engine::files::WriteNewFile(SaveManager::BackupFolder(), stem, ".gd",
                                                  engine::ToBinary(Snapshot()), &problem);
    if (!path) {
        if (error) *error = problem;
        return false;
    }
    if (kept) *kept = path->filename().string();
    engine::Log("Cloud Save - the game was kept as the backup " + path->filename().string());
    return true;
}

SaveTransfer::Outcome SaveTransfer::LoadCode(std::string_view code, const TakeUp& takeUp) {
    const auto now = SaveManager::Now();
    auto decoded = SimpleSave::Decrypt(code, GameLimits(), now);
    if (!decoded.ok()) {
        std::string message = TransferProblemText(decoded.problem);
        if (!decoded.detail.empty()) message += " (" + decoded.detail + ")";
        return Refused(decoded.problem, message);
    }
    return Replace(decoded.code->GetSave(now, SaveManager::save.get()), "before-transfer", "the code", "Transfer",
                   takeUp);
}

SaveTransfer::Outcome SaveTransfer::ResetGame() {
    Outcome out;
    std::string error;
    if (!KeepBackup("before-reset", &out.backup, &error))
        return Refused(SimpleSave::Problem::None,
                       "the current game could not be kept as a backup (" + error + "); nothing was erased");
    SaveManager::WipeData();
    // The game is gone: nothing left running may save it back over the erased copies.
    SaveManager::save.reset();
    out.ok = true;
    out.message = "every stored copy of the game was erased";
    if (!out.backup.empty()) out.message += "; the game is kept as the backup " + out.backup;
    engine::Log("Reset: " + out.message);
    return out;
}

std::string SaveTransfer::ExportText(const Save& record, engine::DateTime made) {
    const std::string bytes = engine::ToBinary(record);
    ExportEnvelope e;
    e.game = kExportGame;
    e.version = kExportVersion;
    e.made = made.ToString();
    e.carrots = record.carrots;
    e.diaryEntries = record.diarySaves ? static_cast<int>(record.diarySaves->size()) : 0;
    e.checksum = Hex32(engine::binary_detail::Crc32(bytes));
    e.record = engine::Base64Encode(bytes);
    return engine::ToJsonPretty(e) + "\n";
}

std::optional<Save> SaveTransfer::ReadExport(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Save> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    ExportEnvelope e;
    std::string why;
    if (!engine::FromJson(text, e, &why) || e.game != kExportGame)
        return fail("this is not a game exported by Pilco");
    if (e.version > kExportVersion) return fail("it was exported by a newer version of Pilco");
    if (e.version < 1) return fail("this is not a game exported by Pilco");
    auto bytes = engine::TryBase64Decode(e.record);
    if (!bytes || bytes->empty()) return fail("it is damaged: the record is not readable");
    if (Hex32(engine::binary_detail::Crc32(*bytes)) != e.checksum)
        return fail("it is damaged: the checksum does not match");
    Save record;
    if (!engine::FromBinary(*bytes, record, &why)) return fail("it is damaged: " + why);
    return record;
}

bool SaveTransfer::ExportGame(const fs::path& file, std::string* error) {
    if (!SaveManager::save) {
        if (error) *error = "there is no game to export";
        return false;
    }
    return engine::files::WriteFileAtomic(file, ExportText(Snapshot(), SaveManager::Now()), error);
}

SaveTransfer::Outcome SaveTransfer::ImportGame(const fs::path& file, const TakeUp& takeUp) {
    // Refused unread when far larger than any game: a wrong file must not cost a gigabyte.
    auto read = engine::files::ReadFileUpTo(file, kLargestExport);
    using Status = engine::files::FileRead::Status;
    if (read.status == Status::TooLarge)
        return Refused(SimpleSave::Problem::None, file.string() + " is far too large to be an exported game");
    if (read.status == Status::Missing) return Refused(SimpleSave::Problem::None, "there is no file " + file.string());
    if (read.status != Status::Ok)
        return Refused(SimpleSave::Problem::None,
                       "cannot read " + file.string() + (read.error.empty() ? "" : ": " + read.error));
    const std::string* text = &read.bytes;
    std::string why;
    auto record = ReadExport(*text, &why);
    if (!record) return Refused(SimpleSave::Problem::None, file.filename().string() + ": " + why);
    return Replace(std::move(*record), "before-import", file.filename().string(), "Import", takeUp);
}
