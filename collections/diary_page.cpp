/*
 * Records the diary entries a player earns, announces each new one in a pop-up and lists them on a
 * scrolling page. CheckDiary and SaveDiary append to the save's diarySaves; ShowNewDiaryEntry
 * later opens the pop-up for the first line not yet triggered, and closing that pop-up runs
 * PostShowDiary. The list gives each listed entry its own slot, but the texts and photos sit on a
 * few shared panels, which DisplayDiariesAtOffset moves into the slots in view whenever UIUpdate
 * sees the scroll row change. FillDiaryEntries must have made the slots before a panel can hang in
 * one.
 */
#include "collections/diary_page.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/ui/rect_transform.h"
#include "localisation/localisation_helper.h"
#include "persistence/save_manager.h"
#include "ui/shared_popups.h"
#include "ui/ui_controller.h"
#include "ui/ui_text.h"

namespace {

// The entry whose pop-up ends the introduction, and the one that teaches sharing.
constexpr int kIntroductionEnds = 34;
constexpr int kShareTip = 17;
// Numbers of interface strings, resolved through UiString when PostShowDiary shows the tip.
constexpr int kShareTipTitle = 49, kShareTipBody = 50;
constexpr int kFishBook = 257;

// Null in gives null out, so lookups can be chained without a check at each step.
engine::Object* Child(engine::Object* o, std::string_view name) {
    if (!o) return nullptr;
    engine::Transform* t = o->transform().Find(name);
    return t ? t->gameObject() : nullptr;
}

template <class T>
engine::Ref<T> ChildComponent(engine::Object* o, std::string_view name) {
    // A missing parent, child or component all end as an empty Ref; the code that uses the parts
    // tests each one before touching it.
    engine::Object* c = Child(o, name);
    return engine::Ref<T>(c ? c->GetComponent<T>() : nullptr);
}

// LoadDiary and the row list for PrepareRowsAhead both build their paths here. They must agree, or
// the picture made ahead would not be the one the row then shows.
std::string PhotoPath(const std::string& photoID) { return "art/DiaryEntries/" + photoID + ".svg"; }

// Without a GameManager no write is asked for; the change then stays in the save held in memory.
void DelaySave() {
    if (GameManager::instance) GameManager::instance->DelaySave();
}

}  // namespace

void DiaryPage::Describe(engine::TypeBuilder<DiaryPage>& t) {
    t.Inherit<UIPage>()
        .Field("diaryEntries", &DiaryPage::diaryEntries)
        .Field("diaryCount", &DiaryPage::diaryCount)
        .Field("cmDiaryCount", &DiaryPage::cmDiaryCount)
        .Field("cmDiaryCounter", &DiaryPage::cmDiaryCounter)
        .Field("diarySlotPrefab", &DiaryPage::diarySlotPrefab)
        .Field("DiaryPopUp", &DiaryPage::DiaryPopUp)
        .Field("DiaryPopUpController", &DiaryPage::DiaryPopUpController)
        .Field("PopUpIcon", &DiaryPage::PopUpIcon)
        .Field("newDiaryTitle", &DiaryPage::newDiaryTitle)
        .Field("newDiaryDescription", &DiaryPage::newDiaryDescription)
        .Field("descriptionBackdrop", &DiaryPage::descriptionBackdrop)
        .Field("diaryFlair", &DiaryPage::diaryFlair)
        .Field("notification", &DiaryPage::notification)
        .Field("_note", &DiaryPage::_note)
        .Field("_list", &DiaryPage::_list)
        .Field("scrollUp", &DiaryPage::scrollUp)
        .Field("scrollDown", &DiaryPage::scrollDown)
        .Field("shareButton", &DiaryPage::shareButton)
        .Field("fishBookButton", &DiaryPage::fishBookButton)
        .Field("fontChanges", &DiaryPage::fontChanges)
        .Field("extraTitle", &DiaryPage::extraTitle)
        .Field("extraBody", &DiaryPage::extraBody)
        .Field("diaryDisplays", &DiaryPage::diaryDisplays)
        .Method("Open", &DiaryPage::Open)
        .Method("SaveDiary", &DiaryPage::SaveDiary)
        .Method("ShowNewDiaryEntry", &DiaryPage::ShowNewDiaryEntry)
        .Method("Share", &DiaryPage::Share)
        .Method("ScrollToBottom", &DiaryPage::ScrollToBottom)
        .Method("ScrollToTop", &DiaryPage::ScrollToTop)
        .Method("ToggleExtras", &DiaryPage::ToggleExtras);
}

