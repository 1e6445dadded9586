#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/json_nesting.h"
#include "engine/io/record_traits.h"

// The JSON form of plain records: keys are the field names in declaration order, no white
// space, enumerations as integers, booleans as true/false. Date-times are left out (records
// carry day-number twins for the ones that must survive). An absent optional list is left
// out, and stays absent when read back. Reading leaves absent keys at their defaults and
// ignores unknown keys, so older and newer records both load; a value of the wrong type
// refuses the whole text, so a damaged copy is never half-read.
namespace engine {

using Json = nlohmann::json;

// One value of a stored text as the fast reader holds it: read-only, and valid while the
// JsonDocument it came from lives. Stored records are read through it; nothing else needs it.
class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Double, String, Array, Object };

    Kind kind() const;
    bool boolean() const;
    std::int64_t int64() const;
    std::uint64_t uint64() const;
    double number() const;  // any of the three number kinds
    std::string_view text() const;
    std::size_t size() const;  // elements of an array, members of an object
    // In order: f(value) for each element of an array, f(key, value) for each member of an object.
    template <class F> void EachElement(F&& f) const {
        Elements([](void* c, const JsonValue& v) { (*static_cast<std::remove_reference_t<F>*>(c))(v); }, &f);
    }
    template <class F> void EachMember(F&& f) const {
        Members([](void* c, std::string_view k, const JsonValue& v) { (*static_cast<std::remove_reference_t<F>*>(c))(k, v); },
                &f);
    }
    // The same value as an nlohmann tree, for the rare field that keeps raw JSON.
    Json ToJson() const;

private:
    friend class JsonDocument;
    void Elements(void (*fn)(void*, const JsonValue&), void* context) const;
    void Members(void (*fn)(void*, std::string_view, const JsonValue&), void* context) const;
    // The reader's own handle of the value; left unset until a document fills it, because
    // reading a record sets aside room for one per member.
    alignas(8) unsigned char raw_[16];
};

// A stored text, parsed. The fast reader (simdjson) takes nearly every text; one it will not
// take for a reason nlohmann's reader does not share (a number too big for 64 bits, a byte
// order mark, a trailing NUL) is parsed by nlohmann instead, so exactly the texts that were
// read before are read now. Nesting deeper than the readers' bound (kMaxJsonNesting) is refused
// by both.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    bool Parse(std::string_view text, std::string* error = nullptr);
    bool fast() const { return fast_; }
    const JsonValue& root() const { return root_; }
    const Json& tree() const { return tree_; }

    struct Reader;

private:
    std::unique_ptr<Reader> reader_;
    JsonValue root_;
    Json tree_;
    bool fast_ = false;
};

