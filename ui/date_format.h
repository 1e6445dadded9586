#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "localisation/language.h"

// A stored date ("day/month/year") shown in the order the display language writes dates:
// day/month/year, year/month/day or month/day/year, the order the diary writes its dates in.
class DateFormat : public engine::Component {
public:
    using Language = LocalisationHelperTypes::Language;

    engine::Ref<engine::TextBox> date;
    std::string datesaved;  // "5/3/2021"
    // An interface string with "{0}" where the date goes; empty: the date alone.
    std::string format;

    static void Describe(engine::TypeBuilder<DateFormat>& t);
    void Start() override { SetDate(); }
    void SetDate();

    // "5/3/2021" in the order of `language`; a text that is not three parts comes back as it is.
    static std::string Ordered(std::string_view dayMonthYear, Language language);
};
