#pragma once

// The diary: entries earned by playing, and the newest one shown.
class Diary {
public:
    virtual ~Diary() = default;
    // Records an entry (once) and marks it new.
    virtual void Record(int diaryNum) = 0;
    // The entries that running this activity earns.
    virtual void CheckActivity(int activityNum) = 0;
    // Shows the newest entry, when there is one (the diary page, the calendar).
    virtual void ShowNewest() = 0;
    // The diary's texts follow the display language.
    virtual void RefreshTexts() = 0;
    // How many entries the diary has (the catalogue's size, earned or not).
    virtual int EntryCount() = 0;
};
