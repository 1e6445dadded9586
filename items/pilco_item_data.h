#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "localisation/string_t.h"

// A loaded item picture. The drawing side turns the resource path into a texture; the catalogue
// only needs to know whether the picture exists and to share one load between items.
struct ItemIcon {
    std::string resourcePath;   // "Items/<key>"
};

// One catalogue entry. Its position in the catalogue is its item number; its English name is
// its key everywhere (inventory slots store it, every lookup compares its slug key).
struct PilcoItem {
    // Kind flags; values combine, and a test asks for all bits of a value. There is no 1.
    enum class ItemType : int {
        UNASSIGNED = 0,
        KEY = 2,
        USABLE = 4,
        GARBAGE = 8,
        FOOD = 16,
        HIDDEN = 32,
    };

    StringT name;
    StringT description;
    std::string customItemDir;
    int price = 0;
    ItemType _type = ItemType::UNASSIGNED;
    bool keyItem = false;
    bool usableItem = false;
    bool garbage = false;
    bool food = false;
    bool hidden = false;

    // Not catalogue data: filled by the first look at `icon`.
    std::shared_ptr<const ItemIcon> cachedIcon;

    template <class V> void Fields(V& v) {
        v("name", name);
        v("description", description);
        v("customItemDir", customItemDir);
        v("price", price);
        v("_type", _type);
        v("keyItem", keyItem);
        v("usableItem", usableItem);
        v("garbage", garbage);
        v("food", food);
        v("hidden", hidden);
    }

    // Null when the picture is missing; the next look tries again.
    std::shared_ptr<const ItemIcon> icon();
    void SetCache(std::shared_ptr<const ItemIcon> sprite) { cachedIcon = std::move(sprite); }
    int GetNum() const;
    bool Openable() const;
    // Null when the item cannot be opened.
    engine::Event* OpenEvent() const;
    bool HasType(ItemType flags) const {
        return (static_cast<int>(_type) & static_cast<int>(flags)) == static_cast<int>(flags);
    }
};

constexpr PilcoItem::ItemType operator|(PilcoItem::ItemType a, PilcoItem::ItemType b) {
    return static_cast<PilcoItem::ItemType>(static_cast<int>(a) | static_cast<int>(b));
}

// Items that can be opened from the item pop-up, and what opening them does (wired with the
// world scene on the game manager).
struct OpenItemLogic {
    int itemNum = 0;
    engine::Event openEvent;

    template <class V> void Fields(V& v) {
        v("itemNum", itemNum);
        v("openEvent", openEvent);
    }
};

// The item catalogue. The game has exactly one, content/data/items.json, reached through
// Instance(). Item numbers never change once published: records, codes and data refer to them.
class PilcoItemData {
public:
    using Item = PilcoItem;

    std::vector<Item> items;

    template <class V> void Fields(V& v) { v("items", items); }

    // The catalogue in use: the one installed, else the content's, loaded on first use.
    static PilcoItemData* Instance();
    static void SetInstance(std::shared_ptr<PilcoItemData> data);
    static constexpr const char* ResourcePath = "data/items.json";
    // Reads a catalogue file; none (with `error`) when it does not read.
    static std::shared_ptr<PilcoItemData> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    static std::shared_ptr<PilcoItemData> LoadResource(std::string* error = nullptr);

    // Turns an icon resource path into a picture; none when there is no such picture. The
    // default looks for content art "art/<path>.svg"; the drawing side installs its own.
    static std::function<std::shared_ptr<const ItemIcon>(const std::string& resourcePath)> iconLoader;

    // Names that items had in earlier releases, compared exactly (with case).
    struct Alias {
        const char* name;
        int number;
    };
    static const std::vector<Alias>& Aliases();
    static std::optional<int> AliasNumber(std::string_view exactName);

    int GetItemNum(std::string_view name) const;
    const Item* FindItem(std::string_view name) const;
    Item* FindItem(std::string_view name);
    bool ItemExists(std::string_view name) const;
    // In the display language; none when no entry has that number.
    std::optional<std::string> GetItemName(int num) const;
    void LoadAllCustomCache(const std::string& customItemDir, const std::shared_ptr<const ItemIcon>& sprite);

    // The first entry whose English name has this slug key, by catalogue walk order; -1 when none.
    int FirstWithSlug(std::string_view slug) const;
    // The slug key of an entry's English name.
    const std::string& SlugOf(int num) const;
    int Count() const { return static_cast<int>(items.size()); }
    const Item* At(int num) const {
        return num >= 0 && num < Count() ? &items[static_cast<std::size_t>(num)] : nullptr;
    }
    // Looking at an entry's icon fills its cache, so that look wants the entry itself.
    Item* At(int num) { return const_cast<Item*>(static_cast<const PilcoItemData&>(*this).At(num)); }

    // The lookups keep an index of slug keys; editing `items` directly must be followed by this.
    void Reindex();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
    mutable std::vector<std::string> slugs_;
    mutable std::size_t indexedCount_ = static_cast<std::size_t>(-1);

    void EnsureIndex() const;
    static std::shared_ptr<PilcoItemData>& Installed();
};

// Whether `text` has the slug key `slug`, without building the key (the inventory asks this
// for every slot).
bool SlugMatches(std::string_view text, std::string_view slug);

// Names of the catalogue's kinds as the tools print them (" hidden food" ...).
std::string ItemKindsText(const PilcoItem& item);
