#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/time/date_time.h"
#include "scenes/sleep_save.h"

class SleepTimeModifier;

// Decides, each time its scene is rolled, whether its object is shown: a visitor, a prop, a
// decoration, a room variant, a prop that is taken once and stays gone until its flag expires.
// A roll is repeatable: the pass seeds the shared generator from the time bucket and the list
// position right before it, and the percentage draw is the roll's first draw.
class CubicleSleepTime : public engine::Component, public CubicleSleepTimeTypes {
public:
    std::vector<Timing> timings;
    RollInterval rollInterval = RollInterval::HOUR;
    std::vector<int> activity;
    std::vector<int> item;
    int percentage = 100;
    bool limitedTime = false;
    bool reverseSleep = false;
    int retryMinutes = 0;
    std::vector<engine::Ref<engine::Object>> additionalActiveObjects;
    std::vector<engine::Ref<engine::Object>> additionalInactiveObjects;
    bool forceInactiveOnly = false;
    std::vector<engine::Ref<SleepTimeModifier>> modifiers;
    bool alreadyRolled = false;

    // What the last roll of this sleep time decided and which rule decided it, for the scene
    // inspector and for content authors wondering why a visitor never comes.
    struct RollResult {
        bool rolled = false;
        bool on = false;
        std::string rule;  // empty when every rule passed
    };
    RollResult lastRoll;

    static void Describe(engine::TypeBuilder<CubicleSleepTime>& t);

    virtual engine::Routine Active();
    virtual engine::Routine Inactive();
    virtual engine::Routine RollSleep();
    // The same roll done here and now, as the pass's `index`th sleep time at `now`: seeded from
    // its bucket and place, decided, switched. False, with nothing drawn or done, for one that
    // must roll through RollSleep (a subscene load); the pass then seeds it and starts that.
    // The roll passes call it first: a pass a minute must not make routines for every prop.
    // A type whose Active or Inactive waits must answer false.
    virtual bool RollAtOnce(engine::DateTime now, std::size_t index);
    // Seeds the shared generator as a pass does right before this sleep time's roll.
    void SeedRoll(engine::DateTime now, std::size_t index) const;

    // Scene events: show the object and roll it again.
    void Roll();
    // The bucket value of the game clock, in wrapping 32-bit arithmetic.
    int Seed() const;
    // The same at a time read once for a whole pass.
    int Seed(engine::DateTime now) const { return Seed(rollInterval, now); }
    static int Seed(RollInterval interval, engine::DateTime now);
    static void ResetRoll(const std::vector<engine::Ref<CubicleSleepTime>>& sleepTimes);
    void SaveActivity();
    // Points into the record's list: valid until the list next changes.
    SleepSave* GetSleepSave() const;
    // The limited-time test; removes the flag once it has expired.
    bool GetActivity();
    void Poof();
    bool InactiveExists() const;

    // The flag name: the object's name.
    const std::string& FlagName() const;
    // Takes the modifiers on this object that name no sleep time, the way placing a modifier
    // beside a sleep time registers it. Done once, before the first roll; objects that start
    // switched off have never run Awake, so this cannot wait for it.
    void GatherOwnModifiers();

    void OnDestroy() override;

protected:
    // Logs every gap in the reference lists once per roll, naming this sleep time.
    bool MissingReferences();
    // What the rules say, decided at once; the percentage draw comes first.
    struct Verdict {
        enum class Kind { On, Off, Done } kind = Kind::On;  // Done: nothing left to switch
        std::string_view rule;
        std::string_view detail;    // follows the rule's text (a modifier's kind)
        bool showFirst = false;     // a reverse flag without retry shows it before the rules
        bool clearGapsAfter = false;
    };
    Verdict Judge();
    // Notes which rule decided, into the kept text of the last roll.
    void NoteRoll(bool on, std::string_view rule, std::string_view detail = {});
    // What Active and Inactive do for a plain sleep time, without a routine.
    void ShowNow();
    void HideNow();
    // The roll of a sleep time that only its flag can keep away; false when it has other rules.
    bool PlainRoll(engine::DateTime now, std::size_t index);
    void LogGap(const char* list) const;

    bool modifiersGathered_ = false;
    const char* notedRule_ = nullptr;    // the texts the last roll's rule was made of
    const char* notedDetail_ = nullptr;
    bool gapsReported_ = false;
    mutable CubicleSleepTimeTypes::FlagLookup flagLookup_;
};
