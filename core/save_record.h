#pragma once
#include <optional>
#include <string>
#include <vector>

#include "collections/diary_save.h"
#include "collections/fish_save.h"
#include "engine/time/date_time.h"
#include "localisation/language.h"
#include "scenes/sleep_save.h"
#include "shops/shop_save.h"

struct PilcoItem;

// The game-state record and the small records and enumerations it is made of. They live here,
// apart from the GameManager component, so that the save store, the transfer code and the tools
// can use them without pulling in the whole scene machinery; GameManager derives from
// GameManagerTypes, so GameManager::Save, GameManager::Location and the rest name these.
struct GameManagerTypes {
    enum class Location {
        MushroomVillage = 0,
        City = 1,
        Yukiyama = 2,
        Blimp = 3,
        Forest = 4,
        Hareshima = 5,
    };
    // The main location's name as the content and the tools write it; null for no location.
    static constexpr const char* LocationName(Location l) {
        switch (l) {
            case Location::MushroomVillage: return "MushroomVillage";
            case Location::City: return "City";
            case Location::Yukiyama: return "Yukiyama";
            case Location::Blimp: return "Blimp";
            case Location::Forest: return "Forest";
            case Location::Hareshima: return "Hareshima";
        }
        return nullptr;
    }

    enum class SubLocation {
        None = 0,
        MushroomVillage_Home = 1,
        MushroomVillage_Garden = 2,
        MushroomVillage_Lake = 3,
        MushroomVillage_TownHub = 4,
        MushroomVillage_TrainStation = 5,
        MushroomVillage_Kyudo = 6,
        MushroomVillage_TrainIn = 7,
        MushroomVillage_TrainOut = 8,
        GreatCity_CityHub = 9,
        GreatCity_CubicleHotel = 10,
        GreatCity_Mall = 11,
        GreatCity_GrandHotel = 12,
        GreatCity_TrainStation = 13,
        GreatCity_TrainOut = 14,
        Yukiyama_Village = 15,
        Yukiyama_Lodge = 16,
        Yukiyama_FishingHole = 17,
        Yukiyama_SkiSlope = 18,
        Yukiyama_TrainStation = 19,
        Yukiyama_BusOut = 20,
        Yukiyama_BusIn = 21,
        Yukiyama_Onsen = 22,
        Yukiyama_MountainBottom = 23,
        Yukiyama_MountainMiddle = 24,
        Yukiyama_MountainTop = 25,
        MushroomVillage_EventSquare = 26,
        Yukiyama_ClubMoon = 27,
        GreatCity_ClubMoon = 28,
        MushroomVillage_ClubMoon = 29,
        Forest_ClubMoon = 30,
        ClubMoon_Blimp = 31,
        Forest_Camp = 32,
        Forest_Waterfall = 33,
        Forest_Log = 34,
        Forest_Cave = 35,
        Forest_Deep = 36,
        MushroomVillage_GasStation = 37,
        MushroomVillage_Graveyard = 38,
        MushroomVillage_ChiHouse = 39,
        MushroomVillage_MocaHouse = 40,
        MushroomVillage_Cave = 41,
        Hareshima_TownHub = 42,
        Hareshima_Pier = 43,
        Hareshima_BoatHareshima = 44,
        Hareshima_BoatHome = 45,
        Hareshima_Accomodations = 46,
        Hareshima_ClubMoon = 47,
        Hareshima_Surf = 48,
    };

    enum class Cycle { Day = 0, Night = 1, AllDay = 2 };

    // Mail became an inventory item long ago; the record keeps the old list's shape so that
    // records from those days still load.
    struct Mail {
        int MailNum = 0;
        int MailType = 0;

        template <class V>
        void Fields(V& v) {
            v("MailNum", MailNum);
            v("MailType", MailType);
        }
    };

    // The stored halves of GameManager::Characters. The character table entry itself (with its
    // best-friend conversation) belongs to GameManager; it derives from this so that
    // GameManager::Characters::CharacterSave and ::Condition name these records.
    struct CharactersTypes {
        struct Condition {
            std::string conditionName;
            float dateFulfilled = 0.0f;  // day number of the last fulfilment or renewal
            int expiryDays = 0;          // 0 or less: never expires

            Condition() = default;
            // Fulfilled now, by the game clock.
            Condition(std::string name, int expire);

            void Renew();
            bool IsValid() const;

