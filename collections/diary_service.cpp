#include "collections/diary_service.h"

#include "collections/diary_page.h"
#include "engine/core/log.h"

namespace {
DiaryPage* Page() {
    DiaryPage* page = DiaryPage::Find();
    // A world without the interface (a fixture, a tool's own scene) has no diary to write in.
    static bool told = false;
    if (!page && !told) {
        told = true;
        engine::Log("No diary page in this world: diary entries are not earned");
    }
    return page;
}
}  // namespace

void PageDiary::Record(int diaryNum) {
    if (DiaryPage* p = Page()) p->SaveDiary(diaryNum);
}

void PageDiary::CheckActivity(int activityNum) {
    if (DiaryPage* p = Page()) p->CheckDiary(activityNum);
}

void PageDiary::ShowNewest() {
    if (DiaryPage* p = Page()) p->ShowNewDiaryEntry();
}

void PageDiary::RefreshTexts() {
    if (DiaryPage* p = Page()) p->RefreshText();
}

int PageDiary::EntryCount() {
    DiaryPage* p = Page();
    return p ? p->diaryEntries.Count() : 0;
}
