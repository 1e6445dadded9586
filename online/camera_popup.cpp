/*
 * Photographs the world by keeping its draw commands instead of pixels, then shows them as an
 * instant print, writes them to a PNG and shares that file. Capture hands the world's drawing to
 * PhotoPrint::Take, saves the file and then looks for a photo subject. Shake counts towards the
 * developed photo and brings up the share button; SharePic shares the path that Capture stored.
 * The print on the screen and the PNG both go through PhotoPrint::Place, so they hold the same
 * drawing. UIUpdate derives its fades from the print and the shake count, which Open and Capture
 * reset.
 */
#include "online/camera_popup.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "collections/diary_page.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "online/share_manager.h"
#include "scenes/camera_manager.h"

namespace {

// Strict comparisons: rectangles that merely touch do not overlap, so a picture ending at x = 10
// stays out of a frame starting there.
bool Overlaps(const engine::PixelRect& a, const engine::PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What a command covers on the surface (a line: the box of its ends).
engine::PixelRect Extent(const engine::DrawCommand& c) {
    // The box is padded by the whole line width on each side, so it is never too small: a line
    // from (10, 20) to (30, 20) of width 2 gives {8, 18, 24, 4}.
    if (c.kind == engine::DrawCommand::Kind::Line) {
        const float x0 = std::min(c.a.x, c.b.x) - c.width, y0 = std::min(c.a.y, c.b.y) - c.width;
        return {x0, y0, std::fabs(c.a.x - c.b.x) + 2 * c.width, std::fabs(c.a.y - c.b.y) + 2 * c.width};
    }
    if (c.angle == 0) return c.rect;
    // A turned picture may reach out by its diagonal.
    const float d = std::sqrt(c.rect.w * c.rect.w + c.rect.h * c.rect.h);
    // A square with the diagonal as its side, on the same middle, holds the picture at any angle:
    // 30 by 40 becomes 50 by 50.
    return {c.rect.x + c.rect.w / 2 - d / 2, c.rect.y + c.rect.h / 2 - d / 2, d, d};
}

// Without a RectTransform the result is an empty rectangle, which Draw and Capture both take as a
// reason to stop.
engine::PixelRect SurfaceRectOf(const engine::Object& o) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    return rt ? engine::RectTransform::ToSurface(rt->screenRect()) : engine::PixelRect{};
}

// The date part of the game clock's text; SharePic compares it with the day kept in the
// preferences.
std::string Today() { return GameManager::CurrentTime().ToString().substr(0, 10); }

}  // namespace

// ---- the photo ---------------------------------------------------------------------------------

void PhotoPrint::Describe(engine::TypeBuilder<PhotoPrint>& t) { t.Inherit<engine::Graphic>(); }

// Commands wholly outside the frame are dropped here; those crossing its edge stay whole and are
// cut later by Place's clip. Positions remain in surface coordinates, so frame_ must be kept with
// them. An empty frame leaves HasPhoto false.
void PhotoPrint::Take(std::vector<engine::DrawCommand> commands, engine::PixelRect frame, engine::Color background) {
    commands_.clear();
    for (auto& c : commands)
        if (Overlaps(Extent(c), frame)) commands_.push_back(std::move(c));
    frame_ = frame;
    background_ = background;
    has_ = frame.w > 0 && frame.h > 0;
}

