/*
 * Pays carrots for watched videos and for a seasonal envelope. The video givers pass a callback to
 * the advertisement service and pay through Spawn when it answers true. The daily button keeps its
 * count and its day in the preferences; reading the count also rolls the day over, and the
 * countdown relies on that. The envelope is a pair: the gift in the world opens the page, and the
 * page reports back once the carrots are out.
 */
#include "ads/ad_bonuses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "ads/ad_manager.h"
#include "ads/house_video.h"
#include "ads/offerwall.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "online/privacy.h"
#include "scenes/cubicle_sleep_time.h"
#include "ui/ui_controller.h"

namespace {

// Where carrots from a page land: just in front of the camera, in the middle of the screen.
engine::Vector3 InFrontOfCamera() {
    if (auto* cam = engine::Camera::main()) {
        auto p = cam->gameObject()->transform().position();
        return {p.x, p.y, p.z + 1};
    }
    return {};
}

void Spawn(int count, engine::Vector3 at) {
    if (GameManager::instance) GameManager::instance->SpawnCarrots(count, at, false);
}

bool VideoOnScreen() { return AdManager::instance && AdManager::instance->AdIsRunning(); }

}  // namespace

void ClickAdCharacters::Describe(engine::TypeBuilder<ClickAdCharacters>& t) {
    t.Field("carrotAmount", &ClickAdCharacters::carrotAmount)
        .Method("InitiateAdCharacter", &ClickAdCharacters::InitiateAdCharacter);
}

void ClickAdCharacters::OnEnable() { StartRoutine(Visibility()); }

// Asks again after 1 second while no video is ready and after 5 once one is, so the character
// turns up quickly but may linger for some seconds after videos run out. With no child to show,
// the routine ends and the collider keeps its state.
engine::Routine ClickAdCharacters::Visibility() {
    auto& t = transform();
    if (t.childCount() == 0) co_return;
    engine::Ref<engine::Object> picture(t.GetChild(0)->gameObject());
    auto* box = GetComponent<engine::BoxCollider2D>();
    engine::Ref<engine::BoxCollider2D> collider(box);
    for (;;) {
        const bool ready = Services().ads().VideoReady();
        if (collider) collider->SetEnabled(ready);
        if (picture && picture->activeSelf() != ready) picture->SetActive(ready);
        co_await engine::Seconds(ready ? 5.0f : 1.0f);
    }
}

void ClickAdCharacters::InitiateAdCharacter() {
    std::string scene;
    if (auto* w = world())
        if (auto* active = w->scenes().GetActiveScene()) scene = active->name();
    // The answer usually comes frames later, when this character may be gone; the Ref lets the
    // callback notice and pay nothing.
    engine::Ref<ClickAdCharacters> self(this);
    Services().ads().StartRewardedVideo(scene + "_" + gameObject()->name, [self](bool watched) {
        if (!self) return;
        if (watched && self->carrotAmount > 0) Spawn(self->carrotAmount, self->transform().position());
        // One video a character: without a sleep time to puff it away, it just goes.
        if (auto* sleep = self->GetComponent<CubicleSleepTime>()) sleep->Poof();
        else self->gameObject()->SetActive(false);
    });
}

void AdBaloonMovement::Describe(engine::TypeBuilder<AdBaloonMovement>& t) {
    t.Field("speed", &AdBaloonMovement::speed)
        .Field("startingPosition", &AdBaloonMovement::startingPosition)
        .Field("endingPosition", &AdBaloonMovement::endingPosition);
}

void AdBaloonMovement::OnEnable() {
    // Two trips at once would both advance fraction_ and double the pace.
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(Move());
}

engine::Routine AdBaloonMovement::Move() {
    fraction_ = engine::Random::Shared().Range(0.0f, 0.35f);
    const engine::Vector3 a = startingPosition, b = endingPosition;
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A tick of 0.05 s covers speed * 0.05 units, taken as a share of the path. With speed 0.05
    // and a path of 10 the step is 0.00025, so a full path takes 4000 ticks, or 200 seconds. Equal
    // end points would divide by zero; a step of 1 ends that trip within a tick or two.
    const float step = distance > 0 ? speed / distance * 0.05f : 1.0f;
    while (fraction_ <= 1) {
        transform().SetPosition({a.x + dx * fraction_, a.y + dy * fraction_, a.z + dz * fraction_});
        if (!VideoOnScreen()) fraction_ += step;
        co_await engine::Seconds(0.05f);
    }
    running_ = 0;
    gameObject()->SetActive(false);
}