// The reference found is reused only while its page belongs to the current world; after a change
// of world the search runs again. A search that finds nothing leaves the cache empty, so the next
// call looks once more.
DiaryPage* DiaryPage::Find() {
    static engine::Ref<DiaryPage> cached;
    if (cached && cached->world() == engine::World::current()) return cached.get();
    cached = engine::Ref<DiaryPage>();
    const auto pages = engine::FindObjectsOfType<DiaryPage>(true);
    if (!pages.empty()) cached = engine::Ref<DiaryPage>(pages.front());
    return cached.get();
}

void DiaryPage::Awake() {
    UIPage::Awake();
    Prepare();
}

// Data preparation, done once whether or not the page's object has ever been switched on (the
// diary earns pages from the first activity, long before anyone opens it).
void DiaryPage::Prepare() {
    if (prepared_) return;
    // Raised before the work, so a call that comes back here from one of the steps below returns
    // at once.
    prepared_ = true;
    SetDiaryIDs();
    PullPhotoID();
    // LoadDiary writes to this ring by index and relies on it having its full size already.
    diaryPhotoRefs.resize(kPhotoCache);
}

void DiaryPage::PullPhotoID() {
    for (auto& d : diaryDisplays) {
        // A panel without a transform gets four empty references rather than being dropped, so the
        // panels keep their positions in diaryDisplays.
        engine::Object* panel = d.displayTransform ? d.displayTransform->gameObject() : nullptr;
        d.name = ChildComponent<engine::TextBox>(panel, "Title");
        d.desc = ChildComponent<engine::TextBox>(panel, "Description");
        d.date = ChildComponent<engine::TextBox>(panel, "Date");
        d.photo = ChildComponent<engine::Image>(panel, "Photo");
    }
}

DiaryTypes::Language DiaryPage::CurrentLanguage() { return LocalisationHelper::language; }

// ---- earning ----------------------------------------------------------------------------------

bool DiaryPage::CheckDiary(int activityNum) {
    Prepare();
    if (!SaveManager::save) return false;
    const auto& saves = SaveManager::save->diarySaves;
    // Earned entries keep 0 as their activity: this only ever stops activity 0.
    if (saves)
        for (const auto& s : *saves)
            if (s.activityNumber == activityNum) return false;
    // The choice depends on the activity and on the current hour; a negative number means nothing
    // can be earned now.
    const int n = diaryEntries.EarnableAt(activityNum, GameManager::CurrentTime().Hour());
    if (n < 0) return false;
    SaveDiary(n);
    return true;
}

void DiaryPage::SaveDiary(int diaryNum) {
    Prepare();
    if (!SaveManager::save) return;
    // A number no catalogue entry has (a stale event, a mistyped code) would only ever be a
    // line the page must skip; it is refused here.
    if (!diaryEntries.Contains(diaryNum)) {
        engine::LogWarning("No diary entry " + std::to_string(diaryNum) + " in the catalogue of " +
                           std::to_string(diaryEntries.Count()) + "; nothing earned");
        return;
    }
    auto& s = *SaveManager::save;
    // The list is optional in the save and comes into being with its first entry.
    if (!s.diarySaves) s.diarySaves.emplace();
    // An entry earned again keeps its first date and its seen mark, and no signal goes out.
    for (const auto& e : *s.diarySaves)
        if (e.diaryNumber == diaryNum) return;
    DiarySave d;
    d.diaryNumber = diaryNum;
    // Read once, so that both forms of the date below describe the same moment.
    const auto now = GameManager::CurrentTime();
    d.dateAchieved = now;
    d.dateAchievedOA = now.ToOADateFloat();
    d.triggered = false;
    // Appending keeps the record in the order of earning. The pop-up's search for the oldest
    // unseen entry, Share's use of the last line and the newest-first list all lean on that order.
    s.diarySaves->push_back(d);
    diaryPending = true;
    engine::Log("Diary entry " + std::to_string(diaryNum) + " earned: " + diaryEntries.list[diaryNum].name.EN);
    DelaySave();
    // Sent last, when the entry is already in the record and the save has been asked for, so a
    // listener that reads the save finds it there.
    entryEarned.Emit(diaryNum);
}

