#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

// A button's way to a store page or the web, through the desktop's opener (web addresses only).
class AppStoreLink : public engine::Component {
public:
    std::string playStoreLink, appleStoreLink, browserLink;
    // The attribution-tracked variant of the store link.
    std::string trackedPlayStoreLink;

    static void Describe(engine::TypeBuilder<AppStoreLink>& t);
    // The plain store link without a browser link or for a minor; otherwise the tracked one
    // with the stored advertising identifier.
    static std::string LinkFor(const std::string& plain, const std::string& tracked, const std::string& browser,
                               bool minor, const std::string& adid);
    std::string Link() const;
    void OpenLink();
};

class GoToWebsite : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<GoToWebsite>& t);
    void Go_to_website(std::string url);
};

// Shows one of several promotions by chance: the percentages are cumulative thresholds.
class CrossPromoSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> allCrossPromos;
    std::vector<int> crossPromoPercentage;

    static void Describe(engine::TypeBuilder<CrossPromoSelector>& t);
    void OnEnable() override;
    // The promotion shown for a draw in [0, 100); -1 for none.
    static int Choose(const std::vector<int>& thresholds, int draw);
};
