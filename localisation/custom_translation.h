#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/string_t.h"

// A translation made by players: a sheet of (category, text ID, text) rows, in the order of
// the compiled text list, so a text finds its row by position and confirms it by ID.
struct CustomTranslation {
    static constexpr int CategoryCapacity = 10;
    static constexpr const char* CtPath = "{0}/customTranslation.json";

    std::string languageName;
    std::vector<CustomStringT> texts;
    StringT::Language fontStyle = StringT::Language::EN;
    bool notUpdated = false;
    std::array<int, CategoryCapacity> categoryCount{};

    template <class V> void Fields(V& v) {
        v("languageName", languageName);
        v("texts", texts);
        v("fontStyle", fontStyle);
        v("notUpdated", notUpdated);
        v("categoryCount", categoryCount);
    }

    static std::filesystem::path CustomTranslationPath();

    // Rows of the categories before the text's, plus its index; -1 for a category the sheet
    // cannot hold.
    int TextPosition(const StringT& s) const;
    // The row's text when the row at the text's position carries its ID, else empty (the text
    // then shows English). The first miss marks the sheet as older than the game and saves.
    const std::string& GetString(const StringT& s);

    bool Save(std::string* error = nullptr) const;

    // The stored translation, checked; nothing when the file is absent or unreadable (`error`
    // says which).
    static std::shared_ptr<CustomTranslation> Load(std::string* error = nullptr);
    static std::shared_ptr<CustomTranslation> FromJsonText(std::string_view text, std::string* error = nullptr);

    // The parse of a downloaded sheet, a little at a time so a long sheet never stalls a frame.
    // Cells are quoted or bare; a quoted cell may hold commas, line feeds and doubled quotes.
    // The first row is the header (its third cell names the translation); every other row is
    // category 0 to 9, text ID, text. Malformed input stops the parse with a message and gives
    // no translation at all, so a bad sheet never replaces a good one.
    class SplitLinesRoutine {
    public:
        explicit SplitLinesRoutine(std::string lines);
        // Parses up to `rows` rows; true once finished (parsed or failed).
        bool Step(int rows);
        bool done() const { return done_; }
        float progress() const;
        const std::string& error() const { return error_; }
        // The parsed translation, once done without an error.
        std::shared_ptr<CustomTranslation> translation() const { return error_.empty() && done_ ? result_ : nullptr; }

    private:
        bool ReadRow(std::vector<std::string>& cells);
        bool Fail(std::string message);

        std::string lines_;
        std::size_t pos_ = 0;
        int row_ = 0;  // sheet row number of the last row read, 1 for the header
        bool headerRead_ = false;
        bool done_ = false;
        std::string error_;
        std::shared_ptr<CustomTranslation> result_;
    };

    static SplitLinesRoutine SplitLines(std::string lines);
    // The whole parse at once (command line, tests).
    static std::shared_ptr<CustomTranslation> ParseSheet(std::string lines, std::string* error = nullptr);

    // The address-or-key rule: a web address (a scheme, "www", or the first label of the
    // spreadsheet host) gives the segment after the first "d" segment, cut at any query or
    // fragment; anything else is the key itself.
    static std::optional<std::string> KeyFromAddress(std::string_view input, std::string_view host,
                                                     std::string* error = nullptr);
    // The export address of the sheet's first three columns as comma-separated values; the key
    // is percent-encoded so that no outside text can change the path.
    static std::string SheetAddress(std::string_view host, std::string_view key);
};

// Messages shown in the translation popup's place; the first five are the popup's own.
namespace TranslationMessages {
inline constexpr const char* Checking = "Checking Translation";
inline constexpr const char* EmptyUrl = "Empty Url";
inline constexpr const char* SelectWritingSystem = "Please Select Writing System";
inline constexpr const char* IncorrectUrl = "Incorrect Url";
inline constexpr const char* Loaded = "Translation Loaded";
inline constexpr const char* NoKeyAfterD = "The address has no sheet key after \"d\"";
inline constexpr const char* NotASheet = "The reply is not a translation sheet";
inline constexpr const char* NotUtf8 = "The sheet is not UTF-8 text";
inline constexpr const char* Unreachable = "Could not reach the spreadsheet service";
inline constexpr const char* CutShort = "The download was cut short";
inline constexpr const char* TooLarge = "The sheet is too large";
inline constexpr const char* NoHost = "No spreadsheet host is configured";
inline constexpr const char* NotSaved = "The translation could not be saved";
inline constexpr const char* FileUnreadable = "The saved custom translation could not be read";
}  // namespace TranslationMessages