// ---- the pop-up -------------------------------------------------------------------------------

void DiaryPage::ShowNewDiaryEntry() {
    Prepare();
    if (!SaveManager::save || !SaveManager::save->diarySaves) return;
    auto& s = *SaveManager::save;
    // One at a time: a second moment while a page is still up waits for the next one, so no
    // page is marked as seen without ever having been on screen.
    if (DiaryPopUp && DiaryPopUp->Showing()) return;
    // Points into diarySaves, so nothing may add to or remove from that list before the entry is
    // marked as triggered further down.
    DiarySave* next = nullptr;
    // Takes the earliest unseen entry. With 5 and then 9 earned and neither seen, this call shows
    // 5, and a call after the pop-up has closed shows 9. Lines the catalogue lacks are passed over
    // and stay untriggered.
    for (auto& e : *s.diarySaves)
        if (!e.triggered && diaryEntries.Contains(e.diaryNumber)) {
            next = &e;
            break;
        }
    if (!next) {
        diaryPending = false;
        return;
    }
    const int n = next->diaryNumber;
    const Diary& d = diaryEntries.list[static_cast<std::size_t>(n)];
    // Kept for PostShowDiary, which runs when the pop-up closes and needs to know which entry it
    // was.
    lastDiaryShown = n;
    Analytics& analytics = Services().analytics();
    if (n == kIntroductionEnds) {
        analytics.CustomEvent("tutorialComplete", {{"tutorialId", "Tutorial"}});
        engine::LogWarning("TUTORIAL_COMPLETE");
        analytics.Send("completeTutorial", {});
    }
    if (shareButton) shareButton->interactable = true;
    // An entry without a picture gives an empty sprite, which also clears the photo left from the
    // entry before.
    if (PopUpIcon) PopUpIcon->sprite = LoadDiary(d.photoID);
    if (newDiaryTitle) newDiaryTitle->text = d.name.Get();
    if (newDiaryDescription) newDiaryDescription->text = d.diaryDescription.Get();
    if (DiaryPopUp) DiaryPopUp->Open();
    if (DiaryPopUpController) DiaryPopUpController->SetTrigger("PopIn");
    ToggleExtras(true);
    s.lastDiaryPage = n;

    // Ordinary entries are counted from 2, club moon entries from 0. Three ordinary and one club
    // moon entry are sent as total 5 and totalCM 1; numbers the catalogue lacks count for neither.
    int totalCM = 0, total = 2;
    for (const auto& e : *s.diarySaves)
        if (const Diary* entry = diaryEntries.At(e.diaryNumber)) (entry->clubMoon ? totalCM : total) += 1;
    analytics.Send("levelNumber", {{"total", std::to_string(total)}, {"totalCM", std::to_string(totalCM)}});

    // Marked only once the pop-up has been opened; the early returns above leave an entry unseen,
    // to be found by a later call.
    next->triggered = true;
    DelaySave();
    Notify();
    if (notification) notification->SetActive(true);
    diaryPending = false;
}

void DiaryPage::PostShowDiary() {
    if (lastDiaryShown == kShareTip && UIController::instance && UIController::instance->info)
        UIController::instance->info->ShowInfo(Services().strings().UiString(kShareTipTitle),
                                               Services().strings().UiString(kShareTipBody));
    if (auto* s = SaveManager::save.get()) {
        const int earned = s->diarySaves ? static_cast<int>(s->diarySaves->size()) : 0;
        // Asks once per save, when the record is at least five entries past dayToReview: with a
        // value of 10, at the first pop-up closed with 15 or more lines. The count takes in lines
        // the catalogue lacks.
        if (earned >= s->dayToReview + 5 && !s->reviewed) {
            Services().storeReview().RequestReview();
            s->reviewed = true;
            DelaySave();
        }
    }
    // Runs after every pop-up, with or without a save, so the sharing service can rely on hearing
    // of the close.
    Services().sharing().DiaryPopUpClosed();
}

