#pragma once
#include "engine/time/date_time.h"

// A day of the year without its year, and a span of them: the calendar of activities and of
// conversations. GameManager::Date and GameManager::DateRange name these; they stand apart so
// that the conversation records can use them without the whole schedule.
struct GameDate {
    int day = 1;
    int month = 1;

    GameDate() = default;
    GameDate(int _day, int _month) : day(_day), month(_month) {}

    template <class V>
    void Fields(V& v) {
        v("day", day);
        v("month", month);
    }
};

// Day and month, no year; `from` included, `to` excluded. A range cannot wrap the year end,
// so winter festivals are written as two ranges.
struct GameDateRange {
    GameDate from;
    GameDate to;

    bool Check(engine::DateTime dateToCheck) const;

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
    }
};
