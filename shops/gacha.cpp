/*
 * Runs the capsule machines from payment to collection. Toys are known by their position in a list
 * that is loaded from JSON and then kept. A turn takes a machine's front ball and passes its
 * rarity to the toy page, which picks the toy at once but shows it in a closed capsule; wriggling
 * opens the capsule, and only then is the toy saved. The page's loaded flag holds from the pick to
 * the dismissal, opened from the reveal to the dismissal, and together they decide which steps are
 * allowed.
 */
#include "shops/gacha.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/io/json.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "persistence/save_manager.h"
#include "ui/ui_controller.h"

// ---- the toy list ----

std::shared_ptr<PilcoGachaItemData> PilcoGachaItemData::LoadFile(const std::filesystem::path& file, std::string* error) {
    // Returns null on any failure, with the reason in error when the caller passed one; a
    // half-read list is never handed out.
    auto text = engine::files::ReadFile(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return nullptr;
    }
    auto data = std::make_shared<PilcoGachaItemData>();
    std::string why;
    if (!engine::FromJson(*text, *data, &why)) {
        if (error) *error = file.string() + " is not a readable toy list: " + why;
        return nullptr;
    }
    return data;
}

std::shared_ptr<PilcoGachaItemData> PilcoGachaItemData::LoadResource(std::string* error) {
    // A path lookup that throws ends like an unreadable file, in null and a message, so callers
    // have one kind of failure to handle.
    try {
        return LoadFile(engine::Resources::PathOf(ResourcePath), error);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

const PilcoGachaItemData& PilcoGachaItemData::Instance() {
    static std::shared_ptr<PilcoGachaItemData> data;
    if (!data) {
        std::string error;
        data = LoadResource(&error);
        if (!data) {
            engine::LogError("Toy list did not load: " + error);
            // Keeping an empty list stops later calls from loading and logging again. Callers then
            // see no toys: PickToy finds no candidate and PageCount gives 1.
            data = std::make_shared<PilcoGachaItemData>();
        }
    }
    return *data;
}

// ---- the pick ----

GachaPick PickToy(const PilcoGachaItemData& toys, GachaItem::GachaRarity rarity, GameManagerTypes::Location place,
                  const std::function<bool(int)>& collected, std::mt19937& rng, bool forceDuplicate) {
    std::vector<int> candidates;
    for (int i = 0; i < toys.Count(); ++i) {
        const GachaItem& t = toys.gachaItems[static_cast<std::size_t>(i)];
        if (t.rarity == rarity && t.location == place) candidates.push_back(i);
    }
    if (candidates.empty()) return {};
    // Needs a non-empty list, since the distribution does not allow a range of 0 to -1. Both lists
    // are checked before they get here.
    auto any = [&](const std::vector<int>& from) {
        return from[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(from.size()) - 1)(rng))];
    };
    // A draw of 0 out of 0 to 9 ignores the collection. With toys 3, 5 and 8 matching and 8 alone
    // uncollected, 8 comes up in 0.9 + 0.1 / 3 of rolls, about 93 percent.
    if (forceDuplicate || std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
        const int toy = any(candidates);
        return {toy, collected(toy), !collected(toy)};
    }
    std::vector<int> fresh;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(fresh), [&](int t) { return !collected(t); });
    // Every match is collected, so any will do. The forced call returns from the branch above, so
    // this recurses once at most.
    if (fresh.empty()) return PickToy(toys, rarity, place, collected, rng, true);
    return {any(fresh), false, true};
}

// ---- the machine ----

void GachaMachine::Describe(engine::TypeBuilder<GachaMachine>& t) {
    // The name "Roll" is bound to RollForCarrots, so a turn started by that name costs carrots;
    // turns paid another way come from RollAgain.
    t.Field("maxBalls", &GachaMachine::maxBalls)
        .Field("machineName", &GachaMachine::machineName)
        .Method("Roll", &GachaMachine::RollForCarrots);
}

void GachaMachine::Start() {
    std::mt19937 rng{std::random_device{}()};
    Fill(rng);
}

