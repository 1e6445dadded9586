#pragma once
#include <string>

// The device's privacy state: the player's age from the age gate, the opt-out of
// advertisements and tracking from the support page, and the two regional opt-outs. Ads,
// analytics, social tracking and store links ask here before they act; the switches are
// player preferences and last until the preferences are cleared.
struct CCPA {
    // The age gate's slider: 0 means no age chosen, its top end reads "65+".
    static constexpr int kSliderMin = 0;
    static constexpr int kSliderMax = 65;
    // What the age gate reports to analytics is clamped to these.
    static constexpr int kReportedMin = 12;
    static constexpr int kReportedMax = 65;
    // Below this the player is a minor.
    static constexpr int kAdultAge = 16;
    // At or below this the attribution service is asked to forget the device at the gate.
    static constexpr int kForgetAtOrBelow = 15;

    // "PlayerAge" (default 99) below 16. Without a stored age, or with one the age gate could
    // never have stored, the player counts as an adult, and the gate asks again.
    static bool isMinor();
    static bool isCCPA();
    static bool isGDPR();
    static bool isGDPRorCCPAOut();
    // Store the opt-out, then switch the engine's analytics to match both of them.
    static void CCPAOptOut(int value);
    static void GDPROptOut(int value);
    // The engine's analytics run exactly when neither regional opt-out is set; with one of
    // them the attribution service is also asked to forget the device.
    static void ApplyEngineAnalytics();

    // "adsoff" is 1: no advertisements, and nothing tracked.
    static bool AdsOff();
    static void OptOutOfAds();
    // Removes the preference altogether.
    static void OptInToAds();
    // Tracking (analytics events, social tracking) is allowed only for an adult who has not
    // opted out.
    static bool TrackingAllowed();

    // The confirmed age, or 0 when the gate has not been answered: never stored, not a number,
    // or outside what the slider can give.
    static int StoredAge();
    static bool ValidAge(int age) { return age > kSliderMin && age <= kSliderMax; }
    // The age on the slider now ("TemporalPlayerAge"), kept on every change.
    static void SetSliderAge(int age);
    static int SliderAge();
    // Stores the slider's age as the confirmed one; false (nothing stored) without a valid age.
    static bool ConfirmSliderAge();
    static int ReportedAge(int age);
    // "65+", "- -" or the number, as the age gate shows it.
    static std::string AgeLabel(int age);

    // The privacy notice of the European band was accepted ("privacy" is 1).
    static bool NoticeAccepted();
    static void AcceptNotice();
    // "EU" or "WW" ("UserType"); anything else stored reads as the default, "WW".
    static std::string UserType();
};