void DiaryPage::Share() {
    const auto* s = SaveManager::save.get();
    if (!s || !s->diarySaves || s->diarySaves->empty()) return;
    // The check for an empty list above must stay, as back() needs an element. A number the
    // catalogue lacks is still shared, with empty texts and no photo.
    const int num = s->diarySaves->back().diaryNumber;
    // The card shows the page as the pop-up does: its title, its text and its photo.
    if (const Diary* d = diaryEntries.At(num))
        Services().sharing().ShareDiaryEntry(num, d->name.Get(), d->diaryDescription.Get(), LoadDiary(d->photoID).path);
    else
        Services().sharing().ShareDiaryEntry(num, "", "", "");
}

void DiaryPage::ToggleExtras(bool visible) {
    if (diaryFlair) diaryFlair->SetActive(visible);
    if (descriptionBackdrop) descriptionBackdrop->SetActive(visible);
}

// ---- the list ---------------------------------------------------------------------------------

DiaryTypes::Shown DiaryPage::ShownNow() const {
    // Worked out afresh for each use. The result holds pointers to save lines, so do not keep it
    // across a change to the record. A missing save or list is passed on as null.
    const auto* s = SaveManager::save.get();
    return ShownEntries(diaryEntries, s && s->diarySaves ? &*s->diarySaves : nullptr);
}

void DiaryPage::WarnOutside(const Shown& shown) {
    // Once per number of such lines, not at every opening.
    if (shown.outsideCatalogue == 0 || shown.outsideCatalogue == warnedOutside_) return;
    warnedOutside_ = shown.outsideCatalogue;
    engine::LogWarning("The diary record has " + std::to_string(shown.outsideCatalogue) +
                       " entr" + (shown.outsideCatalogue == 1 ? "y" : "ies") + " the catalogue of " +
                       std::to_string(diaryEntries.Count()) + " does not have; the page leaves them out");
}

void DiaryPage::Open() {
    Prepare();
    UIPage::Open();
    // Makes the missing slots before RefreshText, which may lay the panels out again in the new
    // fonts and language.
    FillDiaryEntries();
    if (notification) notification->SetActive(false);
    DisplayTotalDiaryEntries();
    RefreshText();
    if (fishBookButton) {
        const auto* s = SaveManager::save.get();
        // Either is enough: the book in the inventory, or at least one line in the fish record.
        fishBookButton->SetActive(Services().inventory().Has(kFishBook) || (s && s->fishSave && !s->fishSave->empty()));
    }
}

void DiaryPage::DisplayTotalDiaryEntries() {
    const Totals t = CountTotals(diaryEntries, ShownNow());
    if (diaryCount) diaryCount->text = t.Main();
    if (cmDiaryCount) cmDiaryCount->text = t.ClubMoon();
    if (cmDiaryCounter) cmDiaryCounter->SetActive(true);
}

void DiaryPage::FillDiaryEntries() {
    Prepare();
    const Shown shown = ShownNow();
    WarnOutside(shown);
    // A record replaced under the page (a reset, a transfer) leaves slots of entries it no
    // longer has; they go, so the rows match the record again.
    std::vector<bool> listed(static_cast<std::size_t>(diaryEntries.Count()), false);
    // Entry numbers double as indices into the catalogue's list. This needs no range check because
    // the shown entries leave out numbers the catalogue does not have.
    for (const DiarySave* s : shown.entries) listed[static_cast<std::size_t>(s->diaryNumber)] = true;
    for (std::size_t i = 0; i < diaryEntries.list.size(); ++i) {
        auto& slot = diaryEntries.list[i].listItem;
        if (slot && !listed[i]) {
            ParkPanels();
            world()->Destroy(slot.get());
            // Emptied at once, so the loop below makes a new slot should the entry return to the
            // record.
            slot = engine::Ref<engine::Object>();
        }
    }
    // Goes from oldest to newest, and AddDiaryEntry puts each slot on top: entries 3, 8 and 20 end
    // up as rows 20, 8, 3. Slots that exist are kept, so reopening the page adds just the newly
    // earned ones.
    for (const DiarySave* s : shown.entries)
        if (!diaryEntries.list[static_cast<std::size_t>(s->diaryNumber)].listItem) AddDiaryEntry(*s);
    if (_list) _list->SetNormalizedPosition({0, 0});
    // Matches the jump to the top, so the next UIUpdate does not take the jump for a scroll.
    offsetCache = 0;
    DisplayDiariesAtOffset();
}

