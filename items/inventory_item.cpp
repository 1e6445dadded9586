// The catalogue's side of an inventory slot (the slot itself is part of the record).
#include "core/save_record.h"
#include "items/pilco_item_data.h"

using InventoryItem = GameManagerTypes::InventoryItem;

InventoryItem::InventoryItem(const PilcoItem& _item) : name(_item.name.EN), quantity(1) {}

const PilcoItem* InventoryItem::GetItem() const { return PilcoItemData::Instance()->FindItem(name); }

int InventoryItem::GetNum() const { return PilcoItemData::Instance()->GetItemNum(name); }

std::string InventoryItem::GetTypeName() const {
    const PilcoItem* item = GetItem();
    if (!item) return {};
    std::string out;
    if (item->hidden) out += " hidden";
    if (item->food) out += " food";
    if (item->keyItem) out += " KeyItem";
    if (item->garbage) out += " garbage";
    return out;
}
