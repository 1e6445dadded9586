#pragma once

// The store's "rate this game" prompt. The diary asks for it once enough pages are collected; the
// platform's review plug-in answers it (the online services provide it).
class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual void RequestReview() = 0;
};