void DiaryPage::AddDiaryEntry(const DiarySave& save) {
    Diary* d = diaryEntries.At(save.diaryNumber);
    engine::RectTransform* content = _list ? _list->content.get() : nullptr;
    if (!d || !content) return;
    // The note goes to the end while the new slot goes to the front, so it stays below all the
    // rows.
    if (_note) _note->transform().SetAsLastSibling();
    engine::Object* slot = world()->InstantiateTemplate(diarySlotPrefab, content->gameObject());
    if (!slot) {
        // Without its template the slot is a plain rectangle of one row.
        slot = world()->CreateObject("DiarySlot", content->gameObject());
        slot->AddComponent<engine::RectTransform>()->sizeDelta = {1000, kRowHeight};
    }
    // DisplayedEntries reads the entry number back out of this name, so the prefix and the bare
    // number must stay as they are.
    slot->name = "Entry" + std::to_string(save.diaryNumber);
    slot->transform().SetAsFirstSibling();
    // A filled listItem is what tells FillDiaryEntries that the entry already has its slot.
    d->listItem = engine::Ref<engine::Object>(slot);
}

// How far the content has moved up: 0 at the top, growing as the list scrolls down, and negative
// when it is pulled past the top.
float DiaryPage::ScrollOffset() const {
    const engine::RectTransform* content = _list ? _list->content.get() : nullptr;
    return content ? content->anchoredPosition.y : 0.0f;
}

void DiaryPage::DisplayDiariesAtOffset() {
    const Shown shown = ShownNow();
    const int count = static_cast<int>(shown.entries.size());
    // The first row in view, held at 0 when the list is pulled past its top. Rows run newest first
    // and the record oldest first, so b is the record index of row a: with 10 entries and an
    // offset of two and a half rows, a is 2 and b is 7, and five panels take entries 7, 6, 5, 4
    // and 3.
    const int a = std::max(0, static_cast<int>(std::floor(ScrollOffset() / kRowHeight)));
    const int b = count - a - 1;
    currentOffset = a;
    // Holds a path for every row, not just those in view, so PrepareRowsAhead can look past the
    // panels. An empty string keeps the place of a row without a photo.
    rowPhotos_.clear();
    for (int row = 0; row < count; ++row) {
        const Diary& d = diaryEntries.list[static_cast<std::size_t>(shown.entries[static_cast<std::size_t>(count - 1 - row)]->diaryNumber)];
        rowPhotos_.push_back(d.photoID.empty() ? std::string() : PhotoPath(d.photoID));
    }
    // Hides all the panels first; those the loop does not reach, near the end of the list, then
    // stay hidden instead of showing an old entry.
    ParkPanels();
    const Language language = CurrentLanguage();
    // Stops at the last panel, at five, or when the entries run out: three entries seen from the
    // top fill three panels.
    for (int k = 0; k < static_cast<int>(diaryDisplays.size()) && k < 5 && b - k >= 0; ++k) {
        DiaryDisplay& panel = diaryDisplays[static_cast<std::size_t>(k)];
        const DiarySave& save = *shown.entries[static_cast<std::size_t>(b - k)];
        const Diary& d = diaryEntries.list[static_cast<std::size_t>(save.diaryNumber)];
        // An entry earned since the last fill has no slot yet; its panel stays parked until
        // FillDiaryEntries runs again.
        if (!panel.displayTransform || !d.listItem) continue;
        if (panel.date) panel.date->text = DiaryDate(save.dateAchieved, language);
        if (panel.name) panel.name->text = d.name.Get();
        if (panel.desc) panel.desc->text = d.diaryDescription.Get();
        if (panel.photo) panel.photo->sprite = LoadDiary(d.photoID);
        engine::Object* o = panel.displayTransform->gameObject();
        o->transform().SetParent(&d.listItem->transform(), false);
        o->name = "Panel" + std::to_string(k);
        o->SetActive(true);
    }
}

// The panels wait, hidden, under the page itself: a slot may go, and its panel must not go with it.
void DiaryPage::ParkPanels() {
    for (auto& panel : diaryDisplays) {
        if (!panel.displayTransform) continue;
        engine::Object* o = panel.displayTransform->gameObject();
        o->SetActive(false);
        if (o->parent() != gameObject()) o->transform().SetParent(&transform(), false);
    }
}

