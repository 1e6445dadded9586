#pragma once
#include "collections/diary.h"

// The diary as the other folders reach it: the world's diary page does the work, whether or not
// its object has ever been switched on.
class PageDiary final : public Diary {
public:
    void Record(int diaryNum) override;
    void CheckActivity(int activityNum) override;
    void ShowNewest() override;
    void RefreshTexts() override;
    int EntryCount() override;
};
