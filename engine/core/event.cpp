/*
 * Carries out one configured event call: a live target is looked up, the argument is chosen, and
 * the operation goes to the named component type or, without one, to the object. Whatever is
 * thrown on the way is logged here, so the caller's loop reaches its next call.
 */
#include "engine/core/event.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine::detail {

void InvokeEventCall(const EventCall& call, const nlohmann::json* dynamicArg) noexcept {
    try {
        Object* target = call.target.get();
        // A target destroyed since the scene was built is simply gone.
        if (!target) return;
        MethodArg arg;
        arg.value = dynamicArg ? dynamicArg : &call.arg;
        arg.object = call.objectArg.get();
        const TypeRegistry& reg = TypeRegistry::Get();
        if (!call.type.empty()) {
            Component* c = target->GetComponent(call.type);
            if (!c) throw Error("No " + call.type + " on '" + target->path() + "' for '" + call.method + "'");
            reg.Invoke(*c, call.method, arg);
            return;
        }
        // Tested only when no type is given, and before SendMessage, because it acts on the object
        // itself.
        if (call.method == "SetActive") {
            target->SetActive(ArgBool(arg));
            return;
        }
        if (!reg.SendMessage(*target, call.method, arg))
            throw Error("No operation '" + call.method + "' on '" + target->path() + "'");
    } catch (...) {
        LogCurrentException();
    }
}

}  // namespace engine::detail
