// The carrot balance, the flying pick-ups that deliver every carrot reward, the harvest and
// the daily prize.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/carrot_burst.h"
#include "core/carrot_farm.h"
#include "core/fertiliser_system.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "items/inventory.h"
#include "persistence/save_manager.h"

namespace {
// Caps the number of objects a reward puts on screen: at most 30 carry the shared worth and at
// most 29 more carry the remainder as single carrots, so even a huge reward makes no more than 59.
constexpr int kPickUpsPerSpawn = 30;
constexpr int kTutorialActivity = 32;
constexpr int kFertiliserBooster = 112;
constexpr int kPerfectCarrotDiary = 51;
constexpr int kGachaTicket = 37;
constexpr int kDailyCarrots = 100;

// The balance is a 32-bit count: rewards stop at its top instead of wrapping to a debt, and
// nothing takes it below zero.
int ClampBalance(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, 0, INT_MAX)); }

// The start time is held twice in the record, as a DateTime and as a float. Both are written
// together here so that they cannot disagree.
void SetCarrotStart(GameManagerTypes::Save& s, engine::DateTime when) {
    s._CarrotStartTime = when;
    s.carrotStartOA = when.ToOADateFloat();
}
}  // namespace

void GameManager::DescribeItemsAndCarrots(engine::TypeBuilder<GameManager>& t) {
    // These names are what content refers to, so renaming one breaks the scenes that use it.
    // ClaimDailyPrize is bound to the version without an argument, which pays out at
    // carrotCounterPosition.
    t.Field("openItemLogic", &GameManager::openItemLogic)
        .Field("_carrot", &GameManager::_carrot)
        .Field("carrotCounterPosition", &GameManager::carrotCounterPosition)
        .Method("AddItem", &GameManager::AddItem)
        .Method("SpawnItem", &GameManager::SpawnItem)
        .Method("OpenPage", &GameManager::OpenPage)
        .Method("AddItem20", &GameManager::AddItem20)
        .Method("AddItem50", &GameManager::AddItem50)
        .Method("AddItem100", &GameManager::AddItem100)
        .Method("AddItemSingleInstance", &GameManager::AddItemSingleInstance)
        .Method("RemoveItem", &GameManager::RemoveItem)
        .Method("RemoveItem50", &GameManager::RemoveItem50)
        .Method("RemoveItem100", &GameManager::RemoveItem100)
        .Method("AddGachaTix", &GameManager::AddGachaTix)
        .Method("GoldenHoeCount", &GameManager::GoldenHoeCount)
        .Method("AddCarrots", &GameManager::AddCarrots)
        .Method("UseCarrots", &GameManager::UseCarrots)
        .Method("CollectCarrot", &GameManager::CollectCarrot)
        .Method("FillFertiliser", &GameManager::FillFertiliser)
        .Method("DailyPrize", &GameManager::DailyPrize)
        .Method("DailyPrizePopUp", &GameManager::DailyPrizePopUp)
        .Method("ClaimDailyPrize", &GameManager::ClaimDailyPrizeHere);
}

// ---- balance ----

void GameManager::AddCarrots(int num) {
    if (!SaveManager::save) return;
    // The sum is widened to 64 bits before it is clamped. A balance of 2147483600 plus 100 would
    // overflow an int, whereas here it stops at 2147483647.
    SaveManager::save->carrots = ClampBalance(static_cast<std::int64_t>(SaveManager::save->carrots) + num);
    ShowCarrotBalance();
    DelaySave();
}

void GameManager::UseCarrots(int num) {
    if (!SaveManager::save) return;
    // Spending more than is held leaves zero and gives the caller no sign of it: 50 minus 80
    // becomes 0. A caller that needs the full price paid has to compare the balance first.
    SaveManager::save->carrots = ClampBalance(static_cast<std::int64_t>(SaveManager::save->carrots) - num);
    ShowCarrotBalance();
    DelaySave();
}

void GameManager::ShowCarrotBalance() {
    if (!SaveManager::save) return;
    carrotsShown = SaveManager::save->carrots;
    Services().menu().ShowCarrotBalance(carrotsShown);
}

// ---- pick-ups ----

std::vector<std::pair<int, int>> GameManager::CarrotSplit(int numSpawn) {
    // The groups always add up to numSpawn. For 100 they are 30 worth 3 and 10 worth 1; for 60
    // there is just 30 worth 2, as nothing remains; for 12 it is 12 worth 1. Zero or less gives no
    // groups, so nothing is spawned.
    std::vector<std::pair<int, int>> groups;
    if (numSpawn <= 0) return groups;
    if (numSpawn > kPickUpsPerSpawn) {
        groups.push_back({kPickUpsPerSpawn, numSpawn / kPickUpsPerSpawn});
        if (numSpawn % kPickUpsPerSpawn) groups.push_back({numSpawn % kPickUpsPerSpawn, 1});
    } else {
        groups.push_back({numSpawn, 1});
    }
    return groups;
}