void GachaMachine::Fill(std::mt19937& rng) {
    balls.clear();
    // A ball is rare one time in a hundred.
    std::uniform_real_distribution<float> chance(0, 100);
    for (int i = 0; i < maxBalls; ++i) balls.push_back(chance(rng) <= 1.0f);
}

bool GachaMachine::Roll(bool useCarrots) {
    if (!SaveManager::save) return false;
    if (useCarrots) {
        // Exactly 100 carrots pays for a turn, 99 does not. The check comes before the ball is
        // taken, so a refused turn leaves the machine as it was.
        if (SaveManager::save->carrots < kPrice) {
            engine::Log("capsule machine: " + std::to_string(SaveManager::save->carrots) + " carrots, a turn is " + std::to_string(kPrice));
            Services().menu().BounceCarrotCounter();
            return false;
        }
        if (GameManager::instance) GameManager::instance->UseCarrots(kPrice);
        else SaveManager::save->carrots -= kPrice;
    }
    GachaponManager* page = GachaponManager::Get();
    // An empty machine still gives normal toys; it fills again with the place.
    const bool rareBall = !balls.empty() && balls.front();
    if (!balls.empty()) balls.erase(balls.begin());
    if (page) page->OpenToy(rareBall, this);
    else engine::LogError("capsule machine: the world scene has no toy page");
    return true;
}

// ---- the page ----

GachaponManager* GachaponManager::instance = nullptr;

GachaponManager* GachaponManager::Get() {
    // Awake sets instance, so a page that has not woken yet is found by searching the controller's
    // pages. That find is not stored here.
    if (instance) return instance;
    if (!UIController::instance) return nullptr;
    for (const auto& p : UIController::instance->pages)
        if (auto* g = dynamic_cast<GachaponManager*>(p.get())) return g;
    return nullptr;
}

void GachaponManager::Describe(engine::TypeBuilder<GachaponManager>& t) {
    t.Inherit<UIPage>()
        .Field("panel", &GachaponManager::panel)
        .Field("capsuleTop", &GachaponManager::capsuleTop)
        .Field("capsuleBottom", &GachaponManager::capsuleBottom)
        .Field("toyArt", &GachaponManager::toyArt)
        .Field("gTitle", &GachaponManager::gTitle)
        .Field("gDesc", &GachaponManager::gDesc)
        .Field("descGroup", &GachaponManager::descGroup)
        .Field("shareButton", &GachaponManager::shareButton)
        .Field("rollAgain", &GachaponManager::rollAgain)
        .Field("rollTicketIcon", &GachaponManager::rollTicketIcon)
        .Field("rollAdIcon", &GachaponManager::rollAdIcon)
        .Field("slots", &GachaponManager::slots)
        .Field("pageText", &GachaponManager::pageText)
        .Field("newMarker", &GachaponManager::newMarker)
        .Method("Open", &GachaponManager::Open)
        .Method("Close", &GachaponManager::Close)
        .Method("Wriggle", &GachaponManager::Wriggle)
        .Method("RollAgain", &GachaponManager::RollAgain)
        .Method("Dismiss", &GachaponManager::Dismiss)
        .Method("Share", &GachaponManager::Share)
        .Method("NextPage", &GachaponManager::NextPage)
        .Method("PreviousPage", &GachaponManager::PreviousPage);
}

void GachaponManager::Awake() {
    UIPage::Awake();
    instance = this;
}

void GachaponManager::OnDestroy() {
    // Another page may have woken since and taken the pointer; it must keep it.
    if (instance == this) instance = nullptr;
}

namespace {
void Show(engine::Object* o, bool on) {
    // Accepts null, so callers can pass unassigned references, and skips SetActive when the state
    // already matches.
    if (o && o->activeSelf() != on) o->SetActive(on);
}
bool Collected(int toy) { return SaveManager::save && SaveManager::HasGacha(toy); }
}  // namespace

