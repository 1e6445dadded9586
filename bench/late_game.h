/*
 * Fills one save record in memory by fixed formulas on the loop indices and the caller's time, so
 * the same time gives the same contents on every run. Nothing is written to disk here; the record
 * is returned by value.
 */
#pragma once
// The late-game record the benchmarks measure: 150 diary entries, 240 inventory slots, 20
// characters with conditions, 300 flags, 50 fish, 10 shops, 80 toys.
#include <string>
#include <vector>

#include "core/save_record.h"
#include "engine/time/date_time.h"

namespace pilco_bench {

inline GameManagerTypes::Save LateGame(engine::DateTime now) {
    using Save = GameManagerTypes::Save;
    Save s;
    s.tutorialProgress = 5;
    s.carrots = 48210;
    // The list starts out absent, and emplace makes it an empty one that push_back can then reach
    // through the arrow. The other lists filled by loops below need the same order.
    s.diarySaves.emplace();
    for (int i = 0; i < 150; ++i) {
        GameManagerTypes::DiarySave d;
        d.diaryNumber = i;
        d.activityNumber = i * 2;
        // Entries run oldest first, a day apart: i = 0 is 200 days before now and i = 149 is 51
        // days before.
        d.dateAchieved = now.AddDays(-200 + i);
        d.dateAchievedOA = d.dateAchieved.ToOADateFloat();
        d.triggered = true;
        s.diarySaves->push_back(d);
    }
    s.inventoryItems.emplace();
    for (int i = 0; i < 240; ++i) s.inventoryItems->push_back({"Item number " + std::to_string(i), i % 7 + 1});
    s.charSave.emplace();
    for (int i = 0; i < 20; ++i) {
        GameManagerTypes::CharactersTypes::CharacterSave c;
        c.name = "Character " + std::to_string(i);
        c.friendshipLevel = i * 3;
        c.conditions.emplace();
        for (int k = 0; k < 4; ++k) {
            GameManagerTypes::CharactersTypes::Condition cond;
            cond.conditionName = "asked_" + std::to_string(k);
            cond.dateFulfilled = now.ToOADateFloat();
            cond.expiryDays = 1;
            c.conditions->push_back(cond);
        }
        c.lastTalkOA = now.ToOADateFloat();
        s.charSave->push_back(c);
    }
    s.savedSleep.emplace();
    for (int i = 0; i < 300; ++i) {
        GameManagerTypes::SleepSave f;
        f.name = "FlagNumber" + std::to_string(i);
        // Flags lie one minute apart, newest first; the last, i = 299, is just under five hours
        // old.
        f.SetTimeDone(now.AddMinutes(-i));
        s.savedSleep->push_back(f);
    }
    s.fishSave.emplace();
    for (int i = 0; i < 50; ++i) s.fishSave->push_back({100 + i, now.ToOADateFloat()});
    s.shopSaveStates.emplace();
    for (int i = 0; i < 10; ++i) {
        GameManagerTypes::ShopSave shop;
        shop.shopName = "Shop " + std::to_string(i);
        shop.shopItems = {1, 2, 3, 4, 5, 6};
        shop.itemBought = {true, false, true, false, false, false};
        shop.SetLastRolled(now);
        s.shopSaveStates->push_back(shop);
    }
    // Round brackets give 80 zeros; braces would give a single element, 80.
    s.gachaCollected = std::vector<int>(80);
    s.stats = {5, 1, 1, 1, 1, 1, 1, 20};
    return s;
}

}  // namespace pilco_bench