namespace json_detail {

void AppendEscaped(std::string& out, std::string_view text);

template <class F>
void AppendFloat(std::string& out, F value) {
    if (!std::isfinite(value)) value = 0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

template <class T>
void WriteValue(std::string& out, const T& value, int indent, int depth);

inline void NewLine(std::string& out, int indent, int depth) {
    if (indent <= 0) return;
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

template <class T>
constexpr bool Skipped(const T& v) {
    if constexpr (std::is_same_v<T, DateTime>) return true;
    else if constexpr (record::IsOptional<T>::value) return !v.has_value();
    else return false;
}

struct ObjectWriter {
    std::string& out;
    int indent;
    int depth;
    bool first = true;

    template <class T>
    void operator()(const char* name, T& member) {
        if constexpr (std::is_same_v<T, DateTime>) return;
        else {
        if (Skipped(member)) return;
        if (!first) out.push_back(',');
        first = false;
        NewLine(out, indent, depth + 1);
        AppendEscaped(out, name);
        out.push_back(':');
        if (indent > 0) out.push_back(' ');
        WriteValue(out, member, indent, depth + 1);
        }
    }
};

template <class T>
void WriteValue(std::string& out, const T& value, int indent, int depth) {
    if constexpr (std::is_same_v<T, bool>) {
        out.append(value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        out.append(std::to_string(static_cast<long long>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        out.append(std::to_string(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendEscaped(out, value);
    } else if constexpr (record::IsOptional<T>::value) {
        if (value) WriteValue(out, *value, indent, depth);
        else out.append("null");
    } else if constexpr (record::IsVector<T>::value || record::IsStdArray<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& e : value) {
            if (!first) out.push_back(',');
            first = false;
            if constexpr (record::Record<std::decay_t<decltype(e)>>) NewLine(out, indent, depth + 1);
            WriteValue(out, e, indent, depth + 1);
        }
        out.push_back(']');
    } else if constexpr (std::is_same_v<T, Json>) {
        out.append(value.dump());
    } else if constexpr (record::Record<T>) {
        out.push_back('{');
        ObjectWriter w{out, indent, depth};
        record::VisitConst(value, w);
        if (!w.first) NewLine(out, indent, depth);
        out.push_back('}');
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form");
    }
}

struct ReadContext {
    std::string error;
    bool Fail(std::string_view field, std::string_view expected) {
        if (error.empty()) error = "field '" + std::string(field) + "': expected " + std::string(expected);
        return false;
    }
};

// The same reading walks either tree: the fast reader's values, or nlohmann's (content files
// parsed once, and the rare stored text only nlohmann reads). Both answer as JsonValue does.
class TreeValue {
public:
    using Kind = JsonValue::Kind;
    TreeValue() = default;
    explicit TreeValue(const Json& j) : j_(&j) {}
    Kind kind() const {
        switch (j_->type()) {
            case Json::value_t::boolean: return Kind::Bool;
            case Json::value_t::number_integer: return Kind::Int;
            case Json::value_t::number_unsigned: return Kind::Uint;
            case Json::value_t::number_float: return Kind::Double;
            case Json::value_t::string: return Kind::String;
            case Json::value_t::array: return Kind::Array;
            case Json::value_t::object: return Kind::Object;
            default: return Kind::Null;
        }
    }
    bool boolean() const { return j_->get<bool>(); }
    std::int64_t int64() const { return j_->get<std::int64_t>(); }
    std::uint64_t uint64() const { return j_->get<std::uint64_t>(); }
    double number() const { return j_->get<double>(); }
    std::string_view text() const { return j_->get_ref<const std::string&>(); }
    std::size_t size() const { return j_->size(); }
    template <class F> void EachElement(F&& f) const {
        for (const auto& e : *j_) f(TreeValue(e));
    }
    template <class F> void EachMember(F&& f) const {
        for (auto it = j_->begin(); it != j_->end(); ++it) f(std::string_view(it.key()), TreeValue(it.value()));
    }
    Json ToJson() const { return *j_; }

private:
    const Json* j_ = nullptr;
};

template <class T, class Node>
bool ReadValue(const Node& j, T& out, ReadContext& ctx, const char* name);

template <class I, class Node>
bool ReadInteger(const Node& j, I& out, ReadContext& ctx, const char* name) {
    using Lim = std::numeric_limits<I>;
    using Kind = JsonValue::Kind;
    const Kind k = j.kind();
    // A whole number that is not negative reads as unsigned, however the tree stores it.
    if (k == Kind::Uint || (k == Kind::Int && j.int64() >= 0)) {
        const std::uint64_t v = k == Kind::Uint ? j.uint64() : static_cast<std::uint64_t>(j.int64());
        if (v > static_cast<std::uint64_t>(Lim::max())) return ctx.Fail(name, "an integer in range");
        out = static_cast<I>(v);
        return true;
    }
    if (k == Kind::Int) {
        const std::int64_t v = j.int64();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<std::int64_t>(Lim::min())) return ctx.Fail(name, "an integer in range");
        } else {
            return ctx.Fail(name, "a non-negative integer");
        }
        out = static_cast<I>(v);
        return true;
    }
    if (k == Kind::Double) {
        const double d = j.number();
        if (std::floor(d) != d || d < static_cast<double>(Lim::min()) || d > static_cast<double>(Lim::max()))
            return ctx.Fail(name, "an integer");
        out = static_cast<I>(d);
        return true;
    }
    return ctx.Fail(name, "an integer");
}

// The member names of a record type in declared order, with a lookup from name to place; made
// once per type.
struct FieldNames {
    std::vector<std::string_view> names;
    std::unordered_map<std::string_view, int> index;
};
struct NameList {
    std::vector<std::string_view>& names;
    template <class M> void operator()(const char* name, M&) { names.emplace_back(name); }
};
template <class T>
const FieldNames& NamesOf() {
    static const FieldNames f = [] {
        FieldNames out;
        T probe{};
        NameList list{out.names};
        probe.Fields(list);
        for (std::size_t i = 0; i < out.names.size(); ++i) out.index.emplace(out.names[i], static_cast<int>(i));
        return out;
    }();
    return f;
}

// Reads the members of one object in declared order from the values found for them; a key
// given twice counts with its last value, unknown keys are ignored.
template <class Node>
struct ObjectReader {
    const Node* const* found;
    ReadContext& ctx;
    int at = 0;
    bool ok = true;

    template <class T>
    void operator()(const char* name, T& member) {
        const int i = at++;
        if (!ok) return;
        if constexpr (std::is_same_v<T, DateTime>) {
            return;
        } else {
            if (!found[i]) return;
            ok = ReadValue(*found[i], member, ctx, name);
        }
    }
};

template <class T, class Node>
bool ReadRecord(const Node& j, T& out, ReadContext& ctx) {
    const FieldNames& fields = NamesOf<T>();
    const std::size_t n = fields.names.size();
    // The members as they come; most records are written in declared order, so the next name
    // is tried before the lookup.
    constexpr std::size_t kOnStack = 48;
    Node values[kOnStack];
    const Node* found[kOnStack];
    std::vector<Node> valuesHeap;
    std::vector<const Node*> foundHeap;
    Node* v = values;
    const Node** f = found;
    if (n > kOnStack) {
        valuesHeap.resize(n);
        foundHeap.assign(n, nullptr);
        v = valuesHeap.data();
        f = foundHeap.data();
    } else {
        std::fill_n(found, n, nullptr);
    }
    std::size_t next = 0;
    j.EachMember([&](std::string_view key, const Node& value) {
        std::size_t i;
        if (next < n && fields.names[next] == key) {
            i = next;
        } else {
            auto it = fields.index.find(key);
            if (it == fields.index.end()) return;
            i = static_cast<std::size_t>(it->second);
        }
        v[i] = value;
        f[i] = &v[i];
        next = i + 1;
    });
    ObjectReader<Node> r{f, ctx};
    out.Fields(r);
    return r.ok;
}

template <class T, class Node>
bool ReadValue(const Node& j, T& out, ReadContext& ctx, const char* name) {
    using Kind = JsonValue::Kind;
    const Kind k = j.kind();
    if constexpr (std::is_same_v<T, bool>) {
        if (k != Kind::Bool) return ctx.Fail(name, "true or false");
        out = j.boolean();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw, ctx, name)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out, ctx, name);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (k != Kind::Int && k != Kind::Uint && k != Kind::Double) return ctx.Fail(name, "a number");
        out = static_cast<T>(j.number());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (k == Kind::Null) { out.clear(); return true; }
        if (k != Kind::String) return ctx.Fail(name, "a string");
        out.assign(j.text());
        return true;
    } else if constexpr (record::IsOptional<T>::value) {
        if (k == Kind::Null) { out.reset(); return true; }
        typename T::value_type v{};
        if (!ReadValue(j, v, ctx, name)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (record::IsVector<T>::value) {
        if (k == Kind::Null) { out.clear(); return true; }
        if (k != Kind::Array) return ctx.Fail(name, "a list");
        out.clear();
        out.resize(j.size());
        std::size_t i = 0;
        bool ok = true;
        j.EachElement([&](const Node& e) {
            if (!ok) return;
            // std::vector<bool> hands out proxies, not references: read into an element first.
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                bool b = false;
                ok = ReadValue(e, b, ctx, name);
                if (ok) out[i] = b;
            } else {
                ok = ReadValue(e, out[i], ctx, name);
            }
            ++i;
        });
        return ok;
    } else if constexpr (record::IsStdArray<T>::value) {
        if (k != Kind::Array || j.size() > out.size()) return ctx.Fail(name, "a short list");
        std::size_t i = 0;
        bool ok = true;
        j.EachElement([&](const Node& e) {
            if (ok) ok = ReadValue(e, out[i++], ctx, name);
        });
        return ok;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j.ToJson();
        return true;
    } else if constexpr (record::Record<T>) {
        if (k != Kind::Object) return ctx.Fail(name, "an object");
        return ReadRecord(j, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form");
    }
}

}  // namespace json_detail

template <class T>
std::string ToJson(const T& value) {
    std::string out;
    out.reserve(256);
    json_detail::WriteValue(out, value, 0, 0);
    return out;
}

template <class T>
std::string ToJsonPretty(const T& value, int indent = 2) {
    std::string out;
    json_detail::WriteValue(out, value, indent, 0);
    return out;
}

// Reads a parsed value into a record (content files are parsed once and read from the tree).
template <class T>
bool FromJsonValue(const Json& j, T& out, std::string* error = nullptr) {
    json_detail::ReadContext ctx;
    if (!json_detail::ReadValue(json_detail::TreeValue(j), out, ctx, "(root)")) {
        if (error) *error = ctx.error;
        return false;
    }
    return true;
}

// Parses text into `out`. On failure `out` is left untouched and `error` says why.
template <class T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
    JsonDocument doc;
    if (!doc.Parse(text, error)) return false;
    T tmp{};
    json_detail::ReadContext ctx;
    const bool ok = doc.fast() ? json_detail::ReadValue(doc.root(), tmp, ctx, "(root)")
                               : json_detail::ReadValue(json_detail::TreeValue(doc.tree()), tmp, ctx, "(root)");
    if (!ok) {
        if (error) *error = ctx.error;
        return false;
    }
    out = std::move(tmp);
    return true;
}

}  // namespace engine