int GachaponManager::PageCount() const {
    const int n = PilcoGachaItemData::Instance().Count();
    // Rounds up: 27 toys give 35 / 9 = 3 pages, 28 give 36 / 9 = 4. An empty list still has one
    // page, which keeps the clamp range in ShowPage valid.
    return std::max(1, (n + 8) / 9);
}

void GachaponManager::ShowPage(int p) {
    const auto& toys = PilcoGachaItemData::Instance();
    // Clamping here lets NextPage and PreviousPage step without a check: at either end they redraw
    // the same page.
    page = std::clamp(p, 0, PageCount() - 1);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::Image* img = slots[i].get();
        if (!img) continue;
        // Page 2, slot 4 is toy 22; pages count from 0 here and from 1 in pageText.
        const int toy = page * 9 + static_cast<int>(i);
        const bool there = toy < toys.Count();
        img->gameObject()->SetActive(there);
        if (!there) continue;
        img->sprite = engine::Sprite(toys.gachaItems[static_cast<std::size_t>(toy)].ArtPath());
        // An uncollected toy is a dark silhouette.
        img->color = Collected(toy) ? engine::Color::White() : engine::Color{0.1f, 0.13f, 0.245f, 1};
    }
    if (pageText) pageText->text = std::to_string(page + 1) + " / " + std::to_string(PageCount());
}

void GachaponManager::NextPage() { ShowPage(page + 1); }
void GachaponManager::PreviousPage() { ShowPage(page - 1); }

void GachaponManager::Open() {
    UIPage::Open();
    if (SaveManager::save && SaveManager::save->gachaCollected) {
        // A stored toy number the list does not know is kept, and left out of the page.
        static bool warned = false;
        for (int n : *SaveManager::save->gachaCollected)
            if ((n < 0 || n >= PilcoGachaItemData::Instance().Count()) && !warned) {
                engine::LogWarning("toy collection: toy " + std::to_string(n) + " is not in the toy list; it is kept and not shown");
                warned = true;
            }
    }
    Show(newMarker.get(), false);
    ShowPage(page);
    if (!loaded) Show(panel.get(), false);
}

void GachaponManager::Close() {
    Dismiss();
    UIPage::Close();
}

void GachaponManager::OpenToy(bool isRare, GachaMachine* from) {
    const auto place = SaveManager::save ? SaveManager::save->_location : GameManagerTypes::Location::MushroomVillage;
    const auto& toys = PilcoGachaItemData::Instance();
    GachaPick pick = PickToy(toys, isRare ? GachaItem::GachaRarity::RARE : GachaItem::GachaRarity::NORMAL, place, Collected, rng);
    // A place with no rare toy gives one of its normal ones rather than nothing.
    if (pick.toy < 0 && isRare) pick = PickToy(toys, GachaItem::GachaRarity::NORMAL, place, Collected, rng);
    if (pick.toy < 0) {
        engine::LogWarning(std::string("capsule machine: no toy for ") + GameManagerTypes::LocationName(place));
        return;
    }
    if (pick.newToy) {
        Show(newMarker.get(), true);
        Services().analytics().Send("GachaUnlocked", {{"toyName", toys.gachaItems[static_cast<std::size_t>(pick.toy)].name.EN},
                                                      {"rarity", isRare ? "Rare" : "Normal"}});
    }
    // Calls the base Open, since this class's own would hide the newMarker just shown.
    if (!visible) UIPage::Open();
    machine = engine::Ref<GachaMachine>(from);
    const GachaItem& toy = toys.gachaItems[static_cast<std::size_t>(pick.toy)];
    loadedGacha = pick.toy;
    // Taken from the toy, not the ball: a rare ball that fell back to a normal toy comes in a
    // normal capsule.
    rare = toy.rarity == GachaItem::GachaRarity::RARE;
    // Two wriggles tilt the top, to 12 and then to -12, and the third opens the capsule.
    wriggles = 2;
    loaded = true;
    opened = false;
    openTimer = 0;
    Show(panel.get(), true);
    Show(descGroup.get(), false);
    Show(toyArt ? toyArt->gameObject() : nullptr, false);
    if (gTitle) gTitle->text = toy.name.Get();
    if (gDesc) gDesc->text = toy.gachaDescription.Get();
    const std::string half = rare ? "art/ui/capsule_rare_" : "art/ui/capsule_";
    if (capsuleTop) capsuleTop->sprite = engine::Sprite(half + "top.svg");
    if (capsuleBottom) capsuleBottom->sprite = engine::Sprite(half + "bottom.svg");
    if (toyArt) toyArt->sprite = engine::Sprite(toy.ArtPath());
    // This is the test RollAgain makes, so the icon shows how the next turn would be paid as
    // things stand.
    const bool ticket = Services().inventory().Has(GachaMachine::kTicket);
    Show(rollTicketIcon.get(), ticket);
    Show(rollAdIcon.get(), !ticket);
}

