#pragma once

// Sending one of Pilco's moments to friends: the share card of a diary page. The photo and
// sharing services provide it.
class Sharing {
public:
    virtual ~Sharing() = default;
    virtual void ShareDiaryEntry(int diaryNum) = 0;
    // The new-page pop-up was closed: a share made from it may now pay its reward.
    virtual void DiaryPopUpClosed() = 0;
};
