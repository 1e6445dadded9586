/*
 * Gives every service accessor something to return, whether or not a provider has been set. An
 * accessor hands out the pointer in its slot, or that interface's null object when the slot is
 * null; the null object passes its label to ReportMissing, which logs it once, and then answers a
 * neutral value or runs the caller's callback at once. The slots and the set of names already
 * reported are the shared state, and Reset clears both together. The accessors, setters and wiring
 * list are generated from the rows of PILCO_GAME_SERVICES.
 */
#include "core/game_services.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace {

// The names already logged, shared by ReportMissing and Reset. Being a function-local static, the
// set is built on first use, so a report made during another file's static initialisation still
// finds it constructed.
std::set<std::string>& Reported() {
    static std::set<std::string> names;
    return names;
}

// The null objects: each says once that its service is missing, then keeps quiet.
#define MISSING(label) GameServices::ReportMissing(label)

// The label in these classes is the same text as the service's row in PILCO_GAME_SERVICES, so a
// log line and an entry of the wiring list can be matched by name. Change both together.
class NullInventory final : public InventoryService {
public:
    // The comma operator runs the report first and then yields the value on its right, so one
    // return statement both logs and answers.
    bool Has(int) override { return MISSING("inventory"), false; }
    int Quantity(int) override { return MISSING("inventory"), 0; }
    void Add(int) override { MISSING("inventory"); }
    void RemoveOne(int) override { MISSING("inventory"); }
    void RemoveAll(int) override { MISSING("inventory"); }
    void UseIfUsable(int) override { MISSING("inventory"); }
    int FoodLeft() override { return MISSING("inventory"), 0; }
};

class NullInventoryScreens final : public InventoryScreens {
public:
    void RefreshGrids() override { MISSING("inventory screens"); }
    void FlyToBag(int, float, float) override { MISSING("inventory screens"); }
};

class NullItemPopup final : public ItemPopup {
public:
    void OpenDefault(int) override { MISSING("item pop-up"); }
    bool Visible() override { return MISSING("item pop-up"), false; }
    void Close() override { MISSING("item pop-up"); }
};

class NullFade final : public ScreenFade {
public:
    // The switch behind the fade still happens, only without the cover.
    void FadeToBlackThen(std::function<void()> then) override {
        // The callback runs inside this call, so the switch is already done when FadeToBlackThen
        // returns; a caller must not count on a delay. An empty std::function throws when called,
        // hence the test.
        MISSING("screen fade");
        if (then) then();
    }
    void FadeIn(bool) override { MISSING("screen fade"); }
    // FadeToBlackThen has nothing left running when it returns, so a caller waiting for a fade to
    // end is not held up.
    bool InProgress() override { return MISSING("screen fade"), false; }
};

class NullCarrotCounter final : public CarrotCounter {
public:
    engine::Vector3 Point(engine::Vector3 fallback) override { return MISSING("carrot counter"), fallback; }
};

class NullMenu final : public Menu {
public:
    void Toggle() override { MISSING("menu"); }
    void SetInteractable(bool) override { MISSING("menu"); }
    void HoldForConversation(bool) override { MISSING("menu"); }
    void LockMenuAndCounter() override { MISSING("menu"); }
    void UnlockCarrotCounter() override { MISSING("menu"); }
    void MarkCarrotCounterOpened() override { MISSING("menu"); }
    void BounceCarrotCounter() override { MISSING("menu"); }
    void ShowCarrotBalance(int) override { MISSING("menu"); }
};

// Without a page system nothing counts as an open page; closing a scene's page switches it off.
class NullPages final : public Pages {
public:
    bool AnyPageActive() override { return MISSING("pages"), false; }
    bool UIActive() override { return MISSING("pages"), false; }
    // No flag is stored here: the answer is false even straight after SetKeepPagesOpen.
    bool TakeKeepPagesOpen() override { return MISSING("pages"), false; }
    void SetKeepPagesOpen() override { MISSING("pages"); }
    void CloseAll() override { MISSING("pages"); }
    void OpenHelpPage() override { MISSING("pages"); }
    void OpenPage(const std::string&) override { MISSING("pages"); }
    void ApplyUiStrings() override { MISSING("pages"); }
    void Update() override { MISSING("pages"); }
    bool PageVisible(engine::Object&) override { return MISSING("pages"), false; }
    void ClosePage(engine::Object& page, bool) override {
        MISSING("pages");
        page.SetActive(false);
    }
    void UpdatePage(engine::Object&) override { MISSING("pages"); }
    void PrepareCanvas(engine::Object&) override { MISSING("pages"); }
    void SetLanguageDropDown(int) override { MISSING("pages"); }
};

