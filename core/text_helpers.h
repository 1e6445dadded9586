#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"

// The name lookups of items, characters and codes all compare through this key.
struct DirediDarez {
    // Lower case, with every space, line break and full stop removed.
    static std::string SlugKey(std::string_view text);
    // SlugKey(a) == SlugKey(b), without making either key.
    static bool SlugEquals(std::string_view a, std::string_view b);
};

namespace IEnumerableExtension {

template <class T>
bool IsSafe(const std::optional<std::vector<T>>& list) {
    return list.has_value() && !list->empty();
}
template <class T>
bool IsSafe(const std::vector<T>* list) {
    return list && !list->empty();
}

// The seed of the next shuffle: a fresh clock seed, unless a repeatable run (the time-lapse with
// --seed, tests) has fixed the sequence with SetShuffleSeed.
std::uint32_t NextShuffleSeed();
void SetShuffleSeed(std::optional<std::uint32_t> seed);

// Fisher-Yates from the end, on a fresh generator seeded from the clock, so it never disturbs
// the shared generator that repeatable rolls rely on.
template <class T>
void Shuffle(std::vector<T>& list) {
    engine::Random rng(NextShuffleSeed());
    for (std::size_t k = list.size(); k >= 2; --k) {
        std::size_t j = static_cast<std::size_t>(rng.Range(0, static_cast<int>(k)));
        std::swap(list[k - 1], list[j]);
    }
}

// An absent or empty text, or one starting with a space or a line break, counts as empty.
bool IsEmpty(const std::optional<std::string>& text);
bool IsEmpty(std::string_view text);
bool StartsWithVowel(std::string_view text);

engine::Color Clear(engine::Color c);
engine::Color Full(engine::Color c);
engine::Color Percent(engine::Color c, float alpha);

// Moves one element; indexes out of range are ignored.
template <class T>
void Move(std::vector<T>& list, int oldIndex, int newIndex) {
    const int n = static_cast<int>(list.size());
    if (oldIndex < 0 || oldIndex >= n || newIndex < 0 || newIndex >= n || oldIndex == newIndex) return;
    T item = std::move(list[oldIndex]);
    list.erase(list.begin() + oldIndex);
    list.insert(list.begin() + newIndex, std::move(item));
}

}  // namespace IEnumerableExtension
