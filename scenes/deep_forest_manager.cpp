/*
 * Runs the deep forest walk, one choice at a time. Explore records the way taken, fades to the
 * forest's colour, opens the interlude card and hands it a callback. The card picks what it shows,
 * eats food or marks a faint, waits for a click, closes, and through the callback reaches
 * RunActivity, which starts the next activity or ends the walk. The two classes share the static
 * step count and the card's faint flags. ChooseCard must read the count before RunActivity raises
 * it, because its parity decides which card appears.
 */
#include "scenes/deep_forest_manager.h"

#include <algorithm>
#include <memory>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/text_helpers.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "items/inventory.h"
#include "localisation/localisation_helper.h"
#include "persistence/save_manager.h"
#include "scenes/cubicle_sleep_scene.h"
#include "scenes/deep_forest_lines.h"
#include "ui/blackout.h"
#include "ui/ui_text.h"
#include "ui/ui_controller.h"

// Steps taken on this walk, raised by RunActivity. It is static so that DeepForestExploration can
// read and reset it without a manager at hand.
int DeepForestManager::exploration = 0;
// One character for each way chosen, "0" for right and "1" for left: right, left, left reads
// "011".
std::string DeepForestManager::path;

namespace {
constexpr float kCircleSize = 768;
constexpr float kOpenSeconds = 1.5f;

// Text without "{0}" comes back unchanged, so a line need not name the food. A second "{0}" would
// stay as written.
std::string ReplaceFirst(std::string text, const std::string& name) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, name);
    return text;
}

// Only the ASCII letters a to z change; any other first byte, such as the start of an accented
// UTF-8 letter, is left alone.
std::string CapitaliseFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Draws from the first `count` lines, so a caller can keep the tail of a list out of the draw. The
// limit is capped at the list's size, and an empty list or a count of 0 gives null, which callers
// must test. The pointer leads into the caller's vector and is good only while that stays
// unchanged.
const StringT* Pick(const std::vector<StringT>& lines, int count) {
    if (lines.empty() || count <= 0) return nullptr;
    return &lines[static_cast<std::size_t>(engine::Random::Shared().Range(0, std::min<int>(count, static_cast<int>(lines.size()))))];
}
}  // namespace

// ---- the walk -------------------------------------------------------------------------------------

bool DeepForestManager::DFEnvironment::Check() const {
    // With no subscene set this test is skipped and the conditions alone decide.
    if (deepForestEnvironment && deepForestEnvironment->SceneLoaded()) return false;
    for (const auto& c : conditions)
        if (!c.Check()) {
            engine::Log(std::string(CustomDialogueCondition::TypeName(c.conditionType)));
            return false;
        }
    return true;
}

void DeepForestManager::Describe(engine::TypeBuilder<DeepForestManager>& t) {
    t.Inherit<SceneData>()
        .Field("DFcolor", &DeepForestManager::DFcolor)
        .Field("interlude", &DeepForestManager::interlude)
        .Field("circleCurve", &DeepForestManager::circleCurve)
        .Field("faintActivityNum", &DeepForestManager::faintActivityNum)
        .Field("dfEnvironments", &DeepForestManager::dfEnvironments)
        .Field("directions", &DeepForestManager::directions)
        .Method("Explore", &DeepForestManager::Explore)
        .Method("ExploreRight", &DeepForestManager::ExploreRight)
        .Method("ExploreLeft", &DeepForestManager::ExploreLeft)
        .Method("RunActivity", &DeepForestManager::RunActivity);
}

DeepForestManager* DeepForestManager::Find() {
    const auto all = engine::FindObjectsOfType<DeepForestManager>(true);
    return all.empty() ? nullptr : all.front();
}

void DeepForestManager::Awake() {
    SceneData::Awake();
    // The interlude is a page of the world's interface, found when the forest scene has none.
    if (!interlude) {
        const auto pages = engine::FindObjectsOfType<DeepForestInterlude>(true);
        if (!pages.empty()) interlude = engine::Ref<DeepForestInterlude>(pages.front());
    }
    // The card needs this way back to read DFcolor when it closes.
    if (interlude) interlude->deepForestManager = engine::Ref<DeepForestManager>(this);
}