class NullPopups final : public Popups {
public:
    void ShowDailyPrize(int) override { MISSING("popups"); }
    void OpenTranslationPopup() override { MISSING("popups"); }
    void CloseTranslationPopup() override { MISSING("popups"); }
    void ShowLoadingText(const std::string&) override { MISSING("popups"); }
    void EndLoading() override { MISSING("popups"); }
};

class NullBadges final : public NotificationBadges {
public:
    void Refresh() override { MISSING("notification badges"); }
};

class NullIndicators final : public Indicators {
public:
    void Load(engine::Object&) override { MISSING("indicators"); }
    void Unload(engine::Object&) override { MISSING("indicators"); }
    void Refresh(engine::Object&) override { MISSING("indicators"); }
};

class NullAudio final : public Audio {
public:
    void Update() override { MISSING("audio"); }
    void SelectMusic(GameManagerTypes::SubLocation) override { MISSING("audio"); }
    void PlaySound(const std::string& clip, float) override { MISSING("audio"); }
    void PlayEffect(const std::string&) override { MISSING("audio"); }
    void OpenShop() override { MISSING("audio"); }
    void CloseShop() override { MISSING("audio"); }
    float MusicVolume() override { return MISSING("audio"), 0.0f; }
    void SetMusicVolume(float) override { MISSING("audio"); }
    float EffectsVolume() override { return MISSING("audio"), 0.0f; }
    void SetEffectsVolume(float) override { MISSING("audio"); }
};

class NullCamera final : public CameraService {
public:
    void Follow(engine::Object*) override { MISSING("camera"); }
    void FocusX(float) override { MISSING("camera"); }
    GameManagerTypes::SubLocation SubLocation() override {
        return MISSING("camera"), GameManagerTypes::SubLocation::None;
    }
};

class NullDeepForest final : public DeepForest {
public:
    int Exploration() override { return MISSING("deep forest"), 0; }
    std::string Path() override { return MISSING("deep forest"), std::string(); }
    void Reset() override { MISSING("deep forest"); }
};

class NullStrings final : public Strings {
public:
    std::string UiString(int) override { return MISSING("strings"), std::string(); }
    Font UiStringFont(int) override { return MISSING("strings"), Font{}; }
};

class NullDiary final : public Diary {
public:
    void Record(int) override { MISSING("diary"); }
    void CheckActivity(int) override { MISSING("diary"); }
    void ShowNewest() override { MISSING("diary"); }
    void RefreshTexts() override { MISSING("diary"); }
    int EntryCount() override { return MISSING("diary"), 0; }
};

class NullConversations final : public Conversations {
public:
    bool Start(engine::Object&) override { return MISSING("conversations"), false; }
    bool StartAt(engine::Object&, int) override { return MISSING("conversations"), false; }
    bool IsOpen() override { return MISSING("conversations"), false; }
    void ForceClose() override { MISSING("conversations"); }
};

class NullAds final : public Ads {
public:
    bool Showing() override { return MISSING("ads"), false; }
    bool StartAdCharacter(engine::Object&) override { return MISSING("ads"), false; }
    // Without advertisements nothing is ever watched.
    engine::Routine ShowRewardedVideo(std::function<void(bool)> result, std::string) override {
        // The parameters are taken by value, so the coroutine's frame owns its copies and can use
        // them after the caller's own variables are gone.
        MISSING("ads");
        if (result) result(false);
        // This makes the function a coroutine, and so lets it produce an engine::Routine without a
        // return statement.
        co_return;
    }
    bool VideoReady() override { return MISSING("ads"), false; }
    void StartRewardedVideo(const std::string&, std::function<void(bool)> result) override {
        MISSING("ads");
        // The answer arrives before StartRewardedVideo returns, so whatever the callback reads
        // must be set up before the call.
        if (result) result(false);
    }
    // Without advertisements the capsule machine still rolls.
    void ShowAdThen(std::function<void(bool)> result) override {
        MISSING("ads");
        if (result) result(true);
    }
};

