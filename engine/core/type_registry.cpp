/*
 * Keeps the table of component types and lets data and strings drive components: create one by
 * type name, set a field from JSON, call a method by name. Each lookup goes from a name or a C++
 * type to a TypeInfo, then to its FieldInfo or MethodInfo, whose stored function does the work on
 * the component. The Arg helpers turn a loosely typed MethodArg into a number, bool, string or
 * object. Types have to be registered before data names them; an unknown component type is logged,
 * while an unknown field or method throws Error.
 */
#include "engine/core/type_registry.h"

#include <atomic>
#include <charconv>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_reveal.h"
#include "engine/physics/physics2d.h"

namespace engine {

// Linear search, first match wins. The pointer refers into the fields list itself, so it goes
// stale if that list grows.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

namespace detail {

// Ids count up from 0 in call order, so they change when registration order does and don't suit
// saved data.
int NextFieldId() {
    static int next = 0;
    return next++;
}

static std::string Shown(const MethodArg& a) { return a.value ? a.value->dump() : std::string("nothing"); }

// A missing or null argument counts as 0 and a bool as 0 or 1.
double ArgNumber(const MethodArg& a) {
    if (!a.value || a.value->is_null()) return 0;
    const auto& v = *a.value;
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The whole string has to be used up: "2.5" gives 2.5, while "2.5px" stops at 'p' and
        // throws, as does an empty string.
        if (!s.empty() && end && *end == '\0') return d;
    }
    throw Error("Argument " + Shown(a) + " is not a number");
}

// Strings are stricter than numbers here: the number 3.7 is truncated to 3, but the string "3.7"
// throws because parsing stops at the dot. A string too large for int, such as "3000000000", also
// throws.
int ArgInt(const MethodArg& a) {
    if (a.value && a.value->is_string()) {
        const std::string& s = a.value->get_ref<const std::string&>();
        int out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && p == s.data() + s.size()) return out;
        throw Error("Argument " + Shown(a) + " is not a whole number");
    }
    double d = ArgNumber(a);
    // Checked before the cast, since converting a double outside int's range is undefined
    // behaviour.
    if (d < -2147483648.0 || d > 2147483647.0) throw Error("Argument " + Shown(a) + " is out of range");
    return static_cast<int>(d);
}

// Missing, null and the empty string are false, and any nonzero number is true. Other strings,
// "yes" or "2" for example, throw.
bool ArgBool(const MethodArg& a) {
    if (!a.value || a.value->is_null()) return false;
    const auto& v = *a.value;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "true" || s == "True" || s == "1") return true;
        if (s == "false" || s == "False" || s == "0" || s.empty()) return false;
    }
    throw Error("Argument " + Shown(a) + " is not true or false");
}

std::string ArgString(const MethodArg& a) {
    if (!a.value || a.value->is_null()) return {};
    // Taken directly because dump() would wrap the text in quotes; other values use their JSON
    // text, so 5 becomes "5".
    if (a.value->is_string()) return a.value->get<std::string>();
    return a.value->dump();
}

