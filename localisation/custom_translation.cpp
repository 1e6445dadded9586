/*
 * Turns sheet text into a translation, keeps it as a JSON file in the data folder and answers text
 * lookups from it. The routine's Step pulls rows through ReadRow, appends each text and counts it
 * under its category; TextPosition later adds up those counts to find a row again. Parse state
 * lives in the routine, and a failure drops the half-built result. A stored file comes back
 * through FromJsonText, which checks the values that lookups rely on. Two helpers turn what a
 * player typed into a sheet key and an export address.
 */
#include "localisation/custom_translation.h"

#include <charconv>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/utf8.h"
#include "engine/net/web_request.h"

namespace {
// GetString returns a reference, so a miss needs an empty string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::filesystem::path CustomTranslation::CustomTranslationPath() {
    return engine::files::DataFolder() / "customTranslation.json";
}

// With 3 rows in category 0 and 5 in category 1, category 1 index 2 gives 3 + 2 = 5. The index is
// not checked against its own category's count, so it can land in a later category's rows; the ID
// comparison in GetString catches that. The sum is 64-bit because counts may come from a file, and
// a result too large for int becomes -1.
int CustomTranslation::TextPosition(const StringT& s) const {
    if (s.categoryID < 0 || s.categoryID >= CategoryCapacity || s.internalID < 0) return -1;
    std::int64_t p = s.internalID;
    for (int c = 0; c < s.categoryID; ++c) p += categoryCount[c];
    return p > INT32_MAX ? -1 : static_cast<int>(p);
}

const std::string& CustomTranslation::GetString(const StringT& s) {
    const int p = TextPosition(s);
    if (p >= 0 && p < static_cast<int>(texts.size()) && texts[p].ID == s.ID) return texts[p].text;
    // The flag is set before saving so that it goes into the file. It also limits this to one
    // save: later misses skip it, even after a restart that loads the flagged file.
    if (!notUpdated) {
        notUpdated = true;
        Save();
    }
    return Empty();
}

bool CustomTranslation::Save(std::string* error) const {
    engine::Log("Saved Custom Translation");
    std::string why;
    if (!engine::files::WriteFileAtomic(CustomTranslationPath(), engine::ToJsonPretty(*this), &why)) {
        engine::LogError("Custom translation not saved: " + why);
        if (error) *error = why;
        return false;
    }
    return true;
}

std::shared_ptr<CustomTranslation> CustomTranslation::FromJsonText(std::string_view text, std::string* error) {
    auto t = std::make_shared<CustomTranslation>();
    std::string why;
    if (!engine::FromJson(text, *t, &why)) {
        if (error) *error = why;
        return nullptr;
    }
    // A negative count would pull the sum in TextPosition down to wrong rows or below zero.
    for (int count : t->categoryCount) {
        if (count < 0) {
            if (error) *error = "a category count is negative";
            return nullptr;
        }
    }
    // The accepted range is 0 up to and including CUSTOM.
    const int style = static_cast<int>(t->fontStyle);
    if (style < 0 || style > static_cast<int>(StringT::Language::CUSTOM)) {
        if (error) *error = "fontStyle is not a language";
        return nullptr;
    }
    return t;
}

std::shared_ptr<CustomTranslation> CustomTranslation::Load(std::string* error) {
    const auto path = CustomTranslationPath();
    auto text = engine::files::ReadFile(path);
    if (!text) {
        if (error) *error = "no " + path.string();
        return nullptr;
    }
    return FromJsonText(*text, error);
}

CustomTranslation::SplitLinesRoutine::SplitLinesRoutine(std::string lines)
    : lines_(std::move(lines)), result_(std::make_shared<CustomTranslation>()) {}

CustomTranslation::SplitLinesRoutine CustomTranslation::SplitLines(std::string lines) {
    return SplitLinesRoutine(std::move(lines));
}

std::shared_ptr<CustomTranslation> CustomTranslation::ParseSheet(std::string lines, std::string* error) {
    SplitLinesRoutine routine(std::move(lines));
    // Step returns false when its row budget runs out, so the call repeats until the parse has
    // finished or failed.
    while (!routine.Step(1 << 30)) {
    }
    if (!routine.error().empty() && error) *error = routine.error();
    return routine.translation();
}

// Measured in bytes consumed, not rows, since the row count is unknown until the end. Empty text
// counts as complete, which also avoids dividing by zero.
float CustomTranslation::SplitLinesRoutine::progress() const {
    if (done_ || lines_.empty()) return 1.0f;
    return static_cast<float>(pos_) / static_cast<float>(lines_.size());
}

// Returns true because Step passes it on as "finished". With done_ set, further Step calls return
// at once and leave the error as it is.
bool CustomTranslation::SplitLinesRoutine::Fail(std::string message) {
    error_ = std::move(message);
    done_ = true;
    result_.reset();
    return true;
}

