#pragma once
// The shops and capsule machines part of `pilco content check`: every shop page's stalls and
// assortment against the catalogue, the doors that open them, the toy list (nine or more toys of
// both rarities for every main place, each with its texts and its drawing), a capsule machine in
// every main place, and a picture of its own for every item a stall can show.
#include <filesystem>
#include <string>
#include <vector>

struct ShopReport {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    int shops = 0, toys = 0;
};

ShopReport CheckShopsAndToys(const std::filesystem::path& root);