            template <class V>
            void Fields(V& v) {
                v("conditionName", conditionName);
                v("dateFulfilled", dateFulfilled);
                v("expiryDays", expiryDays);
            }
        };

        struct CharacterSave {
            std::string name;
            int friendshipLevel = 0;
            bool virginBroke = false;
            std::optional<std::vector<std::string>> conditionsFulfilled;  // always left empty
            std::optional<std::vector<Condition>> conditions;
            float lastTalkOA = 0.0f;

            template <class V>
            void Fields(V& v) {
                v("name", name);
                v("friendshipLevel", friendshipLevel);
                v("virginBroke", virginBroke);
                v("conditionsFulfilled", conditionsFulfilled);
                v("conditions", conditions);
                v("lastTalkOA", lastTalkOA);
            }
        };
    };

    // What the game remembers of a character that has no friendship level.
    struct NonfriendableData {
        std::string name;
        float lastTalkOA = 0.0f;
        std::optional<std::vector<CharactersTypes::Condition>> conditionsFulfilled;

        NonfriendableData() = default;
        // Last talk now, by the game clock.
        explicit NonfriendableData(std::string _name);

        engine::DateTime lastTalk() const { return engine::DateTime::FromOADate(lastTalkOA); }
        void SetLastTalk(engine::DateTime when) { lastTalkOA = when.ToOADateFloat(); }

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("lastTalkOA", lastTalkOA);
            v("conditionsFulfilled", conditionsFulfilled);
        }
    };

    // One inventory slot: an item by its English name, and how many. An empty slot has no name.
    // The catalogue lookups (the item of a slot, its number, its kinds) belong to the items code.
    struct InventoryItem {
        std::string name;
        int quantity = 0;

        InventoryItem() = default;
        explicit InventoryItem(bool empty) {}
        InventoryItem(std::string _name, int _quantity) : name(std::move(_name)), quantity(_quantity) {}

        // Reading the state also tidies it: a slot without a name never keeps a count.
        bool Empty() {
            if (name.empty()) {
                quantity = 0;
                return true;
            }
            return false;
        }
        void SetEmpty(bool empty) {
            if (!empty) return;
            name.clear();
            quantity = 0;
        }
        void Copy(InventoryItem& inv);
        void Swap(InventoryItem& inv);

        // The catalogue's view of the slot; defined with the catalogue (items/).
        explicit InventoryItem(const PilcoItem& _item);
        // Null when no entry matches (an empty slot finds entry 0).
        const PilcoItem* GetItem() const;
        // 0 when unknown.
        int GetNum() const;
        // " hidden", " food", " KeyItem", " garbage" for each kind the entry has, in that order.
        std::string GetTypeName() const;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("quantity", quantity);
        }
    };

    using SleepSave = CubicleSleepTimeTypes::SleepSave;
    using ShopSave = ShopUIPageTypes::ShopSave;
    using DiarySave = DiaryPageTypes::DiarySave;
    using FishSave = FishingScriptTypes::FishSave;
    using Language = LocalisationHelperTypes::Language;

    // The whole persistent state of one game. Field order is the stored order: the JSON copies
    // and the binary copy both follow it, so fields are only ever appended.
    struct Save {
        int _dailyPrizeNum = 0;
        bool _collectCarrot = false;
        std::optional<std::string> _firstDiaryDate;
        std::optional<std::string> _SecondDiaryDate;
        engine::DateTime _CarrotStartTime;
        engine::DateTime _ShopStartTime;
        engine::DateTime _GameStartTime;
        engine::DateTime _activityStartTime;
        engine::DateTime _AwayTime;
        Location _location = Location::MushroomVillage;
        int _currentActivity = 0;
        int _NextActivity = 0;
        std::optional<std::vector<bool>> _itemsbought;
        std::optional<std::vector<int>> ShopCurrent;
        std::optional<std::vector<int>> inventory;
        int carrots = 0;
        std::optional<std::vector<int>> _diaryNum;
        std::optional<std::vector<std::string>> _diaryDate;
        std::optional<std::vector<Mail>> savedMail;
        std::optional<std::vector<int>> friendship;
        std::optional<std::vector<bool>> _virginBroke;
        bool _notification = false;
        float _volumn = 0.0f;
        float _sfx = 0.0f;
        int _happiness = 0;
        int _hunger = 0;
        engine::DateTime _travelStartTime;
        int _travelTime = 0;
        std::optional<std::vector<SleepSave>> savedSleep;
        bool reviewed = false;
        bool helpViewed = false;
        std::optional<std::vector<InventoryItem>> inventoryItems;
        std::optional<std::vector<int>> gachaCollected;
        Language language = Language::EN;
        int fertiliser = 0;
        std::optional<std::vector<int>> fishVirginity;
        int tutorialProgress = 0;
        std::optional<std::vector<ShopSave>> shopSaveStates;
        std::optional<std::vector<DiarySave>> diarySaves;
        int lastDiaryPage = -1;
        int carrotFertilised = 0;
        bool trainstationOpened = false;
        int dayToReview = 0;
        int carrotTime = 0;
        float carrotStartOA = 0.0f;
        float gameStartOA = 0.0f;
        float activityStartOA = 0.0f;
        float awayTimeOA = 0.0f;
        float travelTimeOA = 0.0f;
        bool cloudDisabled = false;
        Location travelLocation = Location::MushroomVillage;
        std::optional<std::vector<FishSave>> fishSave;
        std::optional<std::vector<CharactersTypes::CharacterSave>> charSave;
        float dlcLastCheckOA = 0.0f;
        int recyclables = 0;
        std::optional<std::vector<std::string>> nonfriendablesMet;
        std::optional<std::vector<NonfriendableData>> nonfriendableData;
        float lastCloudSaveOA = 0.0f;
        int maxExploration = 0;
        int currExploration = 0;
        std::optional<std::vector<int>> stats;
        int deaths = 0;
        double fishingLuckOA = 0.0;

        template <class V>
        void Fields(V& v) {
            v("_dailyPrizeNum", _dailyPrizeNum);
            v("_collectCarrot", _collectCarrot);
            v("_firstDiaryDate", _firstDiaryDate);
            v("_SecondDiaryDate", _SecondDiaryDate);
            v("_CarrotStartTime", _CarrotStartTime);
            v("_ShopStartTime", _ShopStartTime);
            v("_GameStartTime", _GameStartTime);
            v("_activityStartTime", _activityStartTime);
            v("_AwayTime", _AwayTime);
            v("_location", _location);
            v("_currentActivity", _currentActivity);
            v("_NextActivity", _NextActivity);
            v("_itemsbought", _itemsbought);
            v("ShopCurrent", ShopCurrent);
            v("inventory", inventory);
            v("carrots", carrots);
            v("_diaryNum", _diaryNum);
            v("_diaryDate", _diaryDate);
            v("savedMail", savedMail);
            v("friendship", friendship);
            v("_virginBroke", _virginBroke);
            v("_notification", _notification);
            v("_volumn", _volumn);
            v("_sfx", _sfx);
            v("_happiness", _happiness);
            v("_hunger", _hunger);
            v("_travelStartTime", _travelStartTime);
            v("_travelTime", _travelTime);
            v("savedSleep", savedSleep);
            v("reviewed", reviewed);
            v("helpViewed", helpViewed);
            v("inventoryItems", inventoryItems);
            v("gachaCollected", gachaCollected);
            v("language", language);
            v("fertiliser", fertiliser);
            v("fishVirginity", fishVirginity);
            v("tutorialProgress", tutorialProgress);
            v("shopSaveStates", shopSaveStates);
            v("diarySaves", diarySaves);
            v("lastDiaryPage", lastDiaryPage);
            v("carrotFertilised", carrotFertilised);
            v("trainstationOpened", trainstationOpened);
            v("dayToReview", dayToReview);
            v("carrotTime", carrotTime);
            v("carrotStartOA", carrotStartOA);
            v("gameStartOA", gameStartOA);
            v("activityStartOA", activityStartOA);
            v("awayTimeOA", awayTimeOA);
            v("travelTimeOA", travelTimeOA);
            v("cloudDisabled", cloudDisabled);
            v("travelLocation", travelLocation);
            v("fishSave", fishSave);
            v("charSave", charSave);
            v("dlcLastCheckOA", dlcLastCheckOA);
            v("recyclables", recyclables);
            v("nonfriendablesMet", nonfriendablesMet);
            v("nonfriendableData", nonfriendableData);
            v("lastCloudSaveOA", lastCloudSaveOA);
            v("maxExploration", maxExploration);
            v("currExploration", currExploration);
            v("stats", stats);
            v("deaths", deaths);
            v("fishingLuckOA", fishingLuckOA);
        }
    };
};