// Gives one number per panel, in panel order, with -1 for a panel that is hidden or not in an
// entry's slot.
std::vector<int> DiaryPage::DisplayedEntries() const {
    std::vector<int> out;
    for (const auto& panel : diaryDisplays) {
        engine::Object* o = panel.displayTransform ? panel.displayTransform->gameObject() : nullptr;
        int n = -1;
        if (o && o->activeSelf() && o->parent()) {
            const std::string& slot = o->parent()->name;
            // "Entry12" gives 12; the 5 is the length of the prefix. std::stoi throws if no digits
            // follow it.
            if (slot.rfind("Entry", 0) == 0) n = std::stoi(slot.substr(5));
        }
        out.push_back(n);
    }
    return out;
}

// A photo rasterised as its row scrolls in costs the frame that shows it more than the rest of
// that frame; asked for a few rows early, it is made beside the frames and only copied in.
void DiaryPage::PrepareRowsAhead() {
    // Any photo now on screen will do to make the requests through; with none active there is
    // nothing to ask with and the method leaves.
    const engine::Image* photo = nullptr;
    for (const auto& panel : diaryDisplays)
        if (panel.photo && panel.photo->gameObject()->activeInHierarchy()) {
            photo = panel.photo.get();
            break;
        }
    if (!photo) return;
    const int rows = static_cast<int>(rowPhotos_.size());
    // The rows the panels cover: with five panels and an offset of 2, rows 2 to 6.
    const int first = currentOffset, last = currentOffset + static_cast<int>(diaryDisplays.size()) - 1;
    auto ask = [&](int row) {
        // Rows beyond either end and rows without a photo are dropped here, so the loops below
        // need no limits of their own.
        if (row >= 0 && row < rows && !rowPhotos_[static_cast<std::size_t>(row)].empty())
            photo->PrepareAhead(engine::Sprite(rowPhotos_[static_cast<std::size_t>(row)]));
    };
    // Scrolling down from rows 2 to 6 asks for 7 onwards here, and the next loop for 1 and back,
    // in case the list turns round. Scrolling up swaps the two sides.
    for (int k = 1; k <= kRowsAhead; ++k) ask(travel_ > 0 ? last + k : first - k);
    for (int k = 1; k <= kRowsBehind; ++k) ask(travel_ > 0 ? first - k : last + k);
}

void DiaryPage::UIUpdate() {
    // Not held at 0, unlike currentOffset: a pull past the top gives -1 and lays the same top rows
    // out again.
    const int row = static_cast<int>(std::floor(ScrollOffset() / kRowHeight));
    if (row != offsetCache) {
        engine::Log(row > offsetCache ? "load down" : "load up");
        // Must be set before offsetCache takes the new row, since the direction is the difference
        // between the two.
        travel_ = row > offsetCache ? 1 : -1;
        DisplayDiariesAtOffset();
        offsetCache = row;
    }
    PrepareRowsAhead();
    if (!_list) return;
    // The scroll view counts 0 at the top and 1 at the bottom.
    const float dt = engine::Time::Get().unscaledDeltaTime;
    // The position runs from 0 to 1 and moves by real seconds, so a full scroll takes about one
    // second whatever the list's length or the game's time scale.
    float y = _list->normalizedPosition().y;
    if (scrollToBot) {
        y = std::min(1.0f, y + dt);
        _list->SetNormalizedPosition({0, y});
        if (y >= 1) {
            scrollToBot = false;
            if (scrollDown) scrollDown->gameObject()->SetActive(false);
        }
    } else if (scrollToTop) {
        y = std::max(0.0f, y - dt);
        _list->SetNormalizedPosition({0, y});
        if (y <= 0) {
            scrollToTop = false;
            if (scrollUp) scrollUp->gameObject()->SetActive(false);
        }
    }
    // A list that fits its view has nowhere to scroll to.
    bool scrolls = true;
    if (_list->content) {
        // One unit of slack: content of 801 in a view of 800 still counts as fitting, so rounding
        // does not bring up the buttons.
        const auto view = engine::RectTransform::RectOf(*_list->gameObject());
        const auto rows = engine::RectTransform::RectOf(*_list->content->gameObject());
        scrolls = rows.h > view.h + 1;
    }
    // Each button hides near its own end and while its own scroll runs. At 0.02 only the down
    // button can show, at 0.5 both.
    if (scrollDown) scrollDown->gameObject()->SetActive(scrolls && y <= 0.95f && !scrollToBot);
    if (scrollUp) scrollUp->gameObject()->SetActive(scrolls && y >= 0.05f && !scrollToTop);
}

