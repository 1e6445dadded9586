#pragma once

// The display languages. Stored records and the "lang" preference keep the integer values, so
// the numbering never changes; CUSTOM is the player's own translation sheet.
struct LocalisationHelperTypes {
    enum class Language {
        EN = 0,
        SP = 1,
        FR = 2,
        ptBR = 3,
        RU = 4,
        CNSimplified = 5,
        CNTaiwan = 6,
        JPN = 7,
        GER = 8,
        ITA = 9,
        KOR = 10,
        THAI = 11,
        MY = 12,
        CUSTOM = 13,
    };
};