// A directly supplied object wins; otherwise a string is looked up in the current world. Without a
// world or a string the result is null, not an error.
Object* ArgObject(const MethodArg& a) {
    if (a.object) return a.object;
    if (a.value && a.value->is_string()) {
        if (World* w = World::current()) return w->Find(a.value->get_ref<const std::string&>());
    }
    return nullptr;
}

}  // namespace detail

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// The registry owns each TypeInfo through a unique_ptr, so the raw pointers in both maps stay
// valid as types_ grows. For a repeated name, emplace keeps the first entry: lookups by name still
// give the earlier type, though the new one is also stored and listed by Types().
const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) LogWarning("Component type name '" + info->name + "' registered twice");
    const TypeInfo* raw = info.get();
    byName_.emplace(raw->name, raw);
    byType_.emplace(raw->type, raw);
    types_.push_back(std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Prefers the info the component already carries, and falls back to its exact C++ type; a
// registered base class is not considered.
const TypeInfo* TypeRegistry::Of(const Component& c) const {
    if (c.typeInfo()) return c.typeInfo();
    return Find(std::type_index(typeid(c)));
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

Component* TypeRegistry::AddComponent(Object& object, std::string_view typeName) const {
    const TypeInfo* t = Find(typeName);
    if (!t) {
        LogError("Unknown component type '" + std::string(typeName) + "' (on '" + object.path() + "')");
        return nullptr;
    }
    return object.AttachComponent(t->create(), t->steps);
}

// With a ctx, references found while reading are left for the caller to resolve, as when a scene
// is still being built. Without one, a local context is made from the component's own object and
// scene, and references are resolved before returning.
void TypeRegistry::SetField(Component& c, std::string_view field, const nlohmann::json& value,
                            FieldReadContext* ctx) const {
    const TypeInfo* t = Of(c);
    if (!t) throw Error("Component type is not registered");
    const FieldInfo* f = t->FindField(field);
    if (!f) throw Error(t->name + " has no field '" + std::string(field) + "'");
    FieldReadContext local;
    // Declared outside the block because local.pending points to it during the read and it is
    // resolved afterwards.
    std::vector<PendingRef> pending;
    if (!ctx) {
        local.self = c.gameObject();
        local.scene = c.gameObject() ? c.gameObject()->scene() : nullptr;
        local.pending = &pending;
        local.where = t->name + " on '" + (c.gameObject() ? c.gameObject()->path() : std::string()) + "'";
    }
    try {
        f->read(c, value, ctx ? ctx : &local);
    } catch (const Error& e) {
        // Rethrown with the type and field in front, so the message tells which value in the data
        // failed.
        throw Error(t->name + "." + f->name + ": " + e.what());
    }
    if (!ctx) ResolvePendingRefs(pending);
}

std::vector<std::string> TypeRegistry::FieldNames(std::string_view typeName) const {
    std::vector<std::string> out;
    if (const TypeInfo* t = Find(typeName))
        for (auto& f : t->fields) out.push_back(f.name);
    return out;
}

void TypeRegistry::Invoke(Component& c, std::string_view method, const MethodArg& arg) const {
    const TypeInfo* t = Of(c);
    if (!t) throw Error("Component type is not registered");
    const MethodInfo* m = t->FindMethod(method);
    if (!m) throw Error(t->name + " has no operation '" + std::string(method) + "'");
    m->call(c, arg);
}

// The MethodArg only points at the caller's JSON, so a method must not keep that pointer after the
// call.
void TypeRegistry::Invoke(Component& c, std::string_view method, const nlohmann::json& arg) const {
    MethodArg a;
    a.value = &arg;
    Invoke(c, method, a);
}

// The text is wrapped as a JSON string, not parsed: "5" arrives as a string, and ArgInt or
// ArgNumber converts it if the method wants a number.
void TypeRegistry::InvokeWithString(Component& c, std::string_view method, std::string_view arg) const {
    const nlohmann::json value = std::string(arg);
    Invoke(c, method, value);
}

// Only the first component that has the method receives the call, in component order; unregistered
// components are skipped. False means none had it, while an error thrown by the method passes
// through.
bool TypeRegistry::SendMessage(Object& o, std::string_view method, const MethodArg& arg) const {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        const TypeInfo* t = Of(*c);
        if (!t) continue;
        if (const MethodInfo* m = t->FindMethod(method)) {
            m->call(*c, arg);
            return true;
        }
    }
    return false;
}

// These strings are the names AddComponent looks up, so renaming one breaks content that uses it
// as a "type".
void RegisterEngineTypes() {
    auto& r = TypeRegistry::Get();
    r.Register<Camera>("Camera");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<LineRenderer>("LineRenderer");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<TextBox>("TextBox");
    r.Register<TextReveal>("TextReveal");
    r.Register<Button>("Button");
    r.Register<ButtonX>("ButtonX");
    r.Register<PointerEvents>("PointerEvents");
    r.Register<RectMask>("RectMask");
    r.Register<Slider>("Slider");
    r.Register<Toggle>("Toggle");
    r.Register<ScrollView>("ScrollView");
    r.Register<InputField>("InputField");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<Animator>("Animator");
    r.Register<AudioSource>("AudioSource");
    RegisterPhysicsTypes();
}

}  // namespace engine
