#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_page.h"

// A character in the world that offers a video for carrots. It shows (and takes taps) only
// while a video could start; after a tap it leaves in a puff whatever the video earned.
class ClickAdCharacters : public engine::Component {
public:
    int carrotAmount = 50;

    static void Describe(engine::TypeBuilder<ClickAdCharacters>& t);
    void OnEnable() override;
    void InitiateAdCharacter();

private:
    engine::Routine Visibility();
};

// Carries an ad character across the scene; it stands still while a video is on screen.
class AdBaloonMovement : public engine::Component {
public:
    float speed = 0.05f;
    engine::Vector3 startingPosition;
    engine::Vector3 endingPosition;

    static void Describe(engine::TypeBuilder<AdBaloonMovement>& t);
    void OnEnable() override;
    float Fraction() const { return fraction_; }

private:
    engine::Routine Move();
    engine::RoutineId running_ = 0;
    float fraction_ = 0;
};

// The daily ad button of the carrot page: 25 carrots a video, `totalAds` videos a calendar day,
// then a live countdown to midnight.
class CashShopMultipleAds : public engine::Component {
public:
    static constexpr int kCarrotsPerVideo = 25;
    engine::Ref<engine::TextBox> remainingAds;
    int totalAds = 5;
    engine::Ref<engine::Button> adBtn;

    static void Describe(engine::TypeBuilder<CashShopMultipleAds>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Videos paid today; a new day of the year starts again at 0.
    static int totalAdsWatched();
    static void SetTotalAdsWatched(int value);
    // "5:07:09", "5:07 09" (the separator blinks), "07:09", "09".
    static std::string CountdownText(engine::DateTime now, bool colon);

    void Checkup();
    void InitiateAd();
    bool CountingDown() const { return countdown_ != 0; }

private:
    engine::Routine Video();
    engine::Routine Countdown();
    void SetText(const std::string& text);
    engine::RoutineId countdown_ = 0;
};

class RedPacketGift;

// A red envelope: the first tap shakes it, the second opens it and spills its carrots.
class RedPacketUI : public UIPage {
public:
    int shakes = 0;
    int rewardAmount = 0;
    engine::Ref<engine::Object> flap;
    engine::Ref<engine::Animator> anim;
    // Without an animation the page moves the envelope itself: a wobble on the first tap, the
    // flap thrown open on the second.
    engine::Ref<engine::RectTransform> packet;
    engine::Ref<engine::Object> closedLook;
    engine::Ref<engine::Object> openLook;

    static void Describe(engine::TypeBuilder<RedPacketUI>& t);
    void Packet(int amount);
    // The same for an envelope of the world, which is told once its carrots are out.
    void PacketFrom(RedPacketGift& gift);
    void Open() override;
    void UIUpdate() override;
    void Shake();
    void SpawnC();
    bool Spilled() const { return spilled_; }

private:
    engine::Routine OpenLater();
    engine::Ref<RedPacketGift> gift_;
    float wobble_ = 0;
    bool spilled_ = false;
    bool based_ = false;
    engine::Vector2 packetAt_;
};

// A red envelope left for Pilco in the world: a New Year's gift (otoshidama) that waits on
// the first days of January, once a year. A tap opens it on the red-packet page; it is gone
// once its carrots are out, and comes back the next New Year.
class RedPacketGift : public engine::Component {
public:
    int amount = 100;
    int month = 1;
    int firstDay = 1;
    int lastDay = 3;
    // The preference that keeps the year whose envelope was opened.
    static constexpr const char* kOpenedYearKey = "redPacketYear";

    static void Describe(engine::TypeBuilder<RedPacketGift>& t);
    void OnEnable() override;
    void Update() override;
    // The world's tap.
    void Open();
    // Its carrots were spilled: not again this year.
    void Opened();
    // Whether an envelope waits now.
    bool Waiting() const;

private:
    void ShowIfWaiting();
    bool shown_ = true;
    bool first_ = true;
};

// The carrot page of the shop menu: the daily video button and the offerwall's invitation;
// with "adsoff" or for a minor neither shows, and a line says where else carrots come from.
class CarrotShopPage : public UIPage {
public:
    engine::Ref<engine::Object> videoButton;
    engine::Ref<engine::Object> offerButton;
    engine::Ref<engine::Object> noVideos;

    static void Describe(engine::TypeBuilder<CarrotShopPage>& t);
    static bool VideosAllowed();
    void Open() override;
    void UIUpdate() override;

private:
    void ShowWhatIsAllowed();
};

void RegisterAdTypes();
