#pragma once
#include <string>
#include <vector>

#include "engine/time/date_time.h"

struct ShopUIPageTypes {
    // The stock a shop last rolled: one item number and one sold flag per stall, in stall order.
    struct ShopSave {
        std::string shopName;
        std::vector<int> shopItems;
        std::vector<bool> itemBought;
        float lastRolledOA = 0.0f;

        // The roll time lives only as its day number, so it survives every copy of the record.
        engine::DateTime lastRolled() const { return engine::DateTime::FromOADate(lastRolledOA); }
        void SetLastRolled(engine::DateTime when) { lastRolledOA = when.ToOADateFloat(); }

        template <class V>
        void Fields(V& v) {
            v("shopName", shopName);
            v("shopItems", shopItems);
            v("itemBought", itemBought);
            v("lastRolledOA", lastRolledOA);
        }
    };
};