// One row of cells. False at the end of the text, or when the row is broken (error_ set).
bool CustomTranslation::SplitLinesRoutine::ReadRow(std::vector<std::string>& cells) {
    cells.clear();
    const std::size_t n = lines_.size();
    // Leaves error_ empty, which is how Step tells the normal end from a broken row. A line feed
    // at the very end of the text therefore adds no extra row.
    if (pos_ >= n) return false;
    ++row_;
    std::string cell;
    for (;;) {
        // A quote is special only as the first character of a cell; further on in bare text it is
        // kept as an ordinary character.
        if (pos_ < n && lines_[pos_] == '"') {
            ++pos_;
            for (;;) {
                if (pos_ >= n) {
                    Fail(std::string(TranslationMessages::NotASheet) + " (a quote opened in row " +
                         std::to_string(row_) + " is never closed)");
                    return false;
                }
                const char c = lines_[pos_++];
                if (c != '"') {
                    cell.push_back(c);
                } else if (pos_ < n && lines_[pos_] == '"') {
                    // A doubled quote stands for one: "a""b" becomes a"b.
                    cell.push_back('"');
                    ++pos_;
                } else {
                    break;
                }
            }
        }
        // Bare text, or whatever follows a closing quote, runs to the next comma or line end.
        while (pos_ < n && lines_[pos_] != ',' && lines_[pos_] != '\n') cell.push_back(lines_[pos_++]);
        // A comma always opens another cell, so a row ending in a comma has an empty last cell.
        if (pos_ < n && lines_[pos_] == ',') {
            ++pos_;
            cells.push_back(std::move(cell));
            cell.clear();
            continue;
        }
        if (pos_ < n) ++pos_;  // the line feed
        // Rows may end in carriage return plus line feed; the carriage return would otherwise stay
        // in the last cell.
        if (!cell.empty() && cell.back() == '\r') cell.pop_back();
        cells.push_back(std::move(cell));
        return true;
    }
}

// The header is read on the first call and does not count against the row budget; blank rows do.
bool CustomTranslation::SplitLinesRoutine::Step(int rows) {
    if (done_) return true;
    std::vector<std::string> cells;
    if (!headerRead_) {
        // A reply that starts like a web page is a sign-in or error page, not a sheet.
        const std::string_view start = Trim(std::string_view(lines_).substr(0, lines_.find('\n')));
        if (start.starts_with("<")) return Fail(TranslationMessages::NotASheet);
        // The translation is stored as JSON: a byte sequence JSON cannot carry would make the saved
        // file unreadable at the next start.
        if (!engine::IsUtf8(lines_)) return Fail(TranslationMessages::NotUtf8);
        // An unclosed quote has already set its own message, so only a reply without any row gets
        // the general one.
        if (!ReadRow(cells)) return error_.empty() ? Fail(TranslationMessages::NotASheet) : true;
        if (cells.size() < 3) return Fail(TranslationMessages::NotASheet);
        result_->languageName = cells[2];
        headerRead_ = true;
    }
    for (int i = 0; i < rows; ++i) {
        if (!ReadRow(cells)) {
            if (!error_.empty()) return true;
            done_ = true;
            engine::Log("Split Count: " + std::to_string(result_->texts.size()));
            return true;
        }
        bool blank = true;
        // A row of empty cells, such as ",,", is skipped without being counted, so it does not
        // shift later positions.
        for (const auto& c : cells) blank = blank && Trim(c).empty();
        if (blank) continue;
        const std::string rowName = "Sheet row " + std::to_string(row_);
        if (cells.size() < 3) return Fail(rowName + " has fewer than three cells");
        const std::string_view cat = Trim(cells[0]);
        int category = -1;
        auto [end, ec] = std::from_chars(cat.data(), cat.data() + cat.size(), category);
        // The number must fill the whole trimmed cell: "1" passes, while "1x" and an empty cell
        // are refused. "10" parses but is outside the array of counts.
        if (ec != std::errc() || end != cat.data() + cat.size() || category < 0 || category >= CategoryCapacity)
            return Fail(rowName + " has the category \"" + std::string(cat) + "\"; categories run from 0 to 9");
        std::string text = std::move(cells[2]);
        // A bare text with commas was split into several cells, so it is joined again: 0,ID,Yes,
        // sir gives "Yes" and " sir", stored as "Yes, sir".
        for (std::size_t c = 3; c < cells.size(); ++c) text += "," + cells[c];
        // Count and text are added together, so the counts sum to the number of texts.
        // TextPosition also relies on rows being grouped by ascending category.
        result_->categoryCount[category] += 1;
        result_->texts.emplace_back(std::move(cells[1]), std::move(text));
    }
    return false;
}

std::optional<std::string> CustomTranslation::KeyFromAddress(std::string_view input, std::string_view host,
                                                             std::string* error) {
    input = Trim(input);
    while (!input.empty() && (input.back() == '\n' || input.back() == '\r')) input.remove_suffix(1);
    // The label is what stands between the scheme, if there is one, and the first dot. It lets an
    // address pasted without its scheme still be recognised.
    std::string_view hostLabel = host.substr(host.find("://") == std::string_view::npos ? 0 : host.find("://") + 3);
    hostLabel = hostLabel.substr(0, hostLabel.find('.'));
    const bool address = input.starts_with("http://") || input.starts_with("https://") || input.starts_with("www") ||
                         (!hostLabel.empty() && input.starts_with(hostLabel));
    // Empty input also leaves here, as an empty key rather than an error.
    if (!address) return std::string(input);

    std::vector<std::string_view> segments;
    for (std::string_view rest = input;;) {
        const auto slash = rest.find('/');
        segments.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // Segments "x", "d", "KEY", "edit" give "KEY". The loop stops one short of the end because it
    // reads the following segment.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        if (segments[i] != "d") continue;
        const std::string_view key = segments[i + 1].substr(0, segments[i + 1].find_first_of("?#"));
        if (!key.empty()) return std::string(key);
        // Only the first "d" counts: if nothing usable follows it, later ones are not tried.
        break;
    }
    if (error) *error = TranslationMessages::NoKeyAfterD;
    return std::nullopt;
}

// The host goes in as configured, with its scheme if it has one; only the key is escaped.
std::string CustomTranslation::SheetAddress(std::string_view host, std::string_view key) {
    return std::string(host) + "/spreadsheets/d/" + engine::WebRequest::Escape(key) + "/gviz/tq?tqx=out:csv&range=A:C";
}