// The step count comes back from the save while the path starts empty, so the path can be shorter
// than the count. Both are static and would otherwise carry over from an earlier forest; the faint
// flags sit on the card and are cleared with them.
void DeepForestManager::Start() {
    exploration = SaveManager::save ? SaveManager::save->currExploration : 0;
    if (interlude) {
        interlude->fainted = false;
        interlude->aboutToFaint = false;
    }
    path.clear();
}

void DeepForestManager::Update() {
    if (!directions) return;
    GameManager* gm = GameManager::instance;
    const auto* save = SaveManager::save.get();
    bool show = false;
    float x = 0;
    // The saved number is used as an index below, so it is checked at both ends first; a number
    // out of range just hides the directions.
    if (gm && save && save->_currentActivity >= 0 &&
        save->_currentActivity < static_cast<int>(gm->activities.activities.size())) {
        const auto& a = gm->activities.activities[static_cast<std::size_t>(save->_currentActivity)];
        show = a.location == GameManager::SubLocation::Forest_Deep && save->_currentActivity != faintActivityNum;
        x = a.activityPosition.x;
    }
    if (interlude && interlude->Showing()) show = false;
    if (show) {
        // Only x follows the activity; y and z stay where the scene put them.
        auto p = directions->transform().position();
        p.x = x;
        directions->transform().SetPosition(p);
    }
    if (directions->activeSelf() != show) directions->SetActive(show);
}

void DeepForestManager::Unload() {
    SceneData::Unload();
    EndExploration();
}

// Builds the rest of the step as two nested callbacks: fadeEnded runs when the screen is covered
// and opens the card, and afterInterlude runs when the card has closed its circle.
void DeepForestManager::Explore(bool right) {
    // One way at a time: a second choice while the card is up would walk two steps at once.
    if (interlude && interlude->Showing()) return;
    path += right ? "0" : "1";
    auto* save = SaveManager::save.get();
    // Compared before RunActivity raises the count, so the record holds the steps finished before
    // this choice.
    if (save && exploration > save->maxExploration) save->maxExploration = exploration;
    auto afterInterlude = [this] {
        if (Blackout::instance && Blackout::instance->image) Blackout::instance->image->color = DFcolor;
        RunActivity();
        // Written after RunActivity, so this value stands whatever starting the activity left
        // there. The walk goes on only through another Explore.
        if (auto* s = SaveManager::save.get()) s->_NextActivity = faintActivityNum;
    };
    auto fadeEnded = [this, afterInterlude] {
        // Without a card the walk still moves on, but nothing is eaten and nobody faints, since
        // ChooseCard is where both happen.
        if (!interlude) {
            afterInterlude();
            if (Blackout::instance) Blackout::instance->FadeInSimple(nullptr);
            return;
        }
        interlude->Open();
        if (Blackout::instance) Blackout::instance->SetInstant(Blackout::FadeStatus::White);
        interlude->StartRoutine(interlude->OpenCircle(afterInterlude));
    };
    Blackout* fade = Blackout::instance;
    if (!fade) {
        fadeEnded();
        return;
    }
    // The forest's colour with alpha 0: the tint is in place before the fade starts, and the
    // screen does not jump to it.
    if (fade->image) fade->image->color = {DFcolor.r, DFcolor.g, DFcolor.b, 0};
    StartRoutine(fade->FadeOut(fadeEnded, false));
}

