#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

class CubicleSleepTime;

// A rule a sleep time consults during its roll: the first modifier that says no switches the
// object off. Gates and groups can be shared by several sleep times.
class SleepTimeModifier : public engine::Component {
public:
    // The sleep time it was registered with.
    engine::Ref<CubicleSleepTime> sleepTime;

    static void Describe(engine::TypeBuilder<SleepTimeModifier>& t);

    virtual bool Check(CubicleSleepTime& sleepTime) { return true; }
    // The first reference this rule needs and does not have, or empty.
    virtual std::string MissingReference() const { return {}; }
    // The registered type name, as the scene inspector and the log show it.
    const std::string& KindName() const;

    // Joins the sleep time on the same object, at the end of its list.
    void Register();
    // Leaves its sleep time's list, keeping the other entries in order.
    void Unregister();
    void OnDestroy() override { Unregister(); }
    // A modifier on an object that never woke gets no OnDestroy; it must still leave the list.
    ~SleepTimeModifier() override { Unregister(); }
};
