#pragma once
#include <string>
#include <vector>

#include "collections/diary_types.h"
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "ui/ui_page.h"

class NewDiaryPopUp;

// Pilco's diary: the catalogue of every page he can write, the pages earned as activities run
// and scene events happen, the pop-up that shows a new page over the game once its moment
// comes, and the page of the interface that lists them, newest first, with the totals.
//
// The list holds one empty slot per earned entry (they only take room in the scroll view); the
// few display panels are laid onto the slots in view, so a long diary draws no more than a
// short one.
class DiaryPage : public UIPage, public DiaryTypes {
public:
    static constexpr float kRowHeight = 555;
    static constexpr int kPhotoCache = 5;

    // One panel of the pool that shows an entry on its slot.
    struct DiaryDisplay {
        engine::Ref<engine::RectTransform> displayTransform;
        engine::Ref<engine::Image> photo;
        engine::Ref<engine::TextBox> name, desc, date;

        template <class V>
        void Fields(V& v) {
            v("displayTransform", displayTransform);
        }
    };
    struct DiaryPhotoRef {
        std::string name;
        engine::Sprite sprite;
    };

    DiaryList diaryEntries;
    engine::Ref<engine::TextBox> diaryCount, cmDiaryCount;
    engine::Ref<engine::Object> cmDiaryCounter;
    std::string diarySlotPrefab = "UI/DiarySlot";
    bool diaryPending = false;

    // The pop-up
    engine::Ref<NewDiaryPopUp> DiaryPopUp;
    engine::Ref<engine::Animator> DiaryPopUpController;
    engine::Ref<engine::Image> PopUpIcon;
    engine::Ref<engine::TextBox> newDiaryTitle, newDiaryDescription;
    engine::Ref<engine::Object> descriptionBackdrop, diaryFlair;

    engine::Ref<engine::Object> notification;  // the dot on the menu's diary button
    engine::Ref<engine::Object> _note;         // the closing note, always last in the list
    engine::Ref<engine::ScrollView> _list;
    engine::Ref<engine::Button> scrollUp, scrollDown;
    bool scrollToBot = false, scrollToTop = false;
    int lastDiaryShown = -1;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::Object> fishBookButton;  // shown once Pilco has a fish book or a fish
    std::vector<FontChanges> fontChanges;
    std::vector<engine::Ref<engine::TextBox>> extraTitle, extraBody;
    std::vector<DiaryPhotoRef> diaryPhotoRefs;
    int refLoaded = 0;
    std::vector<DiaryDisplay> diaryDisplays;
    int currentOffset = 0, offsetCache = 0;

    // Raised with the diary number each time an entry is earned (the time-lapse counts them).
    engine::Signal<int> entryEarned;

    static void Describe(engine::TypeBuilder<DiaryPage>& t);
    // The world's diary page, also while its object is switched off.
    static DiaryPage* Find();

    void Awake() override;
    void Open() override;
    void UIUpdate() override;
    void ApplyTexts() override { RefreshText(); }

    // Earning
    bool CheckDiary(int activityNum);
    void SaveDiary(int diaryNum);
    // The pop-up
    void ShowNewDiaryEntry();
    void PostShowDiary();
    const Diary* GetDiary(const DiarySave& save) const { return diaryEntries.At(save.diaryNumber); }
    int GetDiaryNumFromActivity(int activityNum) const { return diaryEntries.GetDiaryNumFromActivity(activityNum); }
    void Share();
    void ScrollToBottom();
    void ScrollToTop();
    void ToggleExtras(bool visible);

    // The list
    void DisplayTotalDiaryEntries();
    void FillDiaryEntries();
    void AddDiaryEntry(const DiarySave& save);
    void DisplayDiariesAtOffset();
    void RefreshText();
    const FontChanges* GetFontChanges() const;
    // The picture of an entry, through the five-place cache; empty when there is none.
    engine::Sprite LoadDiary(const std::string& photoID);
    void SetDiaryIDs() { diaryEntries.SetDiaryIDs(); }
    void PullPhotoID();

    // What the page lists now, from the record.
    Shown ShownNow() const;
    // The list's scroll offset in canvas units (0 at the newest entry).
    float ScrollOffset() const;
    // Which entry number each panel showed at the last display (-1: hidden), for tests.
    std::vector<int> DisplayedEntries() const;

    // How many rows beyond those the panels cover have their photos made ready, the way the
    // list last moved and the other way.
    static constexpr int kRowsAhead = 20, kRowsBehind = 2;

private:
    static Language CurrentLanguage();
    // The photos of the rows next to those in view are asked for ahead, nearest first.
    void PrepareRowsAhead();
    std::vector<std::string> rowPhotos_;  // the photo of each row, top first, at the last display
    int travel_ = 1;                      // +1: the list last moved down (older rows come in)
    void WarnOutside(const Shown& shown);
    void ParkPanels();
    int warnedOutside_ = 0;
    bool prepared_ = false;
    void Prepare();
};

// The pop-up of a new diary page. It closes on a tap once it has popped in; closing hands over
// to the page's follow-ups (the share tip, the store review).
class NewDiaryPopUp : public UIPage {
public:
    engine::Ref<DiaryPage> page;
    float tapAfter = 0.6f;  // seconds before a tap closes it

    NewDiaryPopUp() { fadeTime = 0.15f; }
    static void Describe(engine::TypeBuilder<NewDiaryPopUp>& t);
    void Open() override;
    void Close() override;
    void UIUpdate() override;
};

// A scene object that grants a diary entry (the camera's special subjects, a scene's event).
class CameraDiaryTrigger : public engine::Component {
public:
    int diaryToUnlock = 0;
    static void Describe(engine::TypeBuilder<CameraDiaryTrigger>& t);
    void Trigger();
};
