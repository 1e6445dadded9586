#pragma once
#include <string>

// An item's localisable text, in the same shape as the localisation's string entries (a stable
// ID, its compiled position and the thirteen languages), so that the catalogue file reads the
// same once the string tables take it over. Until then the game shows the English text.
struct ItemText {
    int categoryID = 0;
    int internalID = 0;
    std::string ID;
    std::string EN, SP, FR, ptBR, RU, CNSimplified, CNTaiwan, JPN, GER, ITA, KOR, THAI, MY;

    const std::string& Get() const { return EN; }

    template <class V> void Fields(V& v) {
        v("categoryID", categoryID);
        v("internalID", internalID);
        v("ID", ID);
        v("EN", EN);
        v("SP", SP);
        v("FR", FR);
        v("ptBR", ptBR);
        v("RU", RU);
        v("CNSimplified", CNSimplified);
        v("CNTaiwan", CNTaiwan);
        v("JPN", JPN);
        v("GER", GER);
        v("ITA", ITA);
        v("KOR", KOR);
        v("THAI", THAI);
        v("MY", MY);
    }
    bool operator==(const ItemText&) const = default;
};
