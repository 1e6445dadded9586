#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

template <class T>
bool ReadValue(const Json& j, T& out, ReadContext& ctx, const char* name);

template <class I>
bool ReadInteger(const Json& j, I& out, ReadContext& ctx, const char* name) {
    using Lim = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Lim::max())) return ctx.Fail(name, "an integer in range");
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<std::int64_t>(Lim::min()) || v > static_cast<std::int64_t>(Lim::max()))
                return ctx.Fail(name, "an integer in range");
        } else if (v < 0) {
            return ctx.Fail(name, "a non-negative integer");
        }
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::floor(d) != d || d < static_cast<double>(Lim::min()) || d > static_cast<double>(Lim::max()))
            return ctx.Fail(name, "an integer");
        out = static_cast<I>(d);
        return true;
    }
    return ctx.Fail(name, "an integer");
}

struct ObjectReader {
    const Json& obj;
    ReadContext& ctx;
    bool ok = true;

    template <class T>
    void operator()(const char* name, T& member) {
        if (!ok) return;
        if constexpr (std::is_same_v<T, DateTime>) {
            return;
        } else {
            auto it = obj.find(name);
            if (it == obj.end()) return;
            ok = ReadValue(*it, member, ctx, name);
        }
    }
};

template <class T>
bool ReadValue(const Json& j, T& out, ReadContext& ctx, const char* name) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Fail(name, "true or false");
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw, ctx, name)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out, ctx, name);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return ctx.Fail(name, "a number");
        out = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) { out.clear(); return true; }
        if (!j.is_string()) return ctx.Fail(name, "a string");
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (record::IsOptional<T>::value) {
        if (j.is_null()) { out.reset(); return true; }
        typename T::value_type v{};
        if (!ReadValue(j, v, ctx, name)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (record::IsVector<T>::value) {
        if (j.is_null()) { out.clear(); return true; }
        if (!j.is_array()) return ctx.Fail(name, "a list");
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // std::vector<bool> hands out proxies, not references: read into an element first.
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                bool b = false;
                if (!ReadValue(j[i], b, ctx, name)) return false;
                out[i] = b;
            } else if (!ReadValue(j[i], out[i], ctx, name)) {
                return false;
            }
        }
        return true;
    } else if constexpr (record::IsStdArray<T>::value) {
        if (!j.is_array() || j.size() > out.size()) return ctx.Fail(name, "a short list");
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!ReadValue(j[i], out[i], ctx, name)) return false;
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
        return true;
    } else if constexpr (record::Record<T>) {
        if (!j.is_object()) return ctx.Fail(name, "an object");
        ObjectReader r{j, ctx};
        out.Fields(r);
        return r.ok;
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
    if (!json_detail::ReadValue(j, out, ctx, "(root)")) {
        if (error) *error = ctx.error;
        return false;
    }
    return true;
}

// Parses text into `out`. On failure `out` is left untouched and `error` says why.
template <class T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
    if (!JsonNestingWithin(text)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
        return false;
    }
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    T tmp{};
    if (!FromJsonValue(j, tmp, error)) return false;
    out = std::move(tmp);
    return true;
}

}  // namespace engine
