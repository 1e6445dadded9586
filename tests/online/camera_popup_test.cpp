// The photo camera on the shipped world: opened from the camera in the bag, framing the garden's
// napping cat, developing after three shakes, shared to the pictures folder with its carrots.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "collections/diary_page.h"
#include "engine/io/files.h"
#include "engine/platform/clipboard.h"
#include "online/camera_popup.h"
#include "online/share_manager.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"
#include "shops/shop_popup.h"
#include "tests/online/pictures_fixture.h"

namespace {

namespace fs = std::filesystem;

// The index of the camera in PilcoItemData, used both to put it in the bag and to look up the name
// it is stored under.
constexpr int kCamera = 230;
constexpr int kCatPage = 165;

class CameraPopupTest : public onlinetest::PicturesFolderTest {
protected:
    // Pilco weeding the garden, with the camera in his bag.
    void Start() {
        auto s = ReturningGame(28);
        s.carrots = 40;
        ASSERT_TRUE(StartShippedWorldOn(s));
        Frames(180);
        Services().inventory().Add(kCamera);
        // The argument lets the search include inactive objects, as the camera is not open yet.
        camera = world->FindObjectOfType<CameraPopup>(true);
        ASSERT_NE(camera, nullptr);
    }
    // The bag's pop-up for the camera, and its open button.
    void OpenFromTheBag() {
        // Bag slots are matched by the item's English name. If several match, the last one wins;
        // -1 means the camera is not in the bag.
        const auto& slots = *SaveManager::save->inventoryItems;
        int slot = -1;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].name == PilcoItemData::Instance()->At(kCamera)->name.EN) slot = static_cast<int>(i);
        ASSERT_GE(slot, 0);
        ShopPopup& popup = *ShopPopup::Get();
        popup.OpenDefault(slot);
        Frames(10);
        ASSERT_TRUE(popup.openButton->activeSelf()) << "the camera can be opened from the bag";
        TapOn("Canvas/ItemPopup/Card/Open");
        ASSERT_TRUE(camera->visible);
    }
    // The camera over `x` and the viewfinder dragged onto the world point `target`.
    void Frame(float x, engine::Vector3 target) {
        // The world camera moves first and gets two frames to settle, because the screen position
        // of the target depends on it. The viewfinder is then dragged in ten equal steps: a gap of
        // 200 pixels becomes 20 a step.
        CameraManager::instance->transform().SetPosition({x, 0, -10});
        Frames(2);
        const engine::Vector2 from = At("Canvas/Camera/Viewfinder");
        const engine::Vector2 to = ScreenOf(target);
        Drag(from, (to - from) / 10.0f, 10);
        Frames(2);
    }
    bool DiaryHas(int page) const {
        for (const auto& e : *SaveManager::save->diarySaves)
            if (e.diaryNumber == page) return true;
        return false;
    }
    int Carrots() const { return SaveManager::save->carrots; }
    // Counts only the carrots that arrive from this call on, so it belongs right after sharing.
    // The reward comes in once the camera is closed, hence the long run before the second count.
    int CarrotsAfterClosing() {
        const int before = Carrots();
        // The message of where the picture went comes first.
        Run(1.2);
        // The message is not there in every case, and tapping its button is only right while it is
        // showing.
        if (Obj("Canvas/Info")->activeSelf()) TapOn("Canvas/Info/Card/Ok", 1);
        TapOn("Canvas/Camera/Close");
        Run(8);
        return Carrots() - before;
    }

    CameraPopup* camera = nullptr;
};

TEST_F(CameraPopupTest, APhotoOfTheNappingCatUnlocksItsPageDevelopsAndPaysItsShareOnce) {
    Start();
    OpenFromTheBag();
    auto* cat = world->FindObjectOfType<CameraDiaryTrigger>(true);
    ASSERT_NE(cat, nullptr) << "the garden has its photo subject";
    ASSERT_EQ(cat->diaryToUnlock, kCatPage);
    const engine::Vector3 at = cat->transform().position();
    Frame(at.x, {at.x + 0.3f, at.y + 0.3f, at.z});

    TapOn("Canvas/Camera/Shutter/Button");
    EXPECT_TRUE(Logged("got em!"));
    EXPECT_EQ(camera->lastSubject, kCatPage);
    EXPECT_TRUE(DiaryHas(kCatPage));
    ASSERT_FALSE(camera->filePath.empty());
    EXPECT_TRUE(fs::exists(camera->filePath));
    EXPECT_EQ(fs::path(camera->filePath).filename(), "share.png");
    EXPECT_GT(camera->photoDisplay->commands().size(), 3u) << "the photo holds what was framed";
    EXPECT_FALSE(camera->shareButton->activeSelf()) << "nothing to share before it develops";

    for (int shake = 1; shake <= 4; ++shake) {
        TapOn("Canvas/Camera/Photo/Frame", 0.1);
        // The counter stops at kShakesToDevelop, so the four taps read 1, 2, 3 and 3.
        EXPECT_EQ(camera->shakes, std::min(shake, CameraPopup::kShakesToDevelop)) << "a fourth shake changes nothing";
    }
    // The third shake only starts the developing; the dark overlay needs time to fade before the
    // share button appears.
    Run(2);
    EXPECT_TRUE(camera->shareButton->activeSelf());
    EXPECT_LT(camera->blackOverlay->color.a, 0.05f) << "developed";

    TapOn("Canvas/Camera/Photo/Share");
    const auto& shared = ShareManager::Instance().lastFile;
    ASSERT_TRUE(shared);
    // The shared picture is a file in the player's pictures folder, apart from the camera's own
    // share.png, and its full path goes to the clipboard.
    EXPECT_EQ(shared->parent_path(), pictures / "Pilco");
    EXPECT_TRUE(fs::exists(*shared));
    EXPECT_EQ(clipboard.text, shared->string());
    EXPECT_EQ(CarrotsAfterClosing(), ShareManager::kShareCarrots);

    // Another photo the same day, of nothing special: shared, but it pays nothing more.
    Services().pages().CloseAll();
    Run(2);
    camera->Open();
    Frames(30);
    // Twelve units to the left of the cat, so that it is out of the frame.
    Frame(at.x - 12, {at.x - 12, 0, 0});
    TapOn("Canvas/Camera/Shutter/Button");
    // The subject goes back to -1 and does not keep page 165 from the first photo.
    EXPECT_EQ(camera->lastSubject, -1);
    for (int i = 0; i < 3; ++i) camera->Shake();
    camera->SharePic();
    // The picture itself was shared, so the zero comes from the day's reward having been paid
    // already.
    EXPECT_EQ(CarrotsAfterClosing(), 0);
}

TEST_F(CameraPopupTest, APhotoThatCannotBeSharedSaysSoAndPaysNothing) {
    Start();
    camera->Open();
    Frames(30);
    TapOn("Canvas/Camera/Shutter/Button");
    // Shaken directly, without taps on the photo, as only the sharing is under test here.
    for (int i = 0; i < 3; ++i) camera->Shake();
    // A file where the folder should be.
    fs::create_directories(pictures);
    { std::ofstream(pictures / "Pilco") << "not a folder"; }
    camera->SharePic();
    EXPECT_TRUE(Logged("The photo could not be saved"));
    EXPECT_EQ(CarrotsAfterClosing(), 0);
    // The day is noted only for a share that worked, so a failed one does not use up the reward.
    EXPECT_EQ(engine::PlayerPrefs::GetString(CameraPopup::kSharedDayKey, ""), "") << "the day's share is still to come";
}

}  // namespace
