#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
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

// A red envelope: the first tap shakes it, the second opens it and spills its carrots.
class RedPacketUI : public UIPage {
public:
    int shakes = 0;
    int rewardAmount = 0;
    engine::Ref<engine::Object> flap;
    engine::Ref<engine::Animator> anim;

    static void Describe(engine::TypeBuilder<RedPacketUI>& t);
    void Packet(int amount);
    void Open() override;
    void Shake();
    void SpawnC();

private:
    engine::Routine OpenLater();
};

void RegisterAdTypes();