void GameManager::SpawnCarrots(int numSpawn, engine::Vector3 pos, bool noForce) {
    // The balance is not touched here. Each piece takes its worth along into Explode.
    for (auto [count, worth] : CarrotSplit(numSpawn)) SpawnCarrotPrimitive(count, pos, noForce, worth, 1.0f);
}

namespace {
// The pick-up as the template describes it; when the content has no template (tools, bare test
// scenes) the same pieces are put together here.
engine::Object* MakePickUp(GameManager& gm) {
    engine::World* world = gm.world();
    if (!world) return nullptr;
    engine::Object* o = nullptr;
    if (!gm._carrot.empty() && engine::Resources::TemplateExists(gm._carrot))
        o = world->InstantiateTemplate(gm._carrot, gm.gameObject());
    // Also reached when the template exists but instantiating it gave nothing.
    if (!o) {
        o = world->CreateObject("Carrot", gm.gameObject());
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->bodyType = engine::Rigidbody2D::BodyType::Kinematic;
        o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        o->AddComponent<CarrotBurst>();
    }
    return o;
}

// A lookup that throws counts as no template. Both spawners call this first and empty _carrot on
// failure, so MakePickUp, which has no try block of its own, skips the lookup and builds the
// pieces by hand from then on.
bool TemplateUsable(const std::string& path) {
    try {
        return !path.empty() && engine::Resources::TemplateExists(path);
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

void GameManager::SpawnCarrotPrimitive(int numSpawn, engine::Vector3 pos, bool noForce, int rewardNum,
                                       float forceMultiplier) {
    if (!TemplateUsable(_carrot)) _carrot.clear();
    for (int i = 0; i < numSpawn; ++i) {
        engine::Object* o = MakePickUp(*this);
        // Null means there is no world, so the remaining pieces could not be made either.
        if (!o) return;
        CarrotBurst* burst = o->GetComponent<CarrotBurst>();
        if (!burst) {
            engine::LogError("The carrot template has no CarrotBurst");
            // The object is already in the scene and would stay there without any behaviour. The
            // loop ends because the next copy would lack the component too.
            engine::Destroy(o);
            return;
        }
        o->transform().SetPosition(pos);
        // The depth is set relative to the manager's object, and only after SetPosition, which
        // would otherwise overwrite it with the depth of pos.
        auto local = o->transform().localPosition;
        local.z = 5;
        o->transform().localPosition = local;
        burst->Explode(!noForce, rewardNum, forceMultiplier);
    }
}

void GameManager::SpawnRemoveCarrots(int numSpawn, engine::Vector3 dest) {
    if (!TemplateUsable(_carrot)) _carrot.clear();
    const engine::Vector3 from = CarrotCounterPoint();
    for (int i = 0; i < numSpawn; ++i) {
        engine::Object* o = MakePickUp(*this);
        if (!o) return;
        CarrotBurst* burst = o->GetComponent<CarrotBurst>();
        if (!burst) {
            engine::Destroy(o);
            return;
        }
        o->transform().SetPosition(from);
        // The destination has to be in place before Explode launches the piece. A worth of 0 makes
        // this purely a picture of carrots leaving the counter; the balance itself is lowered by
        // UseCarrots.
        burst->overrideDest = true;
        burst->overrideDestination = dest;
        burst->Explode(true, 0, 1.0f);
    }
}

engine::Vector3 GameManager::CarrotCounterPoint() const {
    return Services().carrotCounter().Point(carrotCounterPosition);
}

// ---- harvest and fertiliser ----

void GameManager::CollectCarrot() {
    if (!SaveManager::save) return;
    auto& s = *SaveManager::save;
    CarrotFarm* farm = CarrotFarm::instance;
    Services().menu().UnlockCarrotCounter();
    if (farm) farm->forceReady = false;

    // Without a farm in the scene the harvest still pays, from a point just below the world
    // origin.
    engine::Vector3 at = farm ? farm->transform().position() : engine::Vector3{};
    at.y -= 1;
    at.z = -1;
    // The reward depends on carrotFertilised, so this must come before the level is reset further
    // down.
    SpawnCarrots(CarrotFarm::HarvestReward(s.carrotFertilised), at, false);

    const auto now = CurrentTime();
    // A harvest in this activity is backdated by 115 minutes, leaving 5 of the two hours. It still
    // uses up a step of carrotTime: from 4 it goes to 3, so the next ordinary harvest is backdated
    // by 90.
    if (s._currentActivity == kTutorialActivity) {
        Services().tutorial().Harvest();
        SetCarrotStart(s, now.AddMinutes(-115));
    } else {
        // The first harvests of a new game come back quickly, then the farm settles at two hours.
        switch (s.carrotTime) {
            // Moving the start into the past shortens the wait: of two hours, 10 minutes remain at
            // 4, 30 at 3 and 60 at 2.
            case 4: SetCarrotStart(s, now.AddMinutes(-110)); break;
            case 3: SetCarrotStart(s, now.AddMinutes(-90)); break;
            case 2: SetCarrotStart(s, now.AddMinutes(-60)); break;
            default: SetCarrotStart(s, now); break;
        }
    }
    // Counting down for ever would wrap round to the quick harvests again.
    if (s.carrotTime > INT_MIN) s.carrotTime -= 1;

    // Read before both sizes are reset below, or the diary entry for size 5 could not be reached.
    const int sizeHarvested = farm ? farm->carrotSize : s.carrotFertilised;
    if (sizeHarvested == 5) Services().diary().Record(kPerfectCarrotDiary);

    // Owning the booster item starts the next crop one level up.
    const int startLevel = Inventory::HasInventoryItem(kFertiliserBooster) ? 1 : 0;
    s.carrotFertilised = startLevel;
    if (farm) {
        // The farm keeps its own copy of the size, so it is brought in line with the record before
        // it redraws.
        farm->carrotSize = startLevel;
        farm->UpdateCarrot();
    }
    Services().notifications().ScheduleFarmReminder();
    DelaySave();
}

void GameManager::FillFertiliser() {
    if (!SaveManager::save) return;
    SaveManager::save->fertiliser = 3;
    if (FertiliserSystem::instance) FertiliserSystem::instance->UpdateFertiliser();
    DelaySave();
}

// ---- daily prize ----

bool GameManager::DailyPrizeDue(const Save& s, engine::DateTime now) {
    // Counts calendar days, not spans of 24 hours. After a claim on Monday at 23:00 the next prize
    // is due on Tuesday from 8:00, and at any hour from Wednesday on. A second prize on the same
    // day is never due.
    const auto g = static_cast<std::int64_t>(std::floor(s._GameStartTime.Date().ToOADate()));
    const auto c = static_cast<std::int64_t>(std::floor(now.Date().ToOADate()));
    return c - g >= 2 || (c - g == 1 && now.Hour() >= 8);
}

void GameManager::DailyPrize() {
    if (!SaveManager::save) return;
    auto& s = *SaveManager::save;
    // Until the help has been viewed, neither the prize nor the diary is offered.
    if (!s.helpViewed) {
        Services().pages().OpenHelpPage();
        return;
    }
    const auto now = CurrentTime();
    // If the clock was set back, the day difference would be negative and no prize would come due
    // until the stored date was passed again. Restarting from now makes the next one due tomorrow
    // at 8:00.
    if (s._GameStartTime > now) {
        engine::Log("time paradox!");
        s._GameStartTime = now;
        s.gameStartOA = now.ToOADateFloat();
    }
    if (DailyPrizeDue(s, now)) DailyPrizePopUp();
    else Services().diary().ShowNewest();
}

void GameManager::DailyPrizePopUp() {
    if (!SaveManager::save) return;
    auto& s = *SaveManager::save;
    // A stored index outside the week (a damaged or edited record) starts the week again.
    if (s._dailyPrizeNum > 6 || s._dailyPrizeNum < 0) s._dailyPrizeNum = 0;
    // Stays set until ClaimDailyPrize clears it. Showing the prize does not advance the index, so
    // an unclaimed one is offered again.
    dailyPrizeShown = true;
    Services().popups().ShowDailyPrize(s._dailyPrizeNum);
}

void GameManager::ClaimDailyPrize(engine::Vector3 at) {
    if (!SaveManager::save) return;
    auto& s = *SaveManager::save;
    // Checked here as well, because a claim need not come through the pop-up. An index outside 0
    // to 6 would match no case and pay nothing.
    if (s._dailyPrizeNum > 6 || s._dailyPrizeNum < 0) s._dailyPrizeNum = 0;
    switch (s._dailyPrizeNum) {
        case 0:
        case 2:
        case 4: Inventory::AddInventoryItem(kGachaTicket); break;
        case 1:
        case 3:
        // Through the split, 100 carrots arrive as 40 pick-ups.
        case 5: SpawnCarrots(kDailyCarrots, at, false); break;
        case 6:
            for (int i = 0; i < 3; ++i) Inventory::AddInventoryItem(kGachaTicket);
            SpawnCarrots(kDailyCarrots, at, false);
            break;
    }
    const auto now = CurrentTime();
    // The claim time is the date DailyPrizeDue counts from, so claiming late moves the next prize
    // back too.
    s._GameStartTime = now;
    s.gameStartOA = now.ToOADateFloat();
    s._dailyPrizeNum = s._dailyPrizeNum < 6 ? s._dailyPrizeNum + 1 : 0;
    dailyPrizeShown = false;
    DelaySave();
}
