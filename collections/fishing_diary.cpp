/*
 * Builds the fish book from the spot files and the save, and turns its pages. Awake gathers the
 * kinds into `data`; FillEntries maps three of them at a time onto the entry slots, and SetData
 * looks up the catch in the save. `onIntro` and `currentPage` say what lies open, while `flip` is
 * the clock of a turn and `flipTo` its goal, with -1 for the cover. The flip methods just start
 * that clock; UIUpdate advances it and swaps the contents halfway, so `currentPage` still names
 * the old page during the first half of a turn.
 */
#include "collections/fishing_diary.h"

#include <cmath>
#include <set>

#include "collections/diary_types.h"
#include "core/save_record.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "items/pilco_item_data.h"
#include "localisation/localisation_helper.h"
#include "persistence/save_manager.h"
#include "ui/ui_text.h"

void FishingDiary::Describe(engine::TypeBuilder<FishingDiary>& t) {
    t.Inherit<UIPage>()
        .Field("introPage", &FishingDiary::introPage)
        .Field("pageRect", &FishingDiary::pageRect)
        .Field("pageNumber", &FishingDiary::pageNumber)
        .Field("entries", &FishingDiary::entries)
        .Method("OpenBook", &FishingDiary::OpenBook)
        .Method("CloseBook", &FishingDiary::CloseBook)
        .Method("FlipIntro", &FishingDiary::FlipIntro)
        .Method("ReverseFlipIntro", &FishingDiary::ReverseFlipIntro)
        .Method("FlipPage", &FishingDiary::FlipPage)
        .Method("ReverseFlip", &FishingDiary::ReverseFlip);
}

void FishingDiary::Awake() {
    UIPage::Awake();
    PullFishData();
}

// Every kind of every spot, in the spots' order, each once (a minnow of the lake and of the
// stream is one page of the book).
void FishingDiary::PullFishData() {
    // Clearing first lets the list be gathered again without doubling it.
    data.clear();
    std::set<int> seen;
    for (const auto& file : FishingTypes::SpotFiles()) {
        std::string error;
        auto spot = FishingTypes::FishingSpot::LoadResource(file, &error);
        if (!spot) {
            // A spot that does not load costs its own fish; the remaining spots still fill the
            // book.
            engine::LogWarning("Fish book: " + error);
            continue;
        }
        for (const auto& f : spot->fishes) {
            const PilcoItem* item = PilcoItemData::Instance()->At(f.itemNum);
            // Rubbish is no fish to write about.
            if (!item || FishingTypes::Fishes::RarityOfPrice(item->price) == FishingTypes::Rarity::Garbage) continue;
            // The first spot to offer a kind decides its hours and place: a fish listed for both
            // the lake and the pier keeps the lake's, which is read first.
            if (!seen.insert(f.itemNum).second) continue;
            data.push_back({f.itemNum, f.timings, spot->location});
        }
    }
}

// A null `caught` leaves out the date line, so an uncaught fish still tells where and when to find
// it.
std::string FishingDiary::Description(const FishData& d, const FishingTypes::FishSave* caught) {
    std::string out;
    if (caught)
        out = UIStringWith("UI_FISH_CAUGHT_ON",
                           {DiaryTypes::DiaryDate(engine::DateTime::FromOADate(caught->caughtDate), LocalisationHelper::language)}) +
              "\n";
    // The places by the names the player reads everywhere else.
    static const char* const places[] = {"UI_PLACE_MUSHROOM_VILLAGE", "UI_PLACE_CITY", "UI_PLACE_YUKIYAMA",
                                         "UI_PLACE_BLIMP",            "UI_PLACE_FOREST", "UI_PLACE_HARESHIMA"};
    // A location outside 0 to 5 gives an empty place name; the bound has to follow the size of the
    // table above.
    const std::string place = d.location >= 0 && d.location < 6 ? UIString(places[d.location]) : "";
    std::string hours;
    bool always = false;
    for (const auto& t : d.timings) {
        // One span of 0 to 24 is enough to count as any hour, and the hours collected here are
        // then not printed.
        always = always || (t.StartHour == 0 && t.EndHour == 24);
        if (!hours.empty()) hours += ", ";
        // English reads its hours as the notice boards write them ("5am - 9am"); every other
        // language by the clock as its players read it.
        if (LocalisationHelper::language == LocalisationHelperTypes::Language::EN) {
            hours += t.TimeString();
        } else {
            hours += UIStringWith("UI_HOUR_OF_DAY", {std::to_string(t.StartHour)}) + " - " +
                     UIStringWith("UI_HOUR_OF_DAY", {std::to_string(t.EndHour)});
        }
    }
    out += always ? UIStringWith("UI_FISH_FOUND_ANY_HOUR", {place}) : UIStringWith("UI_FISH_FOUND_HOURS", {place, hours});
    return out;
}

