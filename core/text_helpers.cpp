/*
 * Builds and compares loosened name keys, hands out seeds for shuffles, and holds small tests and
 * helpers for texts and colours. The two key functions apply the same skipping and lower-casing,
 * one into a new string and the other while walking both texts, so a change to either rule has to
 * be made in both. The fixed seed generator is the one piece of state kept between calls.
 */
#include "core/text_helpers.h"

#include <cctype>

std::string DirediDarez::SlugKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '.') continue;
        // Only ASCII letters change case; bytes of other scripts pass through untouched.
        key.push_back(static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch));
    }
    return key;
}

bool DirediDarez::SlugEquals(std::string_view a, std::string_view b) {
    auto skipped = [](char ch) { return ch == ' ' || ch == '\n' || ch == '\r' || ch == '.'; };
    auto lower = [](char ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch); };
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && skipped(a[i])) ++i;
        while (j < b.size() && skipped(b[j])) ++j;
        // Skipped characters have been passed on both sides by now, so "Mr. Fox" and "mrfox"
        // finish together and match, while "fox" and "foxes" stop here with one side left over.
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (lower(a[i]) != lower(b[j])) return false;
        ++i;
        ++j;
    }
}

namespace IEnumerableExtension {

namespace {
std::optional<engine::Random> g_fixedSeeds;
}  // namespace

// With a fixed seed set, each call draws the next number, so a run's shuffles differ from one
// another but repeat in the same order.
std::uint32_t NextShuffleSeed() { return g_fixedSeeds ? g_fixedSeeds->NextU32() : engine::Random::ClockSeed(); }

void SetShuffleSeed(std::optional<std::uint32_t> seed) {
    if (seed) g_fixedSeeds.emplace(*seed);
    else g_fixedSeeds.reset();
}

bool IsEmpty(std::string_view text) {
    return text.empty() || text.front() == ' ' || text.front() == '\n' || text.front() == '\r';
}
bool IsEmpty(const std::optional<std::string>& text) { return !text || IsEmpty(std::string_view(*text)); }

bool StartsWithVowel(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

engine::Color Clear(engine::Color c) { return {c.r, c.g, c.b, 0.0f}; }
engine::Color Full(engine::Color c) { return {c.r, c.g, c.b, 1.0f}; }
engine::Color Percent(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace IEnumerableExtension
