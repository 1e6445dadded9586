/*
 * Turns JSON values into engine fields and connects references between objects. The readers check
 * the shape of a value and throw through Mismatch or Error when it does not fit. References inside
 * event calls are not looked up while reading: ReadEventCalls queues each path with a function
 * that stores the object found. ResolvePendingRefs later works through such a queue, finding each
 * path with FindByRefPath, so it has to run once the objects named exist.
 */
#include "engine/core/field_json.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/resources.h"

namespace engine {

// With a base the path is relative to it, and an empty path or "." means the base itself. Without
// one the scene searches, and having neither gives null.
Object* FindByRefPath(Scene* scene, Object* base, std::string_view path) {
    if (base) {
        if (path.empty() || path == ".") return base;
        Transform* t = base->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    return scene ? scene->FindPath(path) : nullptr;
}

// A reference that fails is logged with its place and skipped, so the others still resolve. The
// list is emptied at the end, failures included, so nothing is tried twice.
void ResolvePendingRefs(std::vector<PendingRef>& pending) {
    for (auto& p : pending) {
        Object* o = FindByRefPath(p.scene, p.base, p.path);
        if (!o) {
            LogError("Missing reference '" + p.path + "' (" + p.where + ")");
            continue;
        }
        bool ok = false;
        try {
            // False means the object was found but lacks what the field wanted, which is reported
            // apart from a missing object.
            ok = p.assign(o);
        } catch (const std::exception& e) {
            LogError(std::string(e.what()) + " (" + p.where + ")");
            continue;
        }
        if (!ok) LogError("Missing component on '" + p.path + "' (" + p.where + ")");
    }
    pending.clear();
}

namespace fieldjson {

const char* KindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a number";
    }
}

// Never returns, which is why ReadBool and ReadColor can end with a call to it and no return
// value.
void Mismatch(const char* expected, const nlohmann::json& j) {
    throw Error(std::string("expected ") + expected + ", found " + KindName(j));
}

// Only an object whose single key is "include", with a text value, counts as an inclusion;
// anything else returns early without loading.
Inclusion::Inclusion(const nlohmann::json& j) {
    if (!j.is_object() || j.size() != 1) return;
    auto it = j.find("include");
    if (it == j.end() || !it->is_string()) return;
    const std::string& path = it->get_ref<const std::string&>();
    // Entered before the load, so it is already in place while LoadJson runs.
    chain_.emplace("Include", path);
    // The cache keeps the document alive for as long as the content root stays the same.
    doc_ = Resources::LoadJson(path).get();
}

double ReadNumber(const nlohmann::json& j) {
    if (!j.is_number()) Mismatch("a number", j);
    return j.get<double>();
}

bool ReadBool(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    // Numbers count as switches too: 0 is false, anything else, such as 0.5, is true.
    if (j.is_number()) return j.get<double>() != 0;
    Mismatch("true/false", j);
}

// Reads two digits from `at` without a length check, so the caller must have checked the size.
// "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
static float HexByte(std::string_view s, std::size_t at) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw Error("not a colour: bad hex digit");
    };
    return static_cast<float>(digit(s[at]) * 16 + digit(s[at + 1])) / 255.0f;
}

Color ReadColor(const nlohmann::json& j) {
    Color c;
    if (j.is_array()) {
        if (j.size() < 3 || j.size() > 4) throw Error("a colour needs three or four numbers");
        // List values are taken as they are, neither divided by 255 nor clamped; only the hex form
        // is scaled.
        c.r = static_cast<float>(ReadNumber(j[0]));
        c.g = static_cast<float>(ReadNumber(j[1]));
        c.b = static_cast<float>(ReadNumber(j[2]));
        c.a = j.size() == 4 ? static_cast<float>(ReadNumber(j[3])) : 1.0f;
        return c;
    }
    if (j.is_string()) {
        std::string_view s = j.get_ref<const std::string&>();
        if (!s.empty() && s[0] == '#') s.remove_prefix(1);
        if (s.size() != 6 && s.size() != 8) throw Error("not a colour: use #RRGGBB or #RRGGBBAA");
        c.r = HexByte(s, 0);
        c.g = HexByte(s, 2);
        c.b = HexByte(s, 4);
        c.a = s.size() == 8 ? HexByte(s, 6) : 1.0f;
        return c;
    }
    if (j.is_object()) {
        // Channels left out keep their default of 1, so {"r": 0} reads as 0, 1, 1, 1.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            float v = static_cast<float>(ReadNumber(it.value()));
            if (k == "r") c.r = v;
            else if (k == "g") c.g = v;
            else if (k == "b") c.b = v;
            else if (k == "a") c.a = v;
            else throw Error("unknown field '" + k + "'");
        }
        return c;
    }
    Mismatch("a colour", j);
}

// The plain text form carries no type, so `type` keeps whatever the caller put in it.
void ReadRefSpec(const nlohmann::json& j, std::string& path, std::string& type) {
    if (j.is_string()) {
        path = j.get<std::string>();
        return;
    }
    if (!j.is_object() || !j.contains("ref")) Mismatch("a reference {\"ref\": path}", j);
    const auto& r = j["ref"];
    if (!r.is_string()) Mismatch("a path text", r);
    path = r.get<std::string>();
    if (auto t = j.find("type"); t != j.end()) {
        if (!t->is_string()) Mismatch("a type name", *t);
        type = t->get<std::string>();
    }
}

void ReadEventCalls(const nlohmann::json& j, std::vector<EventCall>& calls, FieldReadContext* ctx) {
    if (!j.is_array()) Mismatch("a list of calls", j);
    calls.clear();
    // Sized once up front, since the loop keeps a reference to the element it is filling.
    calls.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        if (!e.is_object()) Mismatch("a call {\"target\", \"method\"}", e);
        EventCall& call = calls[i];
        auto m = e.find("method");
        if (m == e.end() || !m->is_string()) throw Error("a call needs a \"method\"");
        call.method = m->get<std::string>();
        if (auto t = e.find("type"); t != e.end()) {
            if (!t->is_string()) Mismatch("a type name", *t);
            call.type = t->get<std::string>();
        }
        if (auto d = e.find("dynamic"); d != e.end()) call.dynamic = ReadBool(*d);
        // The queued functions hold the list's address and an index, not a pointer to the element.
        // The list itself must therefore stay where it is until they run, while the index test
        // covers it having become shorter.
        std::vector<EventCall>* list = &calls;
        if (auto t = e.find("target"); t != e.end() && !t->is_null()) {
            std::string path, ignored;
            ReadRefSpec(*t, path, ignored);
            AddPendingRef<Object>(ctx, std::move(path), [list, i](Object* o) {
                if (i < list->size()) (*list)[i].target = o;
                return true;
            });
        } else if (ctx && ctx->self) {
            // A missing or null target means the object being read; without one the target stays
            // empty and invoking the call does nothing.
            call.target = ctx->self;
        }
        if (auto a = e.find("arg"); a != e.end()) {
            // An object with a "ref" key fills objectArg and leaves arg null; any other value is
            // kept as plain JSON.
            if (a->is_object() && a->contains("ref")) {
                std::string path, ignored;
                ReadRefSpec(*a, path, ignored);
                AddPendingRef<Object>(ctx, std::move(path), [list, i](Object* o) {
                    if (i < list->size()) (*list)[i].objectArg = o;
                    return true;
                });
            } else {
                call.arg = *a;
            }
        }
    }
}

}  // namespace fieldjson
}  // namespace engine
