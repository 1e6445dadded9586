#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "online/cross_promotion.h"

// The maker's games on the interface. Each display takes a game and shows it at once; none
// shows anything while there is no list (no host, no answer, "adsoff", a minor). The list's
// pictures are web addresses the desktop does not fetch: a banner and an icon are drawn in the
// game's own colours with its name and initial instead.

class OrvanCrossGameBanner : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::TextBox> title;
    static void Describe(engine::TypeBuilder<OrvanCrossGameBanner>& t);
    void OnEnable() override;
    void SetGame(const OrvanGame& g);
    void Refresh();
    std::optional<OrvanGame> game;
};

class OrvanCrossGameIcon : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::TextBox> initial;
    static void Describe(engine::TypeBuilder<OrvanCrossGameIcon>& t);
    void SetGame(const OrvanGame& g);
    // The first letter of a name, whole (a name in any script).
    static std::string Initial(const std::string& name);
    std::optional<OrvanGame> game;
};

class OrvanCrossGameName : public engine::Component {
public:
    engine::Ref<engine::TextBox> label;
    static void Describe(engine::TypeBuilder<OrvanCrossGameName>& t);
    void SetGame(const OrvanGame& g);
    std::optional<OrvanGame> game;
};

// Its button opens the game's store page through the desktop's opener.
class OrvanCrossInstallButton : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<OrvanCrossInstallButton>& t);
    void SetGame(const OrvanGame& g);
    void Install();
    std::optional<OrvanGame> game;
};

class OrvanCrossGameEntry : public engine::Component {
public:
    engine::Ref<OrvanCrossGameIcon> storeIcon;
    engine::Ref<OrvanCrossGameName> gameName;
    engine::Ref<OrvanCrossInstallButton> installButton;
    static void Describe(engine::TypeBuilder<OrvanCrossGameEntry>& t);
    void SetGame(const OrvanGame& g);
    std::optional<OrvanGame> game;
};

// Entry i shows game i; entries beyond the list keep what they show (hidden until they have one).
class OrvanCrossList : public engine::Component {
public:
    std::vector<engine::Ref<OrvanCrossGameEntry>> items;
    static void Describe(engine::TypeBuilder<OrvanCrossList>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Show(const std::vector<OrvanGame>& games);

private:
    int connection_ = -1;
};

// Shows its target only while there is a list of games to show (the way to the games page).
class OrvanCrossShowWhenListed : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    static void Describe(engine::TypeBuilder<OrvanCrossShowWhenListed>& t);
    void OnEnable() override { next_ = 0, Update(); }
    void Update() override;

private:
    float next_ = 0;
};

void RegisterCrossPromoDisplays();
