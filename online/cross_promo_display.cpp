/*
 * Puts downloaded games on the interface, each display keeping its own copy of the game it was
 * given. OrvanCrossList takes a list from SuccessGamesEvent or, when enabled, from
 * CrossPromotionState, and gives each entry one game, which the entry passes to its icon, name and
 * install button. The banner is served by OrvanCrossActions instead and asks it for a game when it
 * is enabled without one. OrvanCrossShowWhenListed polls for a list and shows or hides its target
 * to match.
 */
#include "online/cross_promo_display.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/platform/url_opener.h"

namespace {
void Reveal(engine::Component& c) {
    if (!c.gameObject()->activeSelf()) c.gameObject()->SetActive(true);
}
}  // namespace

void OrvanCrossGameBanner::Describe(engine::TypeBuilder<OrvanCrossGameBanner>& t) {
    t.Field("image", &OrvanCrossGameBanner::image).Field("title", &OrvanCrossGameBanner::title);
}

void OrvanCrossGameBanner::OnEnable() {
    // With a usable list at hand this can set the banner's game before the call returns; otherwise
    // it starts a download and the game comes later through SetGame. The Refresh below does
    // nothing while there is still no game.
    if (!game && OrvanCrossActions::instance) OrvanCrossActions::instance->Refresh();
    Refresh();
}

void OrvanCrossGameBanner::SetGame(const OrvanGame& g) {
    game = g;
    Refresh();
}

void OrvanCrossGameBanner::Refresh() {
    if (!game) return;
    if (image) image->color = game->ColorBG();
    if (title) {
        title->text = game->name;
        title->color = game->ColorFG();
    }
}

void OrvanCrossGameIcon::Describe(engine::TypeBuilder<OrvanCrossGameIcon>& t) {
    t.Field("image", &OrvanCrossGameIcon::image).Field("initial", &OrvanCrossGameIcon::initial);
}

std::string OrvanCrossGameIcon::Initial(const std::string& name) {
    if (name.empty()) return {};
    const auto lead = static_cast<unsigned char>(name[0]);
    // The first byte of a UTF-8 character tells its length: 0xC3 opens one of two bytes, 0xE6 one
    // of three. Taking a single byte of those would leave broken text. A stray continuation byte
    // counts as one.
    const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A name that ends in the middle of a character gives the bytes it has.
    return name.substr(0, std::min(n, name.size()));
}

void OrvanCrossGameIcon::SetGame(const OrvanGame& g) {
    game = g;
    if (image) image->color = g.ColorBG();
    if (initial) {
        initial->text = Initial(g.name);
        initial->color = g.ColorFG();
    }
}

void OrvanCrossGameName::Describe(engine::TypeBuilder<OrvanCrossGameName>& t) {
    t.Field("label", &OrvanCrossGameName::label);
}

void OrvanCrossGameName::SetGame(const OrvanGame& g) {
    game = g;
    if (label) label->text = g.name;
}

void OrvanCrossInstallButton::Describe(engine::TypeBuilder<OrvanCrossInstallButton>& t) {
    t.Method("Install", &OrvanCrossInstallButton::Install);
}

void OrvanCrossInstallButton::SetGame(const OrvanGame& g) { game = g; }

void OrvanCrossInstallButton::Install() {
    if (!game) return;
    // The list was read only with an http(s) store link on every game; the opener checks again.
    if (!engine::OpenUrl(game->androidLink)) engine::LogWarning("The store page could not be opened: " + game->androidLink);
}

void OrvanCrossGameEntry::Describe(engine::TypeBuilder<OrvanCrossGameEntry>& t) {
    t.Field("storeIcon", &OrvanCrossGameEntry::storeIcon)
        .Field("gameName", &OrvanCrossGameEntry::gameName)
        .Field("installButton", &OrvanCrossGameEntry::installButton);
}

void OrvanCrossGameEntry::SetGame(const OrvanGame& g) {
    game = g;
    if (storeIcon) storeIcon->SetGame(g);
    if (gameName) gameName->SetGame(g);
    if (installButton) installButton->SetGame(g);
    // Shown last, when the parts already hold the new game.
    Reveal(*this);
}

void OrvanCrossList::Describe(engine::TypeBuilder<OrvanCrossList>& t) { t.Field("items", &OrvanCrossList::items); }

void OrvanCrossList::Awake() {
    // The handler tests a Ref before each call instead of using a bare pointer. It stays connected
    // from Awake to OnDestroy, so a list that arrives while this component is disabled still
    // reaches the entries.
    engine::Ref<OrvanCrossList> self(this);
    connection_ = CrossPromotionState::SuccessGamesEvent.Connect([self](const std::vector<OrvanGame>& games) {
        if (self) self->Show(games);
    });
}

void OrvanCrossList::OnDestroy() {
    // A negative number means not connected, so destroying a list that never connected disconnects
    // nothing.
    if (connection_ >= 0) CrossPromotionState::SuccessGamesEvent.Disconnect(connection_);
    connection_ = -1;
}

void OrvanCrossList::OnEnable() {
    // A list read back from the preferences raises no event, so it has to be fetched here.
    if (auto games = CrossPromotionState::games()) Show(*games);
}

void OrvanCrossList::Show(const std::vector<OrvanGame>& games) {
    // Stops at the shorter of the two: three entries and five games show the first three games. An
    // empty slot skips its game and does not shift the others.
    for (std::size_t i = 0; i < items.size() && i < games.size(); ++i)
        if (items[i]) items[i]->SetGame(games[i]);
}

void OrvanCrossShowWhenListed::Describe(engine::TypeBuilder<OrvanCrossShowWhenListed>& t) {
    t.Field("target", &OrvanCrossShowWhenListed::target);
}

void OrvanCrossShowWhenListed::Update() {
    // The list's age is read once a second, not every frame.
    next_ -= engine::Time::Get().unscaledDeltaTime;
    // OnEnable sets the wait to zero, so the first check comes at once. The wait runs on unscaled
    // time and does not depend on the game's time scale.
    if (next_ > 0 || !target) return;
    next_ = 1;
    // The answer also turns empty when the list grows too old or the switches change, so the
    // target goes within about a second of that.
    const bool listed = CrossPromotionState::games().has_value();
    if (target->activeSelf() != listed) target->SetActive(listed);
}

// A display class added to the header needs its own line here.
void RegisterCrossPromoDisplays() {
    PILCO_REGISTER_COMPONENT(OrvanCrossGameBanner);
    PILCO_REGISTER_COMPONENT(OrvanCrossGameIcon);
    PILCO_REGISTER_COMPONENT(OrvanCrossGameName);
    PILCO_REGISTER_COMPONENT(OrvanCrossInstallButton);
    PILCO_REGISTER_COMPONENT(OrvanCrossGameEntry);
    PILCO_REGISTER_COMPONENT(OrvanCrossList);
    PILCO_REGISTER_COMPONENT(OrvanCrossShowWhenListed);
}