void PhotoPrint::Place(const std::vector<engine::DrawCommand>& in, engine::PixelRect frame, engine::PixelRect into,
                       engine::Color background, float alpha, std::vector<engine::DrawCommand>& out) {
    if (frame.w <= 0 || frame.h <= 0) return;
    // Positions are taken relative to the frame, scaled, then moved to the target. A frame {100,
    // 50, 200, 100} placed into {0, 0, 400, 200} scales by 2, so the point (150, 75) lands on
    // (100, 50). The check above keeps these divisions from dividing by zero.
    const float kx = into.w / frame.w, ky = into.h / frame.h;
    auto X = [&](float x) { return into.x + (x - frame.x) * kx; };
    auto Y = [&](float y) { return into.y + (y - frame.y) * ky; };
    // The sky goes in first, since later commands are drawn over it.
    engine::DrawCommand sky;
    sky.kind = engine::DrawCommand::Kind::Fill;
    sky.rect = into;
    sky.color = {background.r, background.g, background.b, background.a * alpha};
    out.push_back(sky);
    // Each command is copied, because the same photo is placed again on every draw and once more
    // for the file.
    for (engine::DrawCommand c : in) {
        c.rect = {X(c.rect.x), Y(c.rect.y), c.rect.w * kx, c.rect.h * ky};
        c.a = {X(c.a.x), Y(c.a.y)};
        c.b = {X(c.b.x), Y(c.b.y)};
        c.center = {X(c.center.x), Y(c.center.y)};
        // A radius or a width is one number and can follow just one axis, here the horizontal; the
        // font size follows the vertical.
        c.radius *= kx;
        c.width *= kx;
        c.fontSize *= ky;
        c.color.a *= alpha;
        // Every command leaves with a clip, at most the target itself. One that had its own clip
        // gets the common part of both: a moved clip spanning x 10 to 60 in a target spanning 40
        // to 140 leaves 40 to 60. If they do not meet, the size becomes zero, not negative.
        engine::PixelRect clip = into;
        if (c.clipped) {
            const engine::PixelRect own{X(c.clipRect.x), Y(c.clipRect.y), c.clipRect.w * kx, c.clipRect.h * ky};
            const float x0 = std::max(own.x, into.x), y0 = std::max(own.y, into.y);
            const float x1 = std::min(own.x + own.w, into.x + into.w), y1 = std::min(own.y + own.h, into.y + into.h);
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        c.clipped = true;
        c.clipRect = clip;
        out.push_back(std::move(c));
    }
}

// The rectangle is read anew at each draw, so the print follows its RectTransform as that moves or
// grows.
void PhotoPrint::Draw(engine::DrawList& out, float alpha) const {
    const engine::PixelRect into = SurfaceRectOf(*gameObject());
    if (into.w <= 0 || into.h <= 0) return;
    if (!has_) return;
    Place(commands_, frame_, into, background_, alpha * color.a, out.commands);
}

// ---- the page ----------------------------------------------------------------------------------

void CameraPopup::Describe(engine::TypeBuilder<CameraPopup>& t) {
    // Capture, Shake and SharePic are registered by name because nothing in this class calls them.
    t.Inherit<UIPage>()
        .Field("backing", &CameraPopup::backing)
        .Field("overlay", &CameraPopup::overlay)
        .Field("drag", &CameraPopup::drag)
        .Field("developedImage", &CameraPopup::developedImage)
        .Field("photoDisplay", &CameraPopup::photoDisplay)
        .Field("blackOverlay", &CameraPopup::blackOverlay)
        .Field("shareButton", &CameraPopup::shareButton)
        .Field("shutter", &CameraPopup::shutter)
        .Field("layer", &CameraPopup::layer)
        .Method("Capture", &CameraPopup::Capture)
        .Method("Shake", &CameraPopup::Shake)
        .Method("SharePic", &CameraPopup::SharePic);
}

std::filesystem::path CameraPopup::PhotoFile() { return engine::files::DataFolder() / "share.png"; }

void CameraPopup::Open() {
    UIPage::Open();
    shakes = 0;
    lastSubject = -1;
    if (overlay) overlay->SetActive(false);
    if (shareButton) shareButton->SetActive(false);
    if (shutter) shutter->SetActive(true);
    if (photoDisplay) photoDisplay->Clear();
    if (drag) {
        // The viewfinder comes back to the middle of the screen each time.
        drag->gameObject()->SetActive(true);
        if (auto* rt = drag->GetComponent<engine::RectTransform>()) {
            // The home is read on the first Open alone, before the viewfinder has been dragged
            // here; reading it each time would take the last dragged place for the middle.
            if (!homeKnown_) viewfinderHome_ = rt->anchoredPosition, homeKnown_ = true;
            rt->anchoredPosition = viewfinderHome_;
        }
    }
    if (backing) backing->color.a = 0;
}

void CameraPopup::Close() {
    UIPage::Close();
    // The dismissal after a share that counts pays it; a page the photo unlocked shows now.
    ShareManager::Instance().ShareContinue();
    Services().diary().ShowNewest();
}

void CameraPopup::UIUpdate() {
    if (!visible) return;
    const float dt = engine::Time::Get().deltaTime;
    // The world stays bright while it is framed; once a photo is out, the backdrop darkens to
    // half black behind it.
    if (backing) {
        const bool photo = photoDisplay && photoDisplay->HasPhoto();
        auto& a = backing->color.a;
        // Each frame covers a share of the way left: at dt = 0.05 that is 0.4, so the backdrop
        // goes from 0 to 0.2 on its way to 0.5. The cap at 1 makes a long frame land on the target
        // instead of passing it.
        a += ((photo ? 0.5f : 0.0f) - a) * std::min(1.0f, dt * 8);
    }
    // The photo shows through its cover a third more with each shake.
    if (blackOverlay) {
        // The cover aims for 1, 0.67, 0.33 and 0 after none, one, two and three shakes. The cast
        // comes before the division, which would otherwise drop the fraction.
        const float target = static_cast<float>(kShakesToDevelop - std::min(shakes, kShakesToDevelop)) / kShakesToDevelop;
        auto& a = blackOverlay->color.a;
        a += (target - a) * std::min(1.0f, dt * 5);
    }
}

void CameraPopup::Capture() {
    auto* w = world();
    auto* cam = engine::Camera::main();
    if (!w || !cam || !drag || !photoDisplay) return;
    const engine::PixelRect frame = SurfaceRectOf(*drag->gameObject());
    // Up to here nothing has changed, so a capture that cannot be made leaves the page and any
    // earlier photo as they were.
    if (frame.w <= 0 || frame.h <= 0) return;

    engine::DrawList list;
    engine::BuildWorldDrawList(*w, list);
    // Just the commands are moved out; list.clear is a separate member and still holds the sky's
    // colour.
    photoDisplay->Take(std::move(list.commands), frame, list.clear);
    shakes = 0;
    // The cover turns opaque at once, not through UIUpdate's fade, or the new photo would be seen
    // before the first shake.
    if (blackOverlay) blackOverlay->color.a = 1;
    if (overlay) overlay->SetActive(true);
    if (shareButton) shareButton->SetActive(false);
    // The viewfinder leaves; the photo takes its place.
    drag->gameObject()->SetActive(false);
    if (shutter) shutter->SetActive(false);
    if (developedImage) developedImage->SetTrigger("pop");

    std::string error;
    // Saving has to follow Take, since SavePhoto draws from the print. On failure the path is
    // emptied so that it cannot name an earlier photo, while the print can still be developed.
    if (SavePhoto(&error)) {
        filePath = PhotoFile().string();
    } else {
        filePath.clear();
        engine::LogWarning("The photo could not be kept: " + error);
    }

    // A photo subject under the middle of the viewfinder unlocks its diary page.
    lastSubject = -1;
    auto* rt = drag->GetComponent<engine::RectTransform>();
    const auto r = rt->screenRect();
    const engine::Vector3 centre = cam->ScreenToWorldPoint({r.x + r.w / 2, r.y + r.h / 2, 0});
    // The box reaches 1.2 world units to each side of the centre. The layer field is a bit mask,
    // not a layer number: layer 10 is the value 1024.
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapBoxAll({centre.x, centre.y}, {kSubjectBox, kSubjectBox}, 0, layer)) {
        auto* trigger = c->gameObject()->GetComponentInParent<CameraDiaryTrigger>();
        // The collider may sit on a child, so the trigger is looked for up through its parents.
        // The loop ends at the first active subject, so one photo triggers at most one.
        if (!trigger || !c->gameObject()->activeInHierarchy()) continue;
        engine::Log("got em!");
        lastSubject = trigger->diaryToUnlock;
        trigger->Trigger();
        break;
    }
}