void GachaponManager::Wriggle() {
    if (!loaded || opened) return;
    if (wriggles > 0) {
        --wriggles;
        if (capsuleTop) capsuleTop->transform().localRotation = wriggles % 2 ? 12.0f : -12.0f;
        return;
    }
    OpenCapsule();
}

void GachaponManager::OpenCapsule() {
    if (!loaded || opened || loadedGacha < 0) return;
    opened = true;
    openTimer = 0;
    // Saved before ShowPage runs below, so that Collected can already report the toy when its slot
    // is drawn.
    SaveManager::SaveGacha(loadedGacha);
    if (capsuleTop) capsuleTop->transform().localRotation = 0;
    Show(toyArt ? toyArt->gameObject() : nullptr, true);
    Show(descGroup.get(), true);
    ShowPage(loadedGacha / 9);
}

void GachaponManager::UIUpdate() {
    if (!opened) return;
    openTimer += engine::Time::Get().unscaledDeltaTime;
    // The toy rises out of its capsule.
    if (capsuleTop) {
        // Full travel takes a third of a second: at 0.1 s k is 0.3 and each half has moved 66.
        // Unscaled time keeps the pace independent of the game's time scale.
        const float k = std::min(1.0f, openTimer * 3);
        capsuleTop->transform().localPosition = {0, 220 * k, 0};
        capsuleBottom->transform().localPosition = {0, -220 * k, 0};
    }
}

void GachaponManager::RollAgain() {
    GachaMachine* m = machine.get();
    // Dismiss goes before the new turn, because Roll leads to OpenToy, which loads the next toy
    // and shows the panel that Dismiss hides.
    Dismiss();
    if (!m) return;
    if (Services().inventory().Has(GachaMachine::kTicket)) {
        Services().inventory().RemoveOne(GachaMachine::kTicket);
        m->Roll(false);
        return;
    }
    // Without a ticket, a watched advertisement pays for the turn.
    engine::Ref<GachaMachine> ref(m);
    // The callback holds a Ref and tests it again, as the machine may be gone by the time the
    // video ends. An unwatched video gives no turn.
    StartRoutine(Services().ads().ShowRewardedVideo(
        [ref](bool watched) {
            if (watched && ref) ref->Roll(false);
        },
        "Gacha"));
}

void GachaponManager::Dismiss() {
    // Both notices depend on opened, so they come before it is cleared; a capsule closed unopened
    // sends neither, and neither does a second Dismiss.
    if (opened) Services().sharing().ToyPageDismissed();
    if (opened && UIController::instance) UIController::instance->BounceGacha();
    loaded = false;
    opened = false;
    if (capsuleTop) capsuleTop->transform().localPosition = {0, 0, 0};
    if (capsuleBottom) capsuleBottom->transform().localPosition = {0, 0, 0};
    Show(panel.get(), false);
}

void GachaponManager::Share() {
    if (loadedGacha < 0 || !opened) return;
    const auto& toys = PilcoGachaItemData::Instance();
    if (loadedGacha >= toys.Count()) return;
    const GachaItem& toy = toys.gachaItems[static_cast<std::size_t>(loadedGacha)];
    // A new toy's share is a rewarded one: it pays when the result page is dismissed.
    Services().sharing().ShareToy(toy.name.Get(), toy.gachaDescription.Get(), toy.ArtPath(), true);
}
