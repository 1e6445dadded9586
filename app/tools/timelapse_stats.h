#pragma once
// The year's figures of a time-lapse (`pilco timelapse --stats`): the share of time at each
// place, the festivals seen on their days (and why the others were missed), the nights slept and
// their lengths, and the activities never seen with the reason.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/tools/content_rhythm.h"
#include "core/game_manager.h"

class YearStats {
public:
    YearStats(GameManager& gm, NightRules rules, engine::DateTime from, engine::DateTime end);

    // Each activity start, as the player would see it.
    void OnSwitch(engine::DateTime at, int activity);
    // After every check pass; `switched` when the pass started an activity.
    void AfterPass(engine::DateTime now, bool switched);

    void Print(std::FILE* out) const;

private:
    struct Start {
        engine::DateTime at;
        int activity;
        GameManagerTypes::Location main;
    };
    struct Span {
        engine::DateTime from, to;
        int activity;
        GameManagerTypes::Location main;
    };
    std::vector<Span> Spans() const;
    struct Blocked {
        int stage = -1;  // how far through the eligibility rules it came
        std::string why;  // empty: it could run
    };
    // Why `a` could not run now. Leaves the shared generator as it was.
    Blocked Blocker(const GameManager::Activity& a) const;
    void PrintPlaces(std::FILE* out, const std::vector<Span>& spans) const;
    void PrintFestivals(std::FILE* out, const std::vector<Span>& spans) const;
    void PrintNights(std::FILE* out, const std::vector<Span>& spans) const;
    void PrintNeverSeen(std::FILE* out) const;
    std::string WhoStarts(int n) const;

    GameManager& gm_;
    NightRules rules_;
    engine::DateTime from_, end_;
    std::vector<Start> starts_;
    std::set<int> seen_;
    std::set<int> festivals_;
    // Festival -> day (days since 0001-01-01) -> reason it was not running -> passes.
    std::map<int, std::map<long, std::map<std::string, int>>> festivalBlockers_;
    // Activity never seen yet -> the furthest stage it reached at a pick, with its reasons there.
    struct Furthest {
        int stage = -1;
        std::map<std::string, int> reasons;
    };
    std::map<int, Furthest> pickBlockers_;
    int picks_ = 0;
};
