/*
 * Splits a stored date at its slashes, puts the parts in the language's order and writes the
 * result to a text box; nothing here watches for changes, so SetDate has to run again after the
 * date, format or language changes.
 */
#include "ui/date_format.h"

#include <vector>

#include "collections/diary_types.h"
#include "localisation/localisation_helper.h"
#include "ui/ui_text.h"

void DateFormat::Describe(engine::TypeBuilder<DateFormat>& t) {
    t.Field("date", &DateFormat::date)
        .Field("datesaved", &DateFormat::datesaved)
        .Field("format", &DateFormat::format)
        .Method("SetDate", &DateFormat::SetDate);
}

std::string DateFormat::Ordered(std::string_view dmy, Language language) {
    std::vector<std::string_view> parts;
    // "5/3/2021" gives "5", "3" and "2021"; "5/3/" also counts as three parts, the last one empty.
    for (std::size_t from = 0;;) {
        const std::size_t slash = dmy.find('/', from);
        parts.push_back(dmy.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    if (parts.size() != 3) return std::string(dmy);
    return DiaryTypes::InDateOrder(parts[0], parts[1], parts[2], language);
}

void DateFormat::SetDate() {
    engine::TextBox* box = date ? date.get() : GetComponent<engine::TextBox>();
    if (!box) return;
    const std::string shown = Ordered(datesaved, LocalisationHelper::language);
    ApplyFontSwitch(*box, 1);
    if (format.empty()) {
        box->text = shown;
        return;
    }
    std::string text = UIString(format);
    // Only the first "{0}" is replaced; a format without one is shown without the date.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, shown);
    box->text = text;
}
