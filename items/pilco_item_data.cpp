/*
 * Loads the item catalogue and answers lookups by name or number. Names are reduced to keys, and
 * an index maps each key to the lowest item number that has it; a short list of exact aliases is
 * tried when the key is unknown. One installed catalogue is shared by the program and loaded on
 * first use. Entries find their own number and picture through that shared catalogue.
 */
#include "items/pilco_item_data.h"

#include "core/game_manager.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"

namespace {

// Only checks that the picture exists and records its path; no image is read here.
std::shared_ptr<const ItemIcon> DefaultIconLoader(const std::string& resourcePath) {
    try {
        if (!engine::Resources::Exists("art/" + resourcePath + ".svg")) return nullptr;
    } catch (const std::exception&) {
        return nullptr;  // a key that is not a safe path has no picture
    }
    return std::make_shared<ItemIcon>(ItemIcon{resourcePath});
}

}  // namespace

// Kept as a replaceable function, so pictures can be supplied in another way; icon() goes through
// it.
std::function<std::shared_ptr<const ItemIcon>(const std::string&)> PilcoItemData::iconLoader = DefaultIconLoader;

// Compares without building a string, skipping spaces, line breaks and full stops and lowering A
// to Z: "V.I.P Card" matches "vipcard". The slug itself must already be in that form.
bool SlugMatches(std::string_view text, std::string_view slug) {
    std::size_t j = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '.') continue;
        const char lower = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        if (j >= slug.size() || slug[j] != lower) return false;
        ++j;
    }
    return j == slug.size();
}

// ---- the catalogue ----

std::shared_ptr<PilcoItemData>& PilcoItemData::Installed() {
    static std::shared_ptr<PilcoItemData> data;
    return data;
}

PilcoItemData* PilcoItemData::Instance() {
    // A reference, so the assignments below install the catalogue for later callers.
    auto& data = Installed();
    if (!data) {
        std::string error;
        data = LoadResource(&error);
        if (!data) {
            engine::LogError("Item catalogue did not load: " + error);
            // An empty catalogue still answers every lookup (everything is item 0).
            data = std::make_shared<PilcoItemData>();
        }
    }
    return data.get();
}

// Rebuilds the index, as entries may have been edited since the last one. Passing null makes the
// next Instance call load the resource again; pointers from earlier calls must not be relied on
// afterwards.
void PilcoItemData::SetInstance(std::shared_ptr<PilcoItemData> data) {
    if (data) data->Reindex();
    Installed() = std::move(data);
}

std::shared_ptr<PilcoItemData> PilcoItemData::LoadFile(const std::filesystem::path& file, std::string* error) {
    auto text = engine::files::ReadFile(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return nullptr;
    }
    auto data = std::make_shared<PilcoItemData>();
    std::string why;
    if (!engine::FromJson(*text, *data, &why)) {
        if (error) *error = file.string() + " is not a readable item catalogue: " + why;
        return nullptr;
    }
    data->Reindex();
    return data;
}

