#pragma once
// Reads component fields from scene JSON. Values are plain numbers, texts and lists, records that
// list their members with a Fields template, colours, vectors, references to other objects by
// path ({"ref": "Path/In/Scene", "type": "Comp"}) and configured events. References are resolved
// only after the whole scene (or template instance) is built, so they may point forwards.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/record_traits.h"
#include "engine/io/resources.h"

#include "engine/core/color.h"
#include "engine/core/error.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Scene;

// A reference waiting for its scene to be complete.
struct PendingRef {
    Object* base = nullptr;   // template instance root the path is relative to; null: scene roots
    Scene* scene = nullptr;
    std::string path;
    std::string where;        // for the log line when it cannot be resolved
    const void* owner = nullptr;
    int field = -1;
    // Returns false when the object was found but not the component the field wants.
    std::function<bool(Object*)> assign;
};

struct FieldReadContext {
    Object* self = nullptr;   // the object whose component is being read; events target it by default
    Object* base = nullptr;
    Scene* scene = nullptr;
    std::vector<PendingRef>* pending = nullptr;
    const void* owner = nullptr;
    int field = -1;
    std::string where;

    // A field set twice (template value, then an override) must not keep the first value's
    // references: they may point into storage the second value has replaced.
    void DropPending(const void* o, int f) {
        if (!pending) return;
        std::erase_if(*pending, [&](const PendingRef& p) { return p.owner == o && p.field == f; });
    }
};

// Resolves every pending reference (logging the ones that are missing) and clears the list.
void ResolvePendingRefs(std::vector<PendingRef>& pending);
// Finds the object a reference path names, as ResolvePendingRefs does.
Object* FindByRefPath(Scene* scene, Object* base, std::string_view path);

// Original-to-copy map of an instantiation, so that references inside the copied hierarchy point
// at the copies.
struct CloneMap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
};