class NullNotifications final : public LocalNotifications {
public:
    void ScheduleFarmReminder() override { MISSING("local notifications"); }
    void Cancel(int) override { MISSING("local notifications"); }
    void ClearDelivered() override { MISSING("local notifications"); }
};

// Nothing leaves the device.
class NullAnalytics final : public Analytics {
public:
    void CustomEvent(const std::string&, const Parameters&) override { MISSING("analytics"); }
    void Send(const std::string&, const Parameters&) override { MISSING("analytics"); }
    void TutorialStep(int) override { MISSING("analytics"); }
    void AppStart() override { MISSING("analytics"); }
    void SetEngineAnalytics(bool) override { MISSING("analytics"); }
    void ForgetDevice() override { MISSING("analytics"); }
};

class NullSleepRolls final : public SleepRolls {
public:
    void Roll() override { MISSING("sleep-time rolls"); }
    void RollThen(std::function<void()> onEnd) override {
        MISSING("sleep-time rolls");
        // No rolls take place, yet the end is still signalled, so a caller that continues from
        // onEnd does not stall.
        if (onEnd) onEnd();
    }
};

class NullSchedule final : public Schedule {
public:
    void SetActivity(int, bool, bool) override { MISSING("schedule"); }
    // Unlike the accessors, which return references that are there even with no provider, this
    // pointer can be null and callers have to test it.
    engine::Object* ActivityContent() override { return MISSING("schedule"), nullptr; }
    GameManagerTypes::SubLocation ActivityPlace() override {
        return MISSING("schedule"), GameManagerTypes::SubLocation::None;
    }
    bool Timelapse() override { return MISSING("schedule"), false; }
};

class NullTutorial final : public Tutorial {
public:
    void Start() override { MISSING("tutorial"); }
    void StartStep(int) override { MISSING("tutorial"); }
    void Harvest() override { MISSING("tutorial"); }
};

// A device that says nothing of its battery counts as full and not charging.
class NullDevice final : public DeviceStatus {
public:
    float BatteryLevel() override { return MISSING("device status"), 1.0f; }
    bool Charging() override { return MISSING("device status"), false; }
};

class NullWorldProps final : public WorldProps {
public:
    void RecheckUseItem(engine::Object&) override { MISSING("world props"); }
};

class NullGameOver final : public GameOverScreen {
public:
    void GameOver() override { MISSING("game-over screen"); }
};

class NullStoreReview final : public StoreReview {
public:
    void RequestReview() override { MISSING("store review"); }
};

class NullSharing final : public Sharing {
public:
    void ShareDiaryEntry(int, const std::string&, const std::string&, const std::string&) override {
        MISSING("sharing");
    }
    void DiaryPopUpClosed() override { MISSING("sharing"); }
    void ShareToy(const std::string&, const std::string&, const std::string&, bool) override { MISSING("sharing"); }
    void ToyPageDismissed() override { MISSING("sharing"); }
};

#undef MISSING

// Declared without a body on purpose: an interface listed in PILCO_GAME_SERVICES but given no null
// object below fails the build instead of going unnoticed until it is called.
template <class Interface>
Interface& NullOf();
// Each specialisation has its own static, so there is one null object per interface, built on
// first use. A reference taken before Provide keeps pointing at this object, so fetch the service
// again after wiring changes.
#define PILCO_NULL_OF(Interface, Null) \
    template <>                        \
    Interface& NullOf<Interface>() {   \
        static Null none;              \
        return none;                   \
    }
