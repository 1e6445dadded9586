#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/save_record.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "localisation/string_t.h"
#include "ui/ui_page.h"

// One toy of the capsule machines. Its position in the toy list is its toy number.
struct GachaItem {
    enum class GachaRarity : int { NORMAL = 0, RARE = 1 };
    // Where its picture lives: a sheet of the place under art/gachapon, and its name there.
    struct GachaRes {
        std::string atlas;
        std::string spriteName;
        template <class V> void Fields(V& v) {
            v("atlas", atlas);
            v("spriteName", spriteName);
        }
    };

    StringT name;
    StringT gachaDescription;
    GachaRes resource;
    GameManagerTypes::Location location = GameManagerTypes::Location::MushroomVillage;
    GachaRarity rarity = GachaRarity::NORMAL;

    template <class V> void Fields(V& v) {
        v("name", name);
        v("gachaDescription", gachaDescription);
        v("resource", resource);
        v("location", location);
        v("rarity", rarity);
    }

    // The picture's content path.
    std::string ArtPath() const { return "art/gachapon/" + resource.atlas + "/" + resource.spriteName + ".svg"; }
};

// The toy list, content/data/toys.json.
struct PilcoGachaItemData {
    std::vector<GachaItem> gachaItems;
    template <class V> void Fields(V& v) { v("gachaItems", gachaItems); }

    static constexpr const char* ResourcePath = "data/toys.json";
    // The shipped list, loaded once; empty (with an error logged) when it does not read.
    static const PilcoGachaItemData& Instance();
    static std::shared_ptr<PilcoGachaItemData> LoadResource(std::string* error);
    // A toy list file anywhere (the tools read a content folder of their choice).
    static std::shared_ptr<PilcoGachaItemData> LoadFile(const std::filesystem::path& file, std::string* error);
    int Count() const { return static_cast<int>(gachaItems.size()); }
};

// Where a toy sits in the collection: page, column and row of a 3 x 3 grid, filled row by row.
struct GachaPosition {
    int pageNumber = 0, xPos = 0, yPos = 0;
    static GachaPosition Of(int pos) { return {pos / 9, pos % 3, pos / 3 - 3 * (pos / 9)}; }
};

// The toy pick: of the toys of a rarity at a place, one the player has not yet collected, but a
// tenth of the time (or when every one is collected) any of them.
struct GachaPick {
    int toy = -1;          // -1: no toy of that rarity there
    bool duplicate = false;  // already in the collection
    bool newToy = false;
};
GachaPick PickToy(const PilcoGachaItemData& toys, GachaItem::GachaRarity rarity, GameManagerTypes::Location place,
                  const std::function<bool(int)>& collected, std::mt19937& rng, bool forceDuplicate = false);

class GachaponManager;

// A capsule machine in the world: a column of balls, the lowest taken at each roll.
class GachaMachine : public engine::Component {
public:
    static constexpr int kPrice = 100;
    static constexpr int kTicket = 37;

    int maxBalls = 12;
    std::string machineName;  // for the log
    // The balls, lowest first: true for a rare one.
    std::vector<bool> balls;

    static void Describe(engine::TypeBuilder<GachaMachine>& t);
    void Start() override;
    void Fill(std::mt19937& rng);
    // Pays (with carrots) and takes the lowest ball; false when the carrots are short.
    bool Roll(bool useCarrots);
    void RollForCarrots() { Roll(true); }
};

// The toy collection page and its reveal panel.
class GachaponManager : public UIPage {
public:
    static GachaponManager* instance;
    static GachaponManager* Get();

    // The reveal panel.
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Image> capsuleTop, capsuleBottom, toyArt;
    engine::Ref<engine::TextBox> gTitle, gDesc;
    engine::Ref<engine::Object> descGroup, shareButton, rollAgain, rollTicketIcon, rollAdIcon;
    // The collection: nine slots of the page shown.
    std::vector<engine::Ref<engine::Image>> slots;
    engine::Ref<engine::TextBox> pageText;
    engine::Ref<engine::Object> newMarker;

    int page = 0;
    int loadedGacha = -1;
    int wriggles = 0;
    bool loaded = false, opened = false, rare = false;
    float openTimer = 0;
    engine::Ref<GachaMachine> machine;

    static void Describe(engine::TypeBuilder<GachaponManager>& t);
    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override;
    void UIUpdate() override;

    // A roll's toy of that rarity shown in the panel, closed.
    void OpenToy(bool isRare, GachaMachine* from);
    void Wriggle();
    void OpenCapsule();
    void RollAgain();
    void Dismiss();
    void Share();
    void NextPage();
    void PreviousPage();
    void ShowPage(int p);
    int PageCount() const;

    std::mt19937 rng{std::random_device{}()};
};
