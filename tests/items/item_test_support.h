/*
 * Builds a catalogue of 40 entries in memory, and loads the real one from the source content
 * folder. SmallCatalogue makes its entries with Entry, adjusts a few by hand and indexes them
 * last. It does not install the result as the global instance; the fixtures do that and clear it
 * again.
 */
#pragma once
// A small item catalogue for the inventory and lookup tests, and the shipped one.
#include <memory>
#include <string>

#include "engine/io/resources.h"
#include "items/pilco_item_data.h"

namespace itemtest {

using Item = PilcoItem;
using Type = PilcoItem::ItemType;

// The flags are set by equality, not by bit, so a combined type such as KEY with FOOD sets none of
// them. A caller that wants them, as for the cake recipe, must set them itself.
inline Item Entry(std::string name, Type type = Type::UNASSIGNED) {
    Item item;
    item.name.EN = std::move(name);
    item.description.EN = "For the tests.";
    item._type = type;
    item.price = 10;
    item.keyItem = type == Type::KEY;
    item.usableItem = type == Type::USABLE;
    item.garbage = type == Type::GARBAGE;
    item.food = type == Type::FOOD;
    item.hidden = type == Type::HIDDEN;
    return item;
}

// Numbers the tests name.
enum : int {
    // These are positions in the item list. kCount is its size, and so also the first number that
    // names nothing.
    kRod = 1, kCake = 2, kBoot = 3, kMail = 4, kNote = 5, kApple = 6, kHoney = 7, kKite = 8, kRodAgain = 9,
    kCakeRecipe = 10, kSardine = 16, kPhone = 27, kArcadePass = 29, kGloves = 31, kTicket = 37, kCount = 40
};

inline std::shared_ptr<PilcoItemData> SmallCatalogue() {
    auto data = std::make_shared<PilcoItemData>();
    auto& items = data->items;
    items.resize(kCount);
    items[0] = Entry("");
    items[kRod] = Entry("Fishing Rod");
    items[kCake] = Entry("Carrot Cake", Type::FOOD);
    items[kBoot] = Entry("Old Boot", Type::GARBAGE);
    items[kMail] = Entry("Mail", Type::KEY);
    items[kNote] = Entry("Secret Note", Type::HIDDEN);
    items[kApple] = Entry("Red Apple", Type::FOOD);
    items[kHoney] = Entry("Honey Jar", Type::FOOD);
    items[kKite] = Entry("Paper Kite");
    items[kRodAgain] = Entry("fishing  rod.");  // the same key as item 1: never found itself
    // Several kinds at once: neither a food tab entry nor exactly a key.
    items[kCakeRecipe] = Entry("Cake Recipe", Type::KEY | Type::FOOD);
    items[kCakeRecipe].food = true;
    items[kCakeRecipe].keyItem = true;
    // Gives the entries from 11 up distinct names, so each has its own key; the lines below then
    // replace some of them.
    for (int n = 11; n < kCount; ++n)
        if (items[static_cast<std::size_t>(n)].name.EN.empty()) items[static_cast<std::size_t>(n)] = Entry("Pebble No " + std::to_string(n));
    items[kSardine] = Entry("Silver Sardine", Type::FOOD);
    items[kPhone] = Entry("cPhone 12");
    items[kArcadePass] = Entry("Arcade Gold Pass", Type::KEY);
    items[kGloves] = Entry("Ruzi's Garden Gloves");
    items[kTicket] = Entry("Capsule Ticket", Type::USABLE);
    // Must come after the last Entry assignment, which replaces the whole item and would wipe the
    // text IDs.
    for (int n = 0; n < kCount; ++n) {
        items[static_cast<std::size_t>(n)].name.ID = "ITEM_" + std::to_string(n) + "_NAME";
        items[static_cast<std::size_t>(n)].description.ID = "ITEM_" + std::to_string(n) + "_DESC";
    }
    data->Reindex();
    return data;
}

// The catalogue that ships with the game.
inline std::shared_ptr<PilcoItemData> ShippedCatalogue() {
    engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
    std::string error;
    auto data = PilcoItemData::LoadResource(&error);
    // A failure is only recorded here, because ASSERT macros cannot be used in a function that
    // returns a value. Callers must check for null themselves.
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace itemtest
