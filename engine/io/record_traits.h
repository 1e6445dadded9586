#pragma once
#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/time/date_time.h"

// What the record readers and writers need to know about a member's type. A record is any
// type with `template <class V> void Fields(V& v)` that names each member once, in order.
namespace engine::record {

struct ProbeVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};

template <class T>
concept Record = requires(T& t, ProbeVisitor& v) { t.Fields(v); };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

// Calls Fields on a const record: the visitors only read, but the one list is written once,
// non-const, for both directions.
template <Record T, class V>
void VisitConst(const T& record, V& v) {
    const_cast<T&>(record).Fields(v);
}

}  // namespace engine::record