std::shared_ptr<PilcoItemData> PilcoItemData::LoadResource(std::string* error) {
    try {
        return LoadFile(engine::Resources::PathOf(ResourcePath), error);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// The numbers are positions in the catalogue, so reordering its items would send these names to
// the wrong entries.
const std::vector<PilcoItemData::Alias>& PilcoItemData::Aliases() {
    static const std::vector<Alias> aliases{
        {"Sardine", 16},
        {"Small Fish", 16},
        {"cPhone XS Mini Max Plus", 27},
        {"Cphone X", 27},
        {"Rurer's Glove", 31},
        {"Rurer's Gloves", 31},
        {"Arcade VIP Card", 29},
        {"Arcade VIP card", 29},
    };
    return aliases;
}

// Case and spaces count here, which is why some names are listed in two spellings.
std::optional<int> PilcoItemData::AliasNumber(std::string_view exactName) {
    for (const auto& a : Aliases())
        if (exactName == a.name) return a.number;
    return std::nullopt;
}

void PilcoItemData::Reindex() {
    index_.clear();
    slugs_.clear();
    slugs_.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        slugs_.push_back(DirediDarez::SlugKey(items[i].name.EN));
        // The lower number keeps a shared key: the catalogue is walked from item 0 upwards.
        index_.try_emplace(slugs_.back(), static_cast<int>(i));
    }
    indexedCount_ = items.size();
}

void PilcoItemData::EnsureIndex() const {
    // Only a change in the number of items is noticed; renaming an entry in place needs a call to
    // Reindex.
    if (indexedCount_ != items.size()) const_cast<PilcoItemData*>(this)->Reindex();
}

int PilcoItemData::FirstWithSlug(std::string_view slug) const {
    EnsureIndex();
    auto it = index_.find(slug);
    return it == index_.end() ? -1 : it->second;
}

const std::string& PilcoItemData::SlugOf(int num) const {
    EnsureIndex();
    static const std::string none;
    return num >= 0 && num < static_cast<int>(slugs_.size()) ? slugs_[static_cast<std::size_t>(num)] : none;
}

// An unknown name also gives 0, the number of the first item; use FindItem to tell the two apart.
int PilcoItemData::GetItemNum(std::string_view name) const {
    const int found = FirstWithSlug(DirediDarez::SlugKey(name));
    if (found >= 0) return found;
    if (auto alias = AliasNumber(name)) return *alias;
    return 0;
}

// The index comes first, so a real item wins over an alias. An alias whose number is not in the
// catalogue counts as not found, and a miss is logged.
const PilcoItemData::Item* PilcoItemData::FindItem(std::string_view name) const {
    const int found = FirstWithSlug(DirediDarez::SlugKey(name));
    if (found >= 0) return &items[static_cast<std::size_t>(found)];
    if (auto alias = AliasNumber(name))
        if (const Item* item = At(*alias)) return item;
    engine::Log(name);
    return nullptr;
}

PilcoItemData::Item* PilcoItemData::FindItem(std::string_view name) {
    return const_cast<Item*>(static_cast<const PilcoItemData*>(this)->FindItem(name));
}

bool PilcoItemData::ItemExists(std::string_view name) const { return FindItem(name) != nullptr; }

std::optional<std::string> PilcoItemData::GetItemName(int num) const {
    // An entry's own number is the first entry with its key, so only the entry at `num` can
    // answer, and only when no earlier entry shares its key.
    const Item* item = At(num);
    // If items 4 and 9 share a key, 4 gives its name and 9 gives nothing.
    if (!item || FirstWithSlug(SlugOf(num)) != num) return std::nullopt;
    return item->name.Get();
}

void PilcoItemData::LoadAllCustomCache(const std::string& customItemDir, const std::shared_ptr<const ItemIcon>& sprite) {
    for (auto& item : items)
        if (item.customItemDir == customItemDir) item.cachedIcon = sprite;
}

// ---- one entry ----

std::shared_ptr<const ItemIcon> PilcoItem::icon() {
    // A null result isn't remembered, so the loader is asked again on the next call.
    if (cachedIcon) return cachedIcon;
    if (customItemDir.empty()) {
        cachedIcon = PilcoItemData::iconLoader("Items/" + DirediDarez::SlugKey(name.EN));
        return cachedIcon;
    }
    auto sprite = PilcoItemData::iconLoader("Items/" + DirediDarez::SlugKey(customItemDir));
    // Entries with the same directory share one picture, so a single load serves them all.
    PilcoItemData::Instance()->LoadAllCustomCache(customItemDir, sprite);
    // This entry may not be in the installed catalogue (a copy, or a tool's own list).
    cachedIcon = sprite;
    return cachedIcon;
}

// Goes by the English name and not by where the entry is stored, so a copy gets the number of the
// catalogue's item, and a duplicate gets the lower one.
int PilcoItem::GetNum() const { return PilcoItemData::Instance()->GetItemNum(name.EN); }

bool PilcoItem::Openable() const { return OpenEvent() != nullptr; }

// Returns the first event registered for this item's number, or null if there is none or no game
// manager exists. The pointer leads into the manager's own list.
engine::Event* PilcoItem::OpenEvent() const {
    GameManager* gm = GameManager::instance;
    if (!gm) return nullptr;
    const int num = GetNum();
    for (auto& logic : gm->openItemLogic)
        if (logic.itemNum == num) return &logic.openEvent;
    return nullptr;
}

// The words come in a fixed order with single spaces: a hidden food item gives "food hidden", and
// an item with no flags gives an empty string.
std::string ItemKindsText(const PilcoItem& item) {
    std::string out;
    auto add = [&out](const char* word) {
        if (!out.empty()) out += ' ';
        out += word;
    };
    if (item.keyItem) add("key");
    if (item.usableItem) add("usable");
    if (item.food) add("food");
    if (item.garbage) add("rubbish");
    if (item.hidden) add("hidden");
    return out;
}