void DeepForestManager::RunActivity() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // ChooseCard set this flag while the card was up. Both flags are cleared before the walk ends,
    // so the next walk does not begin with a faint.
    if (interlude && interlude->fainted) {
        interlude->fainted = false;
        interlude->aboutToFaint = false;
        lastStop = faintActivityNum;
        gm->SetActivity(faintActivityNum, true, false);
        gm->EndDeepForest();
        return;
    }
    // Raised only when the walk goes on; a faint returns above and leaves the count as it was.
    ++exploration;
    engine::LogWarning("Running DF " + path);
    // Shuffling and then taking the first entry that passes gives a random choice among the valid
    // ones, with no list of candidates to build. It reorders the stored list itself, so the order
    // of dfEnvironments carries no meaning. An environment that passes but has no activity to run
    // gives way to the next one.
    IEnumerableExtension::Shuffle(dfEnvironments);
    for (auto& env : dfEnvironments) {
        if (!env.Check()) continue;
        if (env.deepForestEnvironment) engine::Log(env.deepForestEnvironment->gameObject()->name);
        IEnumerableExtension::Shuffle(env.activities);
        for (int n : env.activities) {
            if (n < 0 || n >= static_cast<int>(gm->activities.activities.size())) continue;
            auto& a = gm->activities.activities[static_cast<std::size_t>(n)];
            if (!a.CheckItems() || !a.CheckSleep() || !a.CheckFriendship()) continue;
            // Changes the shared activity entry, not a copy, so the faint activity stays its
            // follower after this stop.
            a.nextActivity = faintActivityNum;
            lastStop = n;
            gm->SetActivity(n, true, false);
            // Every fourth step by the count: 4, 8, 12.
            if (exploration % 4 == 0) gm->TalkedWith();
            return;
        }
    }
    // An environment with nothing to do ends the walk the way a faint does, with its items,
    // rather than leaving Pilco standing in the dark.
    engine::LogWarning("The deep forest has no stop to offer: the walk ends");
    lastStop = faintActivityNum;
    gm->SetActivity(faintActivityNum, true, false);
    gm->EndDeepForest();
}

// ---- the interlude --------------------------------------------------------------------------------

void DeepForestInterlude::Describe(engine::TypeBuilder<DeepForestInterlude>& t) {
    t.Inherit<UIPage>()
        .Field("circleRect", &DeepForestInterlude::circleRect)
        .Field("circleCurve", &DeepForestInterlude::circleCurve)
        .Field("nameText", &DeepForestInterlude::nameText)
        .Field("explorationText", &DeepForestInterlude::explorationText)
        .Field("foodText", &DeepForestInterlude::foodText)
        .Field("blur", &DeepForestInterlude::blur)
        .Field("hikingLines", &DeepForestInterlude::hikingLines)
        .Field("eatingLines", &DeepForestInterlude::eatingLines)
        .Field("tiredLines", &DeepForestInterlude::tiredLines)
        .Field("faintLines", &DeepForestInterlude::faintLines)
        .Field("hikingGraphic", &DeepForestInterlude::hikingGraphic)
        .Field("eatingGraphic", &DeepForestInterlude::eatingGraphic)
        .Field("tiredGraphic", &DeepForestInterlude::tiredGraphic)
        .Field("tiredAnim", &DeepForestInterlude::tiredAnim)
        .Field("foodDisplay", &DeepForestInterlude::foodDisplay)
        .Field("foodObscure", &DeepForestInterlude::foodObscure);
}