// The error pointer must not be null, as it is written without a check.
bool CameraPopup::SavePhoto(std::string* error) {
    namespace fs = std::filesystem;
    // With an error code remove does not throw, and a file that is not there yet is no failure.
    std::error_code ec;
    const fs::path file = PhotoFile();
    fs::remove(file, ec);  // the last photo goes first, as a new one is taken
    if (!photoDisplay || !photoDisplay->HasPhoto()) {
        *error = "nothing framed";
        return false;
    }
    const PhotoPrint& print = *photoDisplay;
    const engine::PixelRect frame = print.frame();
    // The width is rounded and clamped, and the height follows from the clamped width to keep the
    // proportions: 1000 by 1500 becomes 720 by 1080, and 200 by 100 becomes 320 by 160. HasPhoto
    // above guarantees a frame width over zero.
    const int w = std::clamp(static_cast<int>(std::lround(frame.w)), kMinPhotoWidth, kMaxPhotoWidth);
    const int h = std::max(1, static_cast<int>(std::lround(w * frame.h / frame.w)));
    // The photo as the print shows it, at full size.
    engine::DrawList photo;
    photo.clear = print.background();
    // Full alpha, and no cover: the file shows the photo developed even though it is written
    // before the first shake.
    PhotoPrint::Place(print.commands(), frame, {0, 0, static_cast<float>(w), static_cast<float>(h)}, print.background(),
                      1, photo.commands);
    return ShareManager::DrawToPng(photo, w, h, file, error);
}

void CameraPopup::Shake() {
    // Shakes before a photo or after the third are ignored, so the "Develop" trigger fires once
    // per photo.
    if (!photoDisplay || !photoDisplay->HasPhoto() || shakes >= kShakesToDevelop) return;
    ++shakes;
    if (developedImage) developedImage->SetTrigger(shakes == kShakesToDevelop ? "Develop" : "Shake");
    if (shakes == kShakesToDevelop && shareButton) shareButton->SetActive(true);
}

void CameraPopup::SharePic() {
    // The first photo shared on a day pays; more photos that day are shared for the fun of it.
    const bool counts = engine::PlayerPrefs::GetString(kSharedDayKey, "") != Today();
    // The picture is shared whether it counts or not. The day is written only after a share that
    // succeeded and counted, so a failed one leaves the day's reward open.
    if (ShareManager::Instance().SharePicture(filePath, counts) && counts)
        engine::PlayerPrefs::SetString(kSharedDayKey, Today());
}
