/*
 * Works in two passes. The first walks the JSON files under the scenes, templates and anims
 * folders and maps each picture named there to the first file that names it. The second tests each
 * distinct picture once, from its path to a trial drawing, and stops at the first thing wrong, so
 * a picture gives at most one problem however many files use it.
 */
#include "app/tools/picture_check.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/json_nesting.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"

namespace fs = std::filesystem;

namespace {

// The size test keeps the subtraction from wrapping and leaves out a bare ".svg". The match is
// case-sensitive, so "moon.SVG" is not taken as a picture.
bool NamesPicture(const std::string& s) { return s.size() > 4 && s.compare(s.size() - 4, 4, ".svg") == 0; }

// Every text of a document that names a picture, wherever it sits (sprites, flip-books,
// moon phases, clip keys).
void Collect(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (NamesPicture(s)) out.insert(s);
    } else if (j.is_array() || j.is_object()) {
        // Iterating an object gives its values, so member names are not looked at. The recursion
        // goes as deep as the document, which is why the caller tests the nesting first.
        for (const auto& v : j) Collect(v, out);
    }
}

}  // namespace

std::vector<std::string> CheckPictures(const fs::path& root, int* picturesChecked) {
    std::vector<std::string> problems;
    // picture -> the first file that names it
    std::map<std::string, std::string> wanted;
    for (const char* folder : {"scenes", "templates", "anims"}) {
        std::error_code ec;
        // A folder that does not exist is skipped without a problem.
        if (!fs::is_directory(root / folder, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            const std::string rel = fs::relative(it->path(), root).generic_string();
            const auto text = engine::files::ReadFile(it->path());
            // A file nested past the readers' bound is the load check's to report, not to walk here.
            if (!text || !engine::JsonNestingWithin(*text)) continue;
            const auto doc = nlohmann::json::parse(*text, nullptr, false);
            if (doc.is_discarded()) continue;  // the scene and template checks report it
            std::set<std::string> pictures;
            Collect(doc, pictures);
            // emplace leaves an existing entry alone, which keeps the first file that named the
            // picture.
            for (const auto& p : pictures) wanted.emplace(p, rel);
        }
    }
    for (const auto& [picture, file] : wanted) {
        const fs::path rel(picture);
        // Tested before the join below, because joining an absolute path to the root would drop
        // the root.
        if (rel.is_absolute() || picture.find("..") != std::string::npos) {
            problems.push_back(file + ": the picture " + picture + " lies outside the content folder");
            continue;
        }
        const fs::path full = root / rel;
        std::error_code ec;
        if (!fs::is_regular_file(full, ec)) {
            problems.push_back(file + ": the picture " + picture + " is missing");
            continue;
        }
        const auto text = engine::files::ReadFile(full);
        std::string error;
        if (!text || !engine::ParseSvgInfo(*text).ok) {
            problems.push_back(file + ": the picture " + picture + " is not an SVG with a size");
        } else if (!engine::PictureRasterises(full, &error)) {
            problems.push_back(file + ": the picture " + picture + " does not draw (" + error + ")");
        }
    }
    // Counts distinct pictures, including those with a problem.
    if (picturesChecked) *picturesChecked = static_cast<int>(wanted.size());
    return problems;
}
