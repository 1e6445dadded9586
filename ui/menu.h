#pragma once

// The interface's menu and its carrot counter button.
class Menu {
public:
    virtual ~Menu() = default;
    // A world tap opens or closes the menu.
    virtual void Toggle() = 0;
    // Animations that block taps lock the menu while they run.
    virtual void SetInteractable(bool interactable) = 0;
    // While someone is talking the side menu is shut and its tab and the carrot button wait.
    virtual void HoldForConversation(bool held) = 0;
    // A new game starts with the menu and the counter locked until the tutorial opens them.
    virtual void LockMenuAndCounter() = 0;
    // The first harvest shows the counter and opens it.
    virtual void UnlockCarrotCounter() = 0;
    virtual void MarkCarrotCounterOpened() = 0;
    // A pick-up paid.
    virtual void BounceCarrotCounter() = 0;
    // Both carrot displays show this balance.
    virtual void ShowCarrotBalance(int carrots) = 0;
};