void CashShopMultipleAds::Describe(engine::TypeBuilder<CashShopMultipleAds>& t) {
    t.Field("remainingAds", &CashShopMultipleAds::remainingAds)
        .Field("totalAds", &CashShopMultipleAds::totalAds)
        .Method("InitiateAd", &CashShopMultipleAds::InitiateAd)
        .Method("Checkup", &CashShopMultipleAds::Checkup);
}

void CashShopMultipleAds::Awake() {
    if (!adBtn) adBtn = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void CashShopMultipleAds::OnEnable() { Checkup(); }

void CashShopMultipleAds::OnDisable() {
    // With no old id left, the next Checkup starts a fresh countdown. The popup lock is released
    // here too, because Video may be cut off by the closing page before its own release.
    countdown_ = 0;
    if (UIController::instance) UIController::instance->dontClosePopups = false;
}

// Reading has a side effect: on a different day of the year it stores a count of 0 and the new day
// before it returns.
int CashShopMultipleAds::totalAdsWatched() {
    const int today = GameManager::CurrentTime().DayOfYear();
    if (engine::PlayerPrefs::GetInt("LastDayOfTheYear", 0) != today) {
        engine::PlayerPrefs::SetInt("totalAdsWatched", 0);
        engine::PlayerPrefs::SetInt("LastDayOfTheYear", today);
    }
    return engine::PlayerPrefs::GetInt("totalAdsWatched", 0);
}

void CashShopMultipleAds::SetTotalAdsWatched(int value) { engine::PlayerPrefs::SetInt("totalAdsWatched", value); }

void CashShopMultipleAds::SetText(const std::string& text) {
    if (remainingAds) remainingAds->text = text;
}

// With 2 watched of 5 the text is "3 / 5". At the limit the countdown takes over the text, and a
// running one is stopped first so that two never write it in turn.
void CashShopMultipleAds::Checkup() {
    const int watched = totalAdsWatched();
    if (watched >= totalAds) {
        if (countdown_) StopRoutine(countdown_);
        countdown_ = StartRoutine(Countdown());
        return;
    }
    SetText(std::to_string(totalAds - watched) + " / " + std::to_string(totalAds));
    if (adBtn) adBtn->interactable = Services().ads().VideoReady();
}

void CashShopMultipleAds::InitiateAd() {
    // Off before anything else, so a second tap cannot start another video; the Checkup that ends
    // Video decides whether it comes back.
    if (adBtn) adBtn->interactable = false;
    if (totalAdsWatched() < totalAds) StartRoutine(Video());
    else Checkup();
}

engine::Routine CashShopMultipleAds::Video() {
    if (UIController::instance) UIController::instance->dontClosePopups = true;
    const int before = totalAdsWatched();
    // The answer may come after this routine has gone (the page closed), so it lands in a
    // place of its own.
    auto answer = std::make_shared<std::pair<bool, bool>>(false, false);  // done, watched
    Services().ads().StartRewardedVideo("MultipleUIAds_" + std::to_string(before), [answer](bool w) {
        answer->second = w;
        answer->first = true;
    });
    while (!answer->first) co_await engine::NextFrame();
    if (answer->second) {
        Spawn(kCarrotsPerVideo, InFrontOfCamera());
        // The count is read afresh instead of using before: if midnight passed during the video,
        // the read resets it to 0 and this video becomes the new day's first.
        SetTotalAdsWatched(totalAdsWatched() + 1);
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (UIController::instance) UIController::instance->dontClosePopups = false;
    Checkup();
}

// At 22:58:30 there are 3690 seconds left: h = 1, m = 61 % 60 = 1, s = 30, so "1:01:30". A zero
// hour is dropped, and zero minutes only when the hour is zero too. Exactly at midnight the target
// is the next one, giving "24:00:00".
std::string CashShopMultipleAds::CountdownText(engine::DateTime now, bool colon) {
    const engine::DateTime midnight = now.Date().AddDays(1);
    const long long left = static_cast<long long>((midnight - now).TotalSeconds());
    const long long h = left / 3600, m = left / 60 % 60, s = left % 60;
    char buffer[32];
    std::string text;
    if (h > 0) text += std::to_string(h) + ":";
    if (h > 0 || m > 0) {
        std::snprintf(buffer, sizeof buffer, "%02lld%s", m, colon ? ":" : " ");
        text += buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%02lld", s);
    return text + buffer;
}

engine::Routine CashShopMultipleAds::Countdown() {
    if (adBtn) adBtn->interactable = false;
    // Checkup's read has just stored today here, so the loop lasts until the date changes.
    const int day = engine::PlayerPrefs::GetInt("LastDayOfTheYear", -1);
    bool colon = true;
    while (GameManager::CurrentTime().DayOfYear() == day) {
        SetText(CountdownText(GameManager::CurrentTime(), colon));
        colon = !colon;
        co_await engine::Seconds(0.5f);
    }
    co_await engine::NextFrame();
    // Cleared before Checkup, which would otherwise stop the very routine calling it if the limit
    // still held.
    countdown_ = 0;
    Checkup();
}

void RedPacketUI::Describe(engine::TypeBuilder<RedPacketUI>& t) {
    t.Inherit<UIPage>()
        .Field("rewardAmount", &RedPacketUI::rewardAmount)
        .Field("flap", &RedPacketUI::flap)
        .Field("anim", &RedPacketUI::anim)
        .Field("packet", &RedPacketUI::packet)
        .Field("closedLook", &RedPacketUI::closedLook)
        .Field("openLook", &RedPacketUI::openLook)
        .Method("Packet", &RedPacketUI::Packet)
        .Method("Shake", &RedPacketUI::Shake)
        .Method("SpawnC", &RedPacketUI::SpawnC);
}

void RedPacketUI::Packet(int amount) {
    gift_ = {};
    rewardAmount = amount;
    Open();
}

// Packet clears gift_, so the gift must be set after it, or it would never hear that its carrots
// were out.
void RedPacketUI::PacketFrom(RedPacketGift& gift) {
    Packet(gift.amount);
    gift_ = engine::Ref<RedPacketGift>(&gift);
}

void RedPacketUI::Open() {
    shakes = 0;
    wobble_ = 0;
    spilled_ = false;
    if (closedLook) closedLook->SetActive(true);
    if (openLook) openLook->SetActive(false);
    if (packet) {
        // The rest position is taken on the first opening only; a later one could find the
        // envelope in mid-wobble and adopt that offset as its base.
        if (!based_) packetAt_ = packet->anchoredPosition, based_ = true;
        packet->anchoredPosition = packetAt_;
    }
    UIPage::Open();
}

void RedPacketUI::UIUpdate() {
    if (!packet || wobble_ <= 0) return;
    // wobble_ is the time left and also scales the swing: up to 24 units at 0.6 s, 12 at 0.3 s. At
    // 0 the sine is 0 as well, so the last frame lands exactly on packetAt_.
    wobble_ = std::max(0.0f, wobble_ - engine::Time::Get().deltaTime);
    // A few quick jiggles either way that die down.
    packet->anchoredPosition = {packetAt_.x + std::sin(wobble_ * 45) * 24 * wobble_ / 0.6f, packetAt_.y};
}

void RedPacketUI::Shake() {
    ++shakes;
    if (shakes == 1) {
        if (anim) anim->SetTrigger("Shake");
        wobble_ = 0.6f;
    } else if (shakes == 2) {
        if (anim) anim->SetTrigger("Open");
        wobble_ = 0;
        // UIUpdate stops moving the envelope once wobble_ is 0, so a tap in mid-wobble has to put
        // it back here.
        if (packet && based_) packet->anchoredPosition = packetAt_;
        if (closedLook) closedLook->SetActive(false);
        if (openLook) openLook->SetActive(true);
        StartRoutine(OpenLater());
    }
}

engine::Routine RedPacketUI::OpenLater() {
    co_await engine::Seconds(0.5f);
    SpawnC();
}

namespace {
// The world point under an interface object: where its carrots burst from.
engine::Vector3 WorldUnder(const engine::Object& o) {
    auto* cam = engine::Camera::main();
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!cam || !rt) return InFrontOfCamera();
    const auto r = rt->screenRect();
    engine::Vector3 p = cam->ScreenToWorldPoint({r.x + r.w / 2, r.y + r.h / 2, 0});
    p.z = cam->gameObject()->transform().position().z + 1;
    return p;
}
}  // namespace

void RedPacketUI::SpawnC() {
    // One envelope spills once, however the taps and the timer fall.
    if (spilled_) return;
    spilled_ = true;
    Spawn(rewardAmount, flap ? WorldUnder(*flap) : InFrontOfCamera());
    if (anim) anim->SetTrigger("Close");
    // The gift records its year only at the spill, so an envelope that was shaken but not opened
    // still waits in the world.
    if (gift_) gift_->Opened();
    gift_ = {};
    Close();
}

void RedPacketGift::Describe(engine::TypeBuilder<RedPacketGift>& t) {
    t.Field("amount", &RedPacketGift::amount)
        .Field("month", &RedPacketGift::month)
        .Field("firstDay", &RedPacketGift::firstDay)
        .Field("lastDay", &RedPacketGift::lastDay)
        .Method("Open", &RedPacketGift::Open);
}

// Both end days count, and the range must lie within one month. With the defaults, opening on day
// 2 stores the year: day 3 then fails the last test, and day 1 of the next year passes.
bool RedPacketGift::Waiting() const {
    const engine::DateTime now = GameManager::CurrentTime();
    return now.Month() == month && now.Day() >= firstDay && now.Day() <= lastDay &&
           engine::PlayerPrefs::GetInt(kOpenedYearKey, 0) != now.Year();
}

void RedPacketGift::OnEnable() {
    first_ = true;
    ShowIfWaiting();
}

void RedPacketGift::Update() { ShowIfWaiting(); }

// Called every frame, but touches the scene only when the answer changes; first_ forces one pass
// after OnEnable whatever shown_ held. The children and the collider are switched, not the object
// itself, so Update can go on watching the calendar.
void RedPacketGift::ShowIfWaiting() {
    const bool waiting = Waiting();
    if (!first_ && waiting == shown_) return;
    first_ = false;
    shown_ = waiting;
    auto& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject()->SetActive(waiting);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(waiting);
}

void RedPacketGift::Open() {
    if (!Waiting()) return;
    auto* w = world();
    RedPacketUI* page = w ? w->FindObjectOfType<RedPacketUI>(true) : nullptr;
    if (!page) {
        engine::LogWarning("No red-packet page to open the envelope on");
        return;
    }
    // A page already showing is left alone, since Packet would reset its taps and replace its
    // envelope.
    if (!page->Visible()) page->PacketFrom(*this);
}

void RedPacketGift::Opened() {
    engine::PlayerPrefs::SetInt(kOpenedYearKey, GameManager::CurrentTime().Year());
    ShowIfWaiting();
}

void CarrotShopPage::Describe(engine::TypeBuilder<CarrotShopPage>& t) {
    t.Inherit<UIPage>()
        .Field("videoButton", &CarrotShopPage::videoButton)
        .Field("offerButton", &CarrotShopPage::offerButton)
        .Field("noVideos", &CarrotShopPage::noVideos);
}

bool CarrotShopPage::VideosAllowed() { return !AdManager::IfAdsOff() && !CCPA::isMinor(); }

void CarrotShopPage::Open() {
    ShowWhatIsAllowed();
    UIPage::Open();
}

void CarrotShopPage::UIUpdate() {
    // The support page can switch videos off while this page is open.
    if (visible) ShowWhatIsAllowed();
}

void CarrotShopPage::ShowWhatIsAllowed() {
    const bool allowed = VideosAllowed();
    for (auto* o : {videoButton.get(), offerButton.get()})
        if (o && o->activeSelf() != allowed) o->SetActive(allowed);
    // The note must be the opposite of the buttons, so a state equal to allowed is the wrong one.
    if (noVideos && noVideos->activeSelf() == allowed) noVideos->SetActive(!allowed);
}

void RegisterAdTypes() {
    PILCO_REGISTER_COMPONENT(AdManager);
    PILCO_REGISTER_COMPONENT(HouseVideo);
    PILCO_REGISTER_COMPONENT(ClickAdCharacters);
    PILCO_REGISTER_COMPONENT(AdBaloonMovement);
    PILCO_REGISTER_COMPONENT(CashShopMultipleAds);
    PILCO_REGISTER_COMPONENT(RedPacketUI);
    PILCO_REGISTER_COMPONENT(RedPacketGift);
    PILCO_REGISTER_COMPONENT(CarrotShopPage);
    PILCO_REGISTER_COMPONENT(OfferwallManager);
    PILCO_REGISTER_COMPONENT(OfferwallPrompt);
}
