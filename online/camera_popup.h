#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"
#include "ui/ui_page.h"

class CameraDrag;

// A photo of the world as the viewfinder framed it: the world's drawing inside that frame,
// drawn again into this picture's own rectangle, at its size.
class PhotoPrint : public engine::Graphic {
public:

    static void Describe(engine::TypeBuilder<PhotoPrint>& t);
    void Draw(engine::DrawList& out, float alpha) const override;

    // The world's drawing, the part of the surface the photo took, and the sky behind it.
    void Take(std::vector<engine::DrawCommand> commands, engine::PixelRect frame, engine::Color background);
    void Clear() { has_ = false, commands_.clear(); }
    bool HasPhoto() const { return has_; }
    const std::vector<engine::DrawCommand>& commands() const { return commands_; }
    engine::PixelRect frame() const { return frame_; }
    engine::Color background() const { return background_; }

    // The drawing of `frame` moved and scaled into `into`, clipped to it.
    static void Place(const std::vector<engine::DrawCommand>& in, engine::PixelRect frame, engine::PixelRect into,
                      engine::Color background, float alpha, std::vector<engine::DrawCommand>& out);

private:
    std::vector<engine::DrawCommand> commands_;
    engine::PixelRect frame_;
    engine::Color background_;
    bool has_ = false;
};

// The photo camera: a viewfinder dragged over the world, a shutter, and an instant photo that
// develops after three shakes (a tap on the photo is a shake). A photo subject under the
// viewfinder unlocks its diary page. The photo is kept as "share.png" in the data folder and
// shared to the pictures folder; the first photo shared on a day pays its carrots when the
// page closes.
class CameraPopup : public UIPage {
public:
    // Photo subjects stand on this layer; the viewfinder looks for them in a box this wide
    // (world units) around its centre.
    static constexpr int kSubjectLayer = 10;
    static constexpr float kSubjectBox = 2.4f;
    static constexpr int kShakesToDevelop = 3;
    // A photo is as wide as the viewfinder on the screen, within these: wide enough to share,
    // narrow enough that the sky behind it is drawn whole (pictures beyond the renderer's cap are
    // cut) and that its pictures are drawn at about the sizes the screen already has them.
    static constexpr int kMinPhotoWidth = 320, kMaxPhotoWidth = 720;
    static constexpr const char* kSharedDayKey = "photoSharedOn";

    engine::Ref<engine::Image> backing;
    engine::Ref<engine::Object> overlay;
    engine::Ref<CameraDrag> drag;
    engine::Ref<engine::Animator> developedImage;
    engine::Ref<PhotoPrint> photoDisplay;
    engine::Ref<engine::Image> blackOverlay;
    // Shown once the photo has developed.
    engine::Ref<engine::Object> shareButton;
    // The shutter and its hint, put away while a photo is out.
    engine::Ref<engine::Object> shutter;
    int shakes = 0;
    std::string filePath;
    int layer = 1 << kSubjectLayer;

    static void Describe(engine::TypeBuilder<CameraPopup>& t);
    void Open() override;
    void Close() override;
    void UIUpdate() override;
    void Capture();
    void Shake();
    void SharePic();

    static std::filesystem::path PhotoFile();
    // The diary page the last capture unlocked; -1 for none.
    int lastSubject = -1;

private:
    bool SavePhoto(std::string* error);
    engine::Vector2 viewfinderHome_;
    bool homeKnown_ = false;
};