void DiaryPage::ScrollToBottom() {
    scrollToBot = true;
    scrollToTop = false;
}

// Each request cancels the other. UIUpdate tests scrollToBot first, so one left standing would win
// over a scroll to the top.
void DiaryPage::ScrollToTop() {
    scrollToTop = true;
    scrollToBot = false;
}

const DiaryTypes::FontChanges* DiaryPage::GetFontChanges() const {
    return DiaryTypes::GetFontChanges(fontChanges, CurrentLanguage());
}

void DiaryPage::RefreshText() {
    // May be null when the table has nothing for the language; the sizes then stay as
    // ApplyFontSwitch leaves them.
    const FontChanges* f = GetFontChanges();
    auto apply = [&](engine::TextBox* box, bool title) {
        if (!box) return;
        ApplyFontSwitch(*box, 3);
        if (f) box->fontSize = static_cast<float>(title ? f->titleFontSize : f->bodyFontSize);
    };
    for (auto& d : diaryDisplays) {
        apply(d.name.get(), true);
        apply(d.desc.get(), false);
    }
    apply(newDiaryTitle.get(), true);
    apply(newDiaryDescription.get(), false);
    for (auto& t : extraTitle) apply(t.get(), true);
    for (auto& b : extraBody) apply(b.get(), false);
    // The texts themselves follow the language too.
    if (Showing()) DisplayDiariesAtOffset();
}

// Returns a sprite that carries the picture's path, or an empty one when there is no such picture.
// Misses are not remembered, so a missing photo is looked up again at each call.
engine::Sprite DiaryPage::LoadDiary(const std::string& photoID) {
    Prepare();
    for (const auto& r : diaryPhotoRefs)
        if (!r.name.empty() && r.name == photoID) return r.sprite;
    engine::Sprite sprite;
    const std::string path = PhotoPath(photoID);
    bool exists = false;
    try {
        exists = !photoID.empty() && engine::Resources::Exists(path);
    } catch (const std::exception&) {
        exists = false;  // a name that is no safe path has no picture
    }
    if (!exists) return sprite;
    sprite.path = path;
    DiaryPhotoRef& slot = diaryPhotoRefs[static_cast<std::size_t>(refLoaded)];
    slot.name = photoID;
    slot.sprite = sprite;
    // The ring wraps after kPhotoCache pictures and overwrites the one stored longest ago; a hit
    // above does not renew a picture's place.
    refLoaded = (refLoaded + 1) % kPhotoCache;
    return sprite;
}

// ---- the pop-up of a new page -----------------------------------------------------------------

void NewDiaryPopUp::Describe(engine::TypeBuilder<NewDiaryPopUp>& t) {
    t.Inherit<UIPage>().Field("page", &NewDiaryPopUp::page).Field("tapAfter", &NewDiaryPopUp::tapAfter);
}

void NewDiaryPopUp::Open() {
    UIPage::Open();
    if (UIController::instance) UIController::instance->ShowBackButton(true);
}

void NewDiaryPopUp::Close() {
    // A second call must stop here, or PostShowDiary would run twice for one entry.
    if (!visible) return;
    // Goes first, so the tip or the review request from PostShowDiary comes when this pop-up is
    // already closing.
    UIPage::Close();
    if (page) page->PostShowDiary();
}

void NewDiaryPopUp::UIUpdate() {
    // Taps count only after tapAfter, so one made just as the pop-up appears does not shut it
    // unread.
    if (visibleTimer >= tapAfter && engine::Input::GetMouseButtonDown(0)) Close();
}

void CameraDiaryTrigger::Describe(engine::TypeBuilder<CameraDiaryTrigger>& t) {
    t.Field("diaryToUnlock", &CameraDiaryTrigger::diaryToUnlock).Method("Trigger", &CameraDiaryTrigger::Trigger);
}

// Goes through the diary service instead of a page reference, so the trigger needs no link to the
// page. Record takes an entry once, so firing again adds nothing.
void CameraDiaryTrigger::Trigger() { Services().diary().Record(diaryToUnlock); }
