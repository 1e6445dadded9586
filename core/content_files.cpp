/*
 * Finds the list that describes a content folder, compares the folder with it and sums the result
 * up as one outcome. Check asks ListFor for a list and passes it to CheckWith, which parses it and
 * lets the manifest look at the files; Describe turns the outcome into a line of text. Without a
 * list the result stays NotChecked, which counts as ok.
 */
#include "core/content_files.h"

#include <system_error>

#include "engine/io/file_manifest.h"
#include "engine/io/files.h"

namespace fs = std::filesystem;

namespace {

// Links and dot parts are resolved so that two spellings of one folder compare equal; the path
// need not exist in full.
fs::path Normal(const fs::path& p) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(p, ec);
    return (ec ? fs::absolute(p, ec) : canonical).lexically_normal();
}

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The "root" line of a list, without reading the rest.
std::string RootOf(const fs::path& list) {
    const auto text = engine::files::ReadFile(list);
    if (!text) return {};
    const std::size_t first = text->find('\n');
    if (first == std::string::npos || text->compare(first + 1, 5, "root ") != 0) return {};
    const std::size_t second = text->find('\n', first + 1);
    // The 6 skips the newline and the five characters of "root ". With newlines at 1 and 9, the
    // path is the 2 characters from 7.
    return text->substr(first + 6, second == std::string::npos ? std::string::npos : second - first - 6);
}

}  // namespace

std::optional<fs::path> ContentFiles::ListFor(const fs::path& content) {
    std::error_code ec;
    const fs::path inside = content / kListName;
    if (fs::is_regular_file(inside, ec)) return inside;
    const fs::path exe = ExecutableFolder();
    if (exe.empty()) return std::nullopt;
    const fs::path beside = exe / kListName;
    if (!fs::is_regular_file(beside, ec)) return std::nullopt;
    // A list beside the program describes only the folder on its root line; held against another
    // folder it would report differences that mean nothing.
    if (Normal(RootOf(beside)) != Normal(content)) return std::nullopt;
    return beside;
}

ContentFiles::Result ContentFiles::Check(const fs::path& content) {
    const auto list = ListFor(content);
    if (!list) return {};
    return CheckWith(content, *list);
}

ContentFiles::Result ContentFiles::CheckWith(const fs::path& content, const fs::path& list) {
    Result r;
    r.list = list;
    const auto text = engine::files::ReadFile(list);
    std::string why;
    const auto manifest = text ? engine::FileManifest::Parse(*text, &why) : std::nullopt;
    // Parse has not run when there is no text, so the reason is supplied here.
    if (!text) why = "it cannot be read";
    if (!manifest) {
        r.outcome = Outcome::ListDamaged;
        r.file = why;
        return r;
    }
    const auto problems = manifest->Check(content);
    if (problems.empty()) {
        r.outcome = Outcome::Whole;
        return r;
    }
    r.problems = static_cast<int>(problems.size());
    const auto& first = problems.front();
    r.file = first.path;
    r.outcome = first.kind == engine::FileManifest::Problem::Kind::Missing ? Outcome::FileMissing : Outcome::FileDamaged;
    return r;
}

std::string ContentFiles::Result::Describe() const {
    // The first file is named in the line itself, so 3 problems read as "(and 2 more)".
    const std::string more = problems > 1 ? " (and " + std::to_string(problems - 1) + " more)" : "";
    switch (outcome) {
        case Outcome::Whole: return "every file of the game is there as listed in " + list.string();
        case Outcome::NotChecked: return "no list of the game's files belongs to this content folder; its files are not checked";
        case Outcome::ListDamaged: return "the list of the game's files " + list.string() + " is damaged: " + file;
        case Outcome::FileMissing: return "the game's file " + file + " is missing" + more;
        case Outcome::FileDamaged: return "the game's file " + file + " is damaged" + more;
    }
    return {};
}