namespace {
// The game's HUD (the menu and the carrot counter) steps aside while the card is up.
void ShowHud(bool on) {
    UIController* ui = UIController::instance;
    if (!ui) return;
    for (engine::Object* o : {ui->menuGroup ? ui->menuGroup->gameObject()->parent() : nullptr,
                              ui->coinsTransform ? ui->coinsTransform->gameObject() : nullptr}) {
        // Either entry is null when the UI lacks that part; the other one is still switched.
        if (!o) continue;
        auto* g = o->GetComponent<engine::CanvasGroup>();
        // The group is added on first use and found again afterwards, so the call that restores
        // the HUD works on the same one.
        if (!g) g = o->AddComponent<engine::CanvasGroup>();
        g->alpha = on ? 1.0f : 0.0f;
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}
}  // namespace

void DeepForestInterlude::Open() {
    UIPage::Open();
    if (nameText) ApplyFontSwitch(*nameText, 1);
    ShowHud(false);
}

void DeepForestInterlude::Close() {
    ShowHud(true);
    UIPage::Close();
}

// A name ending in "s" is taken as a plural and gets no article. "Unicorn Taiyaki" is the
// exception by sound: it starts with a vowel letter but still takes "a".
std::string DeepForestInterlude::EnglishFoodName(const std::string& name) {
    if (!name.empty() && name.back() == 's') return name;
    // Catalogue names start with a capital, so a capital vowel counts as a vowel too.
    const bool vowel = IEnumerableExtension::StartsWithVowel(name) || (!name.empty() && std::string_view("AEIOU").find(name[0]) != std::string_view::npos);
    return (vowel && name != "Unicorn Taiyaki" ? "an " : "a ") + name;
}

// Decides the card and applies its effects: it removes the eaten food and sets the faint flags, so
// it must run exactly once for each step. The caller passes the count before this step is added.
void DeepForestInterlude::ChooseCard(int exploration) {
    // A card set up with its own lines keeps them; the world's card reads the shipped ones.
    if (hikingLines.empty() && eatingLines.empty() && tiredLines.empty() && faintLines.empty()) {
        // Loaded only when all four lists are empty, so a card with a single list of its own gets
        // none of the shipped ones. The filled lists are kept for later openings.
        auto shipped = DeepForestLines::Load();
        hikingLines = std::move(shipped.hikingLines);
        eatingLines = std::move(shipped.eatingLines);
        tiredLines = std::move(shipped.tiredLines);
        faintLines = std::move(shipped.faintLines);
    }
    auto show = [](engine::Ref<engine::Object>& o, bool on) {
        if (o) o->SetActive(on);
    };
    line.clear();
    // Odd counts are the food steps. A walk starting at 0 hikes at 0, eats or tires at 1, hikes at
    // 2.
    if (exploration % 2 == 1) {
        show(hikingGraphic, false);
        const int food = Inventory::NumberFoodLeft();
        if (food == 0) {
            show(eatingGraphic, false);
            if (foodDisplay) foodDisplay->gameObject()->SetActive(false);
            show(tiredGraphic, true);
            // The first food step with nothing to eat shows "tired" and sets aboutToFaint; a later
            // one finds it set and faints. With no food from the start, that is tired at count 1
            // and faint at count 3.
            if (aboutToFaint) {
                fainted = true;
                card = "faint";
                if (tiredAnim) tiredAnim->SetTrigger("Faint");
                if (const StringT* l = Pick(faintLines, static_cast<int>(faintLines.size()))) line = l->Get();
            } else {
                card = "tired";
                if (const StringT* l = Pick(tiredLines, static_cast<int>(tiredLines.size()))) line = l->Get();
                aboutToFaint = true;
            }
        } else {
            card = "eating";
            show(eatingGraphic, true);
            show(tiredGraphic, false);
            const PilcoItem* meal = Inventory::GetRandomFood();
            if (meal) {
                if (foodDisplay) {
                    foodDisplay->gameObject()->SetActive(true);
                    const auto icon = const_cast<PilcoItem*>(meal)->icon();
                    foodDisplay->sprite = icon ? "art/" + icon->resourcePath + ".svg" : "art/ui/item_neutral.svg";
                }
                // Starts fully opaque; OpenCircle fades it out once the circle is open.
                if (foodObscure) foodObscure->alpha = 1;
                // The Lollipop ends the walk although food was found: it sets fainted, which
                // RunActivity acts on, while the card stays "eating". Its line is the last of
                // eatingLines.
                if (meal->name.EN == "Lollipop") {
                    if (!eatingLines.empty()) line = eatingLines.back().Get();
                    fainted = true;
                    SaveManager::SaveSleep("EdCaught");
                } else {
                    const bool english = LocalisationHelper::language == StringT::Language::EN;
                    const std::string name = english ? EnglishFoodName(meal->name.EN) : meal->name.Get();
                    // The count is one short of the size, which keeps the Lollipop's line out of
                    // the draw. With a single line the count is 0, Pick gives null and the line
                    // stays empty.
                    if (const StringT* l = Pick(eatingLines, static_cast<int>(eatingLines.size()) - 1))
                        line = CapitaliseFirst(ReplaceFirst(l->Get(), name));
                }
                // Removed last, after the name and icon have been read through `meal`. The food
                // count shown below is therefore the one after the meal.
                Inventory::RemoveInventoryItem(*meal, 1);
            }
        }
    } else {
        card = "hiking";
        show(hikingGraphic, true);
        show(eatingGraphic, false);
        show(tiredGraphic, false);
        if (foodDisplay) foodDisplay->gameObject()->SetActive(false);
        if (const StringT* l = Pick(hikingLines, static_cast<int>(hikingLines.size()))) line = l->Get();
    }
    if (nameText) nameText->text = line;
    if (explorationText) explorationText->text = std::to_string(exploration);
    if (foodText) foodText->text = std::to_string(Inventory::NumberFoodLeft());
}

// The blur images are black, and their alpha falls from 1 to 0.2 as the curve rises: a curve value
// of 0.5 gives 0.6. The alpha reads the curve at a fraction of the opening time, while callers
// pass a size read at the raw seconds, so at 0.75 s they use the curve at 0.5 and 0.75.
void DeepForestInterlude::SetCircle(float t, float size) {
    if (circleRect) circleRect->sizeDelta = {size, size};
    const float k = circleCurve.Evaluate(t / kOpenSeconds);
    for (auto& b : blur)
        if (b) b->color = {0, 0, 0, 1 + (0.2f - 1) * k};
}

// The action is taken by value because the routine outlives the call that starts it; a reference
// could dangle at the first wait.
engine::Routine DeepForestInterlude::OpenCircle(std::function<void()> action) {
    timer = 0;
    ChooseCard(DeepForestManager::exploration);
    while (timer < kOpenSeconds) {
        SetCircle(timer, kCircleSize * circleCurve.Evaluate(timer));
        co_await engine::NextFrame();
        timer += engine::Time::Get().deltaTime;
    }
    // Uncovers the food over about one second. The other cards hide foodDisplay, so they pass
    // straight through.
    while (foodDisplay && foodDisplay->gameObject()->activeSelf() && foodObscure && foodObscure->alpha > 0) {
        foodObscure->alpha = std::max(0.0f, foodObscure->alpha - engine::Time::Get().deltaTime);
        co_await engine::NextFrame();
    }
    // The loop's last frame falls short of the full time, so the end state is set outright.
    SetCircle(kOpenSeconds, kCircleSize);
    // The press is looked for only from the next frame on, so a click made while the circle was
    // opening does not close the card.
    co_await engine::NextFrame();
    while (!engine::Input::GetMouseButtonDown(0)) co_await engine::NextFrame();
    co_await CloseCircle(std::move(action));
}

engine::Routine DeepForestInterlude::CloseCircle(std::function<void()> action) {
    if (deepForestManager && Blackout::instance && Blackout::instance->image) {
        const auto c = deepForestManager->DFcolor;
        Blackout::instance->image->color = {c.r, c.g, c.b, 0};
    }
    timer = kOpenSeconds;
    while (timer > 0) {
        SetCircle(timer, kCircleSize * circleCurve.Evaluate(timer));
        co_await engine::NextFrame();
        timer -= engine::Time::Get().deltaTime;
    }
    SetCircle(0, 0);
    // Shared with the fade's callback, so the flag still exists if the callback fires after this
    // routine is gone.
    auto done = std::make_shared<bool>(false);
    if (Blackout::instance) {
        Blackout::instance->FadeOutSimple([done] { *done = true; });
        while (!*done) co_await engine::NextFrame();
    }
    // Runs while the screen is covered and the card still counts as open, so the change of
    // activity is not seen. Only then does the card close, bringing back the HUD, and the screen
    // clear.
    if (action) action();
    Close();
    if (Blackout::instance) Blackout::instance->FadeInSimple(nullptr);
}
