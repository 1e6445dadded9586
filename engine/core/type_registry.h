#pragma once
// Component types describe their fields and named operations once, in a static Describe beside
// the class; scene files, events and animation events reach them by name through this registry.
//
// Registration is an explicit call list, not static initialisers: pilco_engine and pilco_game are
// static libraries, and the linker drops an object file nobody references, together with any
// self-registering global in it. So every type is listed in a registration function that the app
// (and the tests) call at start-up: engine::RegisterEngineTypes() for the engine's own types,
// RegisterGameTypes() for the game's:
//
//     void RegisterGameTypes() {
//         PILCO_REGISTER_COMPONENT(CarrotFarm);   // = TypeRegistry::Get().Register<CarrotFarm>("CarrotFarm")
//         ...
//     }
//
// Registering a type again is harmless.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/error.h"
#include "engine/core/field_json.h"
#include "engine/core/object.h"

namespace engine {

// The argument of a named call: a JSON value (from a scene file, or a text from an animation
// event) and/or an object.
struct MethodArg {
    const nlohmann::json* value = nullptr;
    Object* object = nullptr;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldReadContext*)> read;
    std::function<void(Component&, const Component&)> copy;
    std::function<void(Component&, const CloneMap&)> remap;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::uint8_t steps = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isA;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

namespace detail {
// Identifies a described field for the pending-reference bookkeeping, across inherited lists.
int NextFieldId();
int ArgInt(const MethodArg& a);
double ArgNumber(const MethodArg& a);
bool ArgBool(const MethodArg& a);
std::string ArgString(const MethodArg& a);
Object* ArgObject(const MethodArg& a);

template <class A>
decltype(auto) ConvertArg(const MethodArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgBool(a);
    else if constexpr (std::is_enum_v<D>) return static_cast<D>(ArgInt(a));
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(ArgInt(a));
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(ArgNumber(a));
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgString(a);
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
        return ArgObject(a);
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
        Object* o = ArgObject(a);
        return o ? o->GetComponent<std::remove_pointer_t<D>>() : nullptr;
    } else if constexpr (IsRef<D>::value) {
        using E = typename D::element_type;
        Object* o = ArgObject(a);
        if constexpr (std::is_base_of_v<Object, E>) return D(static_cast<E*>(o));
        else return D(o ? o->GetComponent<E>() : nullptr);
    } else {
        static_assert(sizeof(D) == 0,
                      "a named operation takes no argument or one int, float, bool, text, object or Ref");
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        FieldInfo f;
        f.name = std::move(name);
        const int index = detail::NextFieldId();
        f.read = [member, index](Component& c, const nlohmann::json& j, FieldReadContext* ctx) {
            T& t = static_cast<T&>(c);
            if (ctx) {
                ctx->DropPending(&c, index);
                ctx->owner = &c;
                ctx->field = index;
            }
            ReadField(j, t.*member, ctx);
        };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        f.remap = [member](Component& c, const CloneMap& m) { fieldjson::Remap(static_cast<T&>(c).*member, m); };
        Replace(info_.fields, std::move(f));
        return *this;
    }

    template <class C, class R, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
        return AddMethod<C, A...>(std::move(name), fn);
    }
    template <class C, class R, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...) const) {
        return AddMethod<C, A...>(std::move(name), fn);
    }

    // Takes over everything a base component type describes.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
        TypeInfo base;
        TypeBuilder<Base> b(base);
        Base::Describe(b);
        for (auto& f : base.fields) Replace(info_.fields, std::move(f));
        for (auto& m : base.methods) Replace(info_.methods, std::move(m));
        return *this;
    }

private:
    template <class V>
    static void Replace(std::vector<V>& list, V item) {
        for (auto& e : list)
            if (e.name == item.name) {
                e = std::move(item);
                return;
            }
        list.push_back(std::move(item));
    }

    template <class C, class... A, class Fn>
    TypeBuilder& AddMethod(std::string name, Fn fn) {
        static_assert(std::is_base_of_v<C, T>, "the operation belongs to another class");
        static_assert(sizeof...(A) <= 1, "a named operation takes no argument or one");
        MethodInfo m;
        m.name = std::move(name);
        m.arity = static_cast<int>(sizeof...(A));
        m.call = [fn](Component& c, const MethodArg& a) {
            T& t = static_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                (void)a;
                (t.*fn)();
            } else {
                (t.*fn)(detail::ConvertArg<A...>(a));
            }
        };
        Replace(info_.methods, std::move(m));
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::Describe(b); };

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T>
    const TypeInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        if (auto* existing = Find(std::type_index(typeid(T)))) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->steps = detail::StepsOf<T>();
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info->isA = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (Describable<T>) {
            TypeBuilder<T> b(*info);
            T::Describe(b);
        }
        return Add(std::move(info));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Component& c) const;
    std::vector<const TypeInfo*> Types() const;

    // Creates a component by type name on the object; null (logged) when the type is unknown.
    Component* AddComponent(Object& object, std::string_view typeName) const;
    // Throws engine::Error when the field is unknown or the value does not fit. Without a context
    // references resolve at once within the component's scene.
    void SetField(Component& c, std::string_view field, const nlohmann::json& value,
                  FieldReadContext* ctx = nullptr) const;
    std::vector<std::string> FieldNames(std::string_view typeName) const;
    // Throws engine::Error when the operation is unknown or the argument does not convert.
    void Invoke(Component& c, std::string_view method, const MethodArg& arg = {}) const;
    void Invoke(Component& c, std::string_view method, const nlohmann::json& arg) const;
    // Animation events carry their argument as text.
    void InvokeWithString(Component& c, std::string_view method, std::string_view arg) const;
    // Calls the operation on the first component of the object that has it; false when none has.
    bool SendMessage(Object& o, std::string_view method, const MethodArg& arg = {}) const;

private:
    const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// Engine component types; the app calls it once before loading scenes (tests too).
void RegisterEngineTypes();

}  // namespace engine

#define PILCO_REGISTER_COMPONENT(T) ::engine::TypeRegistry::Get().Register<T>(#T)
