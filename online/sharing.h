#pragma once
#include <string>

// Sending one of Pilco's moments to friends: the share card of a diary page. The photo and
// sharing services provide it.
class Sharing {
public:
    virtual ~Sharing() = default;
    // The card of a diary page: its title and text in the player's language, and its photo.
    virtual void ShareDiaryEntry(int diaryNum, const std::string& title, const std::string& body,
                                 const std::string& photo) = 0;
    // The new-page pop-up was closed: a share made from it may now pay its reward.
    virtual void DiaryPopUpClosed() = 0;
    // The share card of a toy just won at the capsule machine, in the player's language; a
    // rewarded share pays when the result page is dismissed (ToyPageDismissed).
    virtual void ShareToy(const std::string& name, const std::string& description, const std::string& picture,
                          bool rewardedShare) = 0;
    virtual void ToyPageDismissed() = 0;
};