// These rows must stay above the PILCO_SERVICE_DEFINE expansion, because a specialisation has to
// be declared before the code that first uses it.
PILCO_NULL_OF(InventoryService, NullInventory)
PILCO_NULL_OF(InventoryScreens, NullInventoryScreens)
PILCO_NULL_OF(ItemPopup, NullItemPopup)
PILCO_NULL_OF(ScreenFade, NullFade)
PILCO_NULL_OF(CarrotCounter, NullCarrotCounter)
PILCO_NULL_OF(Menu, NullMenu)
PILCO_NULL_OF(Pages, NullPages)
PILCO_NULL_OF(Popups, NullPopups)
PILCO_NULL_OF(NotificationBadges, NullBadges)
PILCO_NULL_OF(Indicators, NullIndicators)
PILCO_NULL_OF(Audio, NullAudio)
PILCO_NULL_OF(CameraService, NullCamera)
PILCO_NULL_OF(DeepForest, NullDeepForest)
PILCO_NULL_OF(Strings, NullStrings)
PILCO_NULL_OF(Diary, NullDiary)
PILCO_NULL_OF(Conversations, NullConversations)
PILCO_NULL_OF(Ads, NullAds)
PILCO_NULL_OF(LocalNotifications, NullNotifications)
PILCO_NULL_OF(Analytics, NullAnalytics)
PILCO_NULL_OF(SleepRolls, NullSleepRolls)
PILCO_NULL_OF(Schedule, NullSchedule)
PILCO_NULL_OF(Tutorial, NullTutorial)
PILCO_NULL_OF(DeviceStatus, NullDevice)
PILCO_NULL_OF(WorldProps, NullWorldProps)
PILCO_NULL_OF(GameOverScreen, NullGameOver)
PILCO_NULL_OF(StoreReview, NullStoreReview)
PILCO_NULL_OF(Sharing, NullSharing)
#undef PILCO_NULL_OF

}  // namespace

// The constructor is private, so this static is the one instance. It starts with null slots, which
// means accessors can be called before any wiring has run.
GameServices& GameServices::Get() {
    static GameServices services;
    return services;
}

// Into the log file, not onto the player's terminal: a system a later release brings is not a
// fault of this one.
void GameServices::ReportMissing(const char* service) {
    // insert reports in second whether the name was new. The first call with "audio" adds it and
    // goes on to the log; the next finds it there and returns.
    if (!Reported().insert(service).second) return;
    engine::Log(std::string("Service missing: ") + service + " (nothing provides it; its calls do nothing)");
}

// One row makes three functions: the audio row gives audio(), audioProvided() and Provide(Audio*).
// Provide is told apart by interface type alone, so an interface can have just one row. The slot
// is a plain pointer and does not own the provider, which must stay alive until it is replaced or
// cleared. Passing a null pointer of the interface's type puts the slot back on its null object.
#define PILCO_SERVICE_DEFINE(Interface, name, label)                                  \
    Interface& GameServices::name() { return name##_ ? *name##_ : NullOf<Interface>(); } \
    bool GameServices::name##Provided() const { return name##_ != nullptr; }                \
    void GameServices::Provide(Interface* provider) { name##_ = provider; }
PILCO_GAME_SERVICES(PILCO_SERVICE_DEFINE)
#undef PILCO_SERVICE_DEFINE

std::vector<GameServices::Entry> GameServices::Entries() const {
    std::vector<Entry> out;
// The slot is read directly, not through the accessor, so listing the services logs nothing. Label
// and interface name are string literals, so an Entry's pointers stay valid however long the entry
// is kept.
#define PILCO_SERVICE_ENTRY(Interface, name, label) out.push_back({label, #Interface, name##_ != nullptr});
    PILCO_GAME_SERVICES(PILCO_SERVICE_ENTRY)
#undef PILCO_SERVICE_ENTRY
    return out;
}

// Providers are dropped from their slots, not deleted. The reported names go too; otherwise a
// service that was logged as missing earlier would stay silent after the reset.
void GameServices::Reset() {
#define PILCO_SERVICE_RESET(Interface, name, label) name##_ = nullptr;
    PILCO_GAME_SERVICES(PILCO_SERVICE_RESET)
#undef PILCO_SERVICE_RESET
    Reported().clear();
}