void FishingDiary::FishEntry::SetData(const FishData* d) {
    // The icon's parent stands for the whole slot, so a slot without an icon can be neither hidden
    // nor shown here.
    engine::Object* root = fishIcon ? fishIcon->gameObject()->parent() : nullptr;
    if (!d) {
        // The last page's empty places stay blank paper.
        if (root) root->SetActive(false);
        return;
    }
    if (root) root->SetActive(true);
    PilcoItem* item = PilcoItemData::Instance()->At(d->itemNum);
    const FishingTypes::FishSave* caught = nullptr;
    if (SaveManager::save && SaveManager::save->fishSave)
        for (const auto& c : *SaveManager::save->fishSave)
            if (c.item == d->itemNum) caught = &c;
    if (fishIcon) {
        const auto icon = item ? item->icon() : nullptr;
        fishIcon->sprite = icon ? "art/" + icon->resourcePath + ".svg" : "art/ui/item_neutral.svg";
        fishIcon->color = {1, 1, 1, caught ? 1.0f : 0.2f};
    }
    if (fishTitle) fishTitle->text = item ? item->name.Get() : "";
    if (fishDesc) fishDesc->text = Description(*d, caught);
}

void FishingDiary::FillEntries() {
    for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
        // With 7 kinds the third page starts at index 6: slot 0 shows the last fish, slots 1 and 2
        // get null and go blank.
        const int i = k + kPerPage * currentPage;
        entries[static_cast<std::size_t>(k)].SetData(i < static_cast<int>(data.size()) ? &data[static_cast<std::size_t>(i)] : nullptr);
    }
    // An empty book has a page count of 0 and still reads "1/1".
    if (pageNumber) pageNumber->text = std::to_string(currentPage + 1) + "/" + std::to_string(std::max(1, PageCount()));
}

void FishingDiary::OpenBook() {
    // The qualified call matters: this class's own Open() leads back to OpenBook, so a plain
    // Open() would recurse without end.
    UIPage::Open();
    onIntro = true;
    currentPage = 0;
    flip = -1;
    if (introPage) introPage->SetActive(true);
    if (pageRect) pageRect->gameObject()->SetActive(false);
    FillEntries();
}

void FishingDiary::CloseBook() {
    currentPage = 0;
    onIntro = true;
    flip = -1;
    Close();
}

void FishingDiary::StartFlip(int to) {
    flipTo = to;
    flip = 0;
}

void FishingDiary::FlipIntro() {
    // While a turn runs (`flip` at 0 or more) further requests are dropped, not queued; the other
    // flip methods hold to the same rule.
    if (!onIntro || flip >= 0) return;
    StartFlip(0);
}

void FishingDiary::ReverseFlipIntro() {
    if (onIntro || flip >= 0) return;
    StartFlip(-1);
}

void FishingDiary::FlipPage() {
    if (flip >= 0) return;
    if (onIntro) return FlipIntro();
    if (currentPage + 1 >= PageCount()) return;  // the last page stays
    StartFlip(currentPage + 1);
}

void FishingDiary::ReverseFlip() {
    if (flip >= 0 || onIntro) return;
    if (currentPage == 0) return ReverseFlipIntro();
    StartFlip(currentPage - 1);
}

void FishingDiary::UIUpdate() {
    if (flip < 0) return;
    // The page folds to its spine, the next one opens from it: a turn drawn with one scale.
    const float before = flip;
    // Unscaled time keeps the pages turning when the game's time scale is zero.
    flip += engine::Time::Get().unscaledDeltaTime;
    const float half = kFlipSeconds / 2;
    engine::RectTransform* page = pageRect.get();
    engine::Object* showing = onIntro ? (introPage ? introPage.get() : nullptr) : (page ? page->gameObject() : nullptr);
    // True in the single frame that crosses the middle, even when one long frame runs past the end
    // of the turn as well.
    if (before < half && flip >= half) {
        // The side being hidden gets its full width back, or it would still be folded when next
        // shown.
        if (showing) showing->transform().localScale.x = 1;
        onIntro = flipTo < 0;
        if (!onIntro) currentPage = flipTo;
        if (introPage) introPage->SetActive(onIntro);
        if (page) page->gameObject()->SetActive(!onIntro);
        FillEntries();
        showing = onIntro ? (introPage ? introPage.get() : nullptr) : (page ? page->gameObject() : nullptr);
    }
    // Falls from 1 to 0 in the first half and climbs back in the second: with 0.35 s in all, both
    // 0.0875 s and 0.2625 s give 0.5. The clamp below catches a frame that overshoots.
    const float k = flip < half ? 1 - flip / half : (flip - half) / half;
    if (showing) showing->transform().localScale.x = std::clamp(k, 0.0f, 1.0f);
    if (flip >= kFlipSeconds) {
        if (showing) showing->transform().localScale.x = 1;
        flip = -1;
    }
}