namespace fieldjson {

// Scene fields and stored records share one idea of what a record is.
template <class T>
concept HasFields = record::Record<T>;
using record::IsOptional;
using record::IsVector;
// Value types with their own short form in scene files (a sprite is just its picture's path).
template <class T>
concept ReadsItself = requires(T& t, const nlohmann::json& j) { t.ReadJson(j); };
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

const char* KindName(const nlohmann::json& j);
[[noreturn]] void Mismatch(const char* expected, const nlohmann::json& j);
// {"include": "data/file.json"} stands for the content of that file; big tables live there.
// While it lives the file counts as being read, so a file that includes itself (directly or
// through others) is refused with the chain instead of being read for ever.
class Inclusion {
public:
    explicit Inclusion(const nlohmann::json& j);
    const nlohmann::json* get() const { return doc_; }

private:
    const nlohmann::json* doc_ = nullptr;
    std::optional<ResourceChain> chain_;
};
double ReadNumber(const nlohmann::json& j);
bool ReadBool(const nlohmann::json& j);
Color ReadColor(const nlohmann::json& j);
void ReadRefSpec(const nlohmann::json& j, std::string& path, std::string& type);
void ReadEventCalls(const nlohmann::json& j, std::vector<EventCall>& calls, FieldReadContext* ctx);

template <class T> void Read(const nlohmann::json& j, T& out, FieldReadContext* ctx);
template <class T> void Remap(T& v, const CloneMap& m);

struct NameCollector {
    std::vector<std::string_view> names;  // field names are string literals
    template <class N, class M> void operator()(N&& n, M&) { names.emplace_back(n); }
};
struct Remapper {
    const CloneMap& m;
    template <class N, class M> void operator()(N&&, M& member) { Remap(member, m); }
};

template <class T>
void AddPendingRef(FieldReadContext* ctx, std::string path, std::function<bool(Object*)> assign) {
    if (!ctx || !ctx->pending) throw Error("a reference needs a scene to resolve in");
    PendingRef p;
    p.base = ctx->base;
    p.scene = ctx->scene;
    p.path = std::move(path);
    p.where = ctx->where;
    p.owner = ctx->owner;
    p.field = ctx->field;
    p.assign = std::move(assign);
    ctx->pending->push_back(std::move(p));
}

template <class T>
void ReadRef(const nlohmann::json& j, Ref<T>& out, FieldReadContext* ctx) {
    out.reset();
    if (j.is_null()) return;
    std::string path, type;
    ReadRefSpec(j, path, type);
    Ref<T>* target = &out;
    AddPendingRef<T>(ctx, std::move(path), [target, type](Object* o) -> bool {
        if constexpr (std::is_base_of_v<Object, T>) {
            *target = static_cast<T*>(o);
            return true;
        } else {
            T* c = nullptr;
            if (!type.empty()) c = dynamic_cast<T*>(o->GetComponent(type));
            else c = o->GetComponent<T>();
            *target = c;
            return c != nullptr;
        }
    });
}

template <class T>
struct RecordReader {
    const nlohmann::json& j;
    FieldReadContext* ctx;
    std::size_t used = 0;
    template <class N, class M>
    void operator()(N&& name, M& member) {
        auto it = j.find(std::string_view(name));
        if (it == j.end()) return;
        ++used;
        try {
            Read(*it, member, ctx);
        } catch (const Error& e) {
            throw Error(std::string(name) + ": " + e.what());
        }
    }
};

template <class T>
void Read(const nlohmann::json& j, T& out, FieldReadContext* ctx) {
    if (const Inclusion inc(j); inc.get()) {
        Read(*inc.get(), out, ctx);
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(j);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U u{};
        Read(j, u, ctx);
        out = static_cast<T>(u);
    } else if constexpr (std::is_integral_v<T>) {
        double d = ReadNumber(j);
        if (d != std::floor(d)) Mismatch("a whole number", j);
        if (d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            d > static_cast<double>(std::numeric_limits<T>::max()))
            throw Error("number out of range");
        if (j.is_number_unsigned()) out = static_cast<T>(j.get<std::uint64_t>());
        else if (j.is_number_integer()) out = static_cast<T>(j.get<std::int64_t>());
        else out = static_cast<T>(d);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadNumber(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Mismatch("a text", j);
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (j.is_array()) {
            if (j.size() < 2) throw Error("a vector needs two numbers");
            out = {static_cast<float>(ReadNumber(j[0])), static_cast<float>(ReadNumber(j[1]))};
        } else if (j.is_object()) {
            out = {static_cast<float>(ReadNumber(j.value("x", nlohmann::json(0)))),
                   static_cast<float>(ReadNumber(j.value("y", nlohmann::json(0))))};
        } else {
            Mismatch("a vector", j);
        }
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (j.is_array()) {
            if (j.size() < 2) throw Error("a vector needs two or three numbers");
            out = {static_cast<float>(ReadNumber(j[0])), static_cast<float>(ReadNumber(j[1])),
                   j.size() > 2 ? static_cast<float>(ReadNumber(j[2])) : 0.0f};
        } else if (j.is_object()) {
            out = {static_cast<float>(ReadNumber(j.value("x", nlohmann::json(0)))),
                   static_cast<float>(ReadNumber(j.value("y", nlohmann::json(0)))),
                   static_cast<float>(ReadNumber(j.value("z", nlohmann::json(0))))};
        } else {
            Mismatch("a vector", j);
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        out = ReadColor(j);
    } else if constexpr (ReadsItself<T>) {
        out.ReadJson(j);
    } else if constexpr (IsRef<T>::value) {
        ReadRef(j, out, ctx);
    } else if constexpr (IsEvent<T>::value) {
        ReadEventCalls(j, out.calls, ctx);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            out.emplace();
            Read(j, *out, ctx);
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (!j.is_array()) Mismatch("a list", j);
        // Sized once before reading: references into the elements are kept until resolved.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    Read(j[i], b, ctx);
                    out[i] = b;
                } else {
                    Read(j[i], out[i], ctx);
                }
            } catch (const Error& e) {
                throw Error("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) Mismatch("an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) Read(it.value(), out[it.key()], ctx);
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) Mismatch("an object", j);
        RecordReader<T> r{j, ctx};
        out.Fields(r);
        if (r.used != j.size()) {
            // Name the first key the record does not know: a typo in content must be visible.
            NameCollector names;
            out.Fields(names);
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (std::find(names.names.begin(), names.names.end(), it.key()) == names.names.end())
                    throw Error("unknown field '" + it.key() + "'");
            }
        }
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from a scene file");
    }
}

// Points references inside a copied hierarchy at the copies.
template <class T>
void Remap(T& v, const CloneMap& m) {
    if constexpr (IsRef<T>::value) {
        using E = typename T::element_type;
        auto* p = v.get();
        if (!p) return;
        if constexpr (std::is_base_of_v<Object, E>) {
            auto it = m.objects.find(p);
            if (it != m.objects.end()) v = static_cast<E*>(it->second);
        } else {
            auto it = m.components.find(static_cast<const Component*>(p));
            if (it != m.components.end()) v = dynamic_cast<E*>(it->second);
        }
    } else if constexpr (IsEvent<T>::value) {
        for (auto& c : v.calls) {
            Remap(c.target, m);
            Remap(c.objectArg, m);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (v) Remap(*v, m);
    } else if constexpr (IsVector<T>::value) {
        if constexpr (!std::is_same_v<typename T::value_type, bool>)
            for (auto& e : v) Remap(e, m);
    } else if constexpr (IsStringMap<T>::value) {
        for (auto& [k, e] : v) Remap(e, m);
    } else if constexpr (HasFields<T> && !std::is_same_v<T, Color> && !std::is_same_v<T, Vector2> &&
                         !std::is_same_v<T, Vector3>) {
        Remapper r{m};
        v.Fields(r);
    }
}

}  // namespace fieldjson

// Reads a value of any supported field type; throws engine::Error naming what was wrong.
template <class T>
void ReadField(const nlohmann::json& j, T& out, FieldReadContext* ctx = nullptr) {
    fieldjson::Read(j, out, ctx);
}

}  // namespace engine
