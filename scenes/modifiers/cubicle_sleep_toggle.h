#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "scenes/sleep_time_modifier.h"

// Room variants: always passes, and switches on exactly one of its objects by weighted chance,
// drawn from the roll's seeded generator so that the variant holds for the whole bucket.
class CubicleSleepToggle : public SleepTimeModifier {
public:
    struct SleepObject {
        engine::Ref<engine::Object> sleepObj;
        int chance = 1;  // relative weight
        int weight = 0;  // running total of the chances up to this entry; derived

        template <class V>
        void Fields(V& v) {
            v("sleepObj", sleepObj);
            v("chance", chance);
            v("weight", weight);
        }
    };

    std::vector<SleepObject> listOfSleeps;

    static void Describe(engine::TypeBuilder<CubicleSleepToggle>& t);
    bool Check(CubicleSleepTime& sleepTime) override;
    std::string MissingReference() const override;

    void RunChecks();
    // The same pick for scene events, leaving the other objects as they are.
    void CheckForChance();
    // The entry the last pick switched on, -1 before any.
    int picked = -1;

private:
    // Switches on the entry drawn; `keptOn`, left on by the caller, goes off unless it is the one.
    void Pick(engine::Object* keptOn);
};
