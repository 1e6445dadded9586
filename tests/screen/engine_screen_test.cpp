// The engine's drawing, input, interface and animation, through the headless backend.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/anim/animation_curve.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "tests/support/world_fixture.h"

namespace {

using ScreenTest = testsupport::GameWorldTest;
namespace fs = std::filesystem;

// Runs a table of opening tags through ParseSvgInfo. Rows marked false carry a size of 0 by 0 that
// is never compared, since the size is checked only when the tag is accepted.
TEST(SvgInfo, ReadsSizeFromAttributesOrViewBoxAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="170">)", true, 140, 170},
        {R"(<svg width="240px" height='60px' data-pivot="0.5 0">)", true, 240, 60},
        {R"(<svg viewBox="0 0 90 30">)", true, 90, 30},
        {R"(<svg width="100%" height="100%" viewBox="0 0 50 50">)", true, 50, 50},
        {R"(<svg width="-5" height="10">)", false, 0, 0},
        {R"(<html>not a picture</html>)", false, 0, 0},
        {"", false, 0, 0},
        {R"(<svg width="12" height="1e9">)", false, 0, 0},
    };
    // A percentage gives no pixel size by itself, so the row with 100% takes its 50 by 50 from the
    // viewBox. A negative width, a root that is not svg and empty text all have to come back with
    // ok false.
    for (const auto& c : cases) {
        const engine::SpriteInfo info = engine::ParseSvgInfo(c.text);
        EXPECT_EQ(info.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(info.pixelSize.x, c.w) << c.text;
            EXPECT_FLOAT_EQ(info.pixelSize.y, c.h) << c.text;
        }
    }
    // The second number of data-pivot is the y of the pivot; the explicit 0 here must be read as
    // 0.
    EXPECT_FLOAT_EQ(engine::ParseSvgInfo(R"(<svg width="1" height="1" data-pivot="0.5 0">)").pivot.y, 0.0f);
}

// Each accepted row is resized to 300 by 100 and then read back with ParseSvgInfo, so the writer
// and the reader are held to the same idea of size. A null viewBox marks input that must give an
// empty string: another tag that merely starts with svg, a root tag that never closes, and no
// text.
TEST(SvgAtSize, SetsTheRootSizeStretchesTheViewBoxAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* viewBox;  // expected in the result; null: no result at all
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="800" viewBox="0 0 400 800"><rect/></svg>)",
         R"(viewBox="0 0 400 800")"},
        {R"(<?xml version="1.0"?><!-- sky --><svg width='40' height='20' preserveAspectRatio='xMidYMid meet' data-pivot="0.5 0"><g/></svg>)",
         R"(viewBox="0 0 40.000000 20.000000")"},
        {"<svg\n  viewBox=\"0 0 9 3\"\n><path d=\"M0 0\"/></svg>", R"(viewBox="0 0 9 3")"},
        {R"(<svgx width="4" height="4"></svgx>)", nullptr},
        {R"(<svg width="4" height="4)", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::string out = engine::SvgAtSize(c.text, 300, 100);
        if (!c.viewBox) {
            EXPECT_TRUE(out.empty()) << c.text;
            continue;
        }
        // The three attributes are matched as one run of text, so their order, spacing and quotes
        // are part of what this expects.
        EXPECT_NE(out.find(R"(width="300" height="100" preserveAspectRatio="none")"), std::string::npos) << out;
        // The second row has no viewBox, so one has to be made from its old 40 by 20 size. Without
        // it the drawing would keep its own coordinates and not stretch to the new size.
        EXPECT_NE(out.find(c.viewBox), std::string::npos) << out;
        // The size and aspect this sets are the only ones left; everything else is as written.
        EXPECT_EQ(out.find("width=", out.find("width=") + 1), std::string::npos) << out;
        // Only the second row contains this word, in its old preserveAspectRatio; finding it would
        // mean that the old value survived beside the new one.
        EXPECT_EQ(out.find("meet"), std::string::npos) << out;
        const engine::SpriteInfo info = engine::ParseSvgInfo(out);
        EXPECT_TRUE(info.ok) << out;
        EXPECT_FLOAT_EQ(info.pixelSize.x, 300) << out;
        EXPECT_FLOAT_EQ(info.pixelSize.y, 100) << out;
    }
    // The namespace declaration is looked for separately because ParseSvgInfo does not need it:
    // the rows above without one are still accepted.
    EXPECT_NE(engine::SvgAtSize(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"><g/></svg>)", 5, 5)
                  .find(R"(xmlns="http://www.w3.org/2000/svg")"),
              std::string::npos);
    // The root here closes itself with a slash, and its pivot must still come through the rewrite.
    EXPECT_FLOAT_EQ(engine::ParseSvgInfo(engine::SvgAtSize(R"(<svg width="1" height="1" data-pivot="0.5 0"/>)", 5, 5)).pivot.y, 0);
}

// The camera stands at (10, 2) and sees 4 units up and down. On a screen of 450 by 800 that is
// 2.25 units to each side, so the view runs from 7.75 to 12.25 across and from -2 to 6 up.
TEST_F(ScreenTest, CameraConvertsBothWaysAndSortsBoxesByView) {
    Load(R"({ "name": "T", "objects": [ { "name": "Cam", "position": [10, 2, -10],
        "components": [ { "type": "Camera", "orthographicSize": 4 } ] } ] })");
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // 800 pixels for 8 units: 100 pixels a unit; the centre of the screen is the camera.
    const auto centre = cam->ScreenToWorldPoint({225, 400, 0});
    EXPECT_NEAR(centre.x, 10, 1e-4);
    EXPECT_NEAR(centre.y, 2, 1e-4);
    // The point lies 1.5 units right of the camera and 1.5 below it, so it lands 150 pixels from
    // the centre each way: 225 + 150 = 375 and 400 - 150 = 250. Screen y grows upwards, as world y
    // does.
    const auto p = cam->WorldToScreenPoint({11.5f, 0.5f, 0});
    EXPECT_NEAR(p.x, 375, 1e-3);
    EXPECT_NEAR(p.y, 250, 1e-3);
    const auto back = cam->ScreenToWorldPoint(p);
    EXPECT_NEAR(back.x, 11.5, 1e-4);
    // The three boxes move right across the view's edge at 12.25: 9 to 11 is inside, 12 to 13
    // straddles the edge, and 13 to 14 is past it.
    EXPECT_EQ(cam->Test({{9, 1}, {11, 3}}), engine::InView::Fully);
    EXPECT_EQ(cam->Test({{12, 1}, {13, 3}}), engine::InView::Partly);
    EXPECT_EQ(cam->Test({{13, 1}, {14, 3}}), engine::InView::Outside);
}

// Draws a scene into an offscreen picture and reads back one pixel's colour.
struct Drawn {
    std::unique_ptr<engine::Display> display;
    engine::DrawList list;
};

TEST_F(ScreenTest, LayersOrderAndTintsDecideWhatIsOnTop) {
    Load(R"({ "name": "T", "objects": [
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Front", "components": [ { "type": "SpriteRenderer", "sprite": "art/home/carrot_5.svg",
            "sortingLayer": "Characters", "order": 0 } ] },
        { "name": "Back", "components": [ { "type": "SpriteRenderer", "sprite": "art/home/mushroom_house.svg",
            "sortingLayer": "Props", "order": 50, "material": "night" } ] },
        { "name": "Gone", "position": [100, 0, 0], "components": [ { "type": "SpriteRenderer", "sprite": "art/home/tree.svg" } ] } ] })");
    Frames(1);
    engine::DrawList list;
    engine::BuildDrawList(*world, list);
    // Off-view sprites are left out; the layer beats the order.
    ASSERT_EQ(list.commands.size(), 2u);
    // Commands are listed from back to front. The house comes first although its order is 50
    // against the carrot's 0 and it stands later in the scene.
    EXPECT_EQ(list.commands[0].path, "art/home/mushroom_house.svg");
    EXPECT_EQ(list.commands[1].path, "art/home/carrot_5.svg");
    // Only the house names this material, so the new tint must reach its command and leave the
    // carrot's at full red.
    engine::Material::Shared("night")->color = {0.5f, 0.5f, 0.5f, 1};
    // The same list is passed again. Its first command must show the new tint, so a build has to
    // replace what the list held instead of adding to it.
    engine::BuildDrawList(*world, list);
    EXPECT_FLOAT_EQ(list.commands[0].color.r, 0.5f);
    EXPECT_FLOAT_EQ(list.commands[1].color.r, 1.0f);
    // The material is fetched by name and not through this test's world, so the colour is put back
    // to keep the tint from reaching later users of it.
    engine::Material::Shared("night")->color = engine::Color::White();
}

// An offscreen surface of the phone's size for a test's frames.
std::unique_ptr<engine::Display> Offscreen(std::string* error) {
    engine::DisplayOptions o;
    o.window = false;
    return engine::Display::Open(o, error);
}

TEST_F(ScreenTest, OffscreenFrameIsWrittenAndAMissingPictureIsASoftStandInLoggedOnce) {
    Load(R"({ "name": "T", "objects": [
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera", "backgroundColor": [0, 0, 1, 1] } ] },
        { "name": "Lost", "components": [ { "type": "SpriteRenderer", "sprite": "art/nowhere/lost.svg" } ] },
        { "name": "Ui", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Label", "components": [ { "type": "RectTransform", "sizeDelta": [600, 200] },
                { "type": "TextBox", "text": "Pilco", "font": "/nowhere/font.ttf" } ] } ] } ] })");
    std::string error;
    auto display = Offscreen(&error);
    ASSERT_TRUE(display) << error;
    // Three frames ask for the same missing picture and font. The counts of one below hold only if
    // a failed load is remembered, not tried and logged again on each draw.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        display->Draw(*world);
    }
    EXPECT_EQ(engine::LogSink::Get().Count("Picture missing or unreadable: art/nowhere/lost.svg"), 1u);
    EXPECT_EQ(engine::LogSink::Get().Count("Font missing or unreadable: /nowhere/font.ttf"), 1u);
    // The process id keeps test runs that go on side by side from writing to the same file.
    const fs::path png = fs::temp_directory_path() / ("pilco-screen-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(display->SavePng(png, &error)) << error;
    // A size check only shows that a picture was written; the pixels are not compared.
    EXPECT_GT(fs::file_size(png), 100u);
    fs::remove(png);
}

TEST_F(ScreenTest, APictureScaledFarBeyondTheWindowIsDrawnFromACappedCopySaidOnce) {
    // A tree scaled by 40 in a scene file: 7040 by 9600 pixels as asked.
    Load(R"({ "name": "T", "objects": [
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Giant", "scale": 40, "components": [ { "type": "SpriteRenderer", "sprite": "art/home/tree.svg" } ] },
        { "name": "Small", "components": [ { "type": "SpriteRenderer", "sprite": "art/home/bush.svg" } ] } ] })");
    std::string error;
    auto display = Offscreen(&error);
    ASSERT_TRUE(display) << error;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        display->Draw(*world);
    }
    // The copy keeps the picture's proportions: 7040 by 9600 divided by 4 is 1760 by 2400. The
    // whole message is matched, so a change to its wording or to the cap has to be made here as
    // well.
    EXPECT_EQ(engine::LogSink::Get().Count(
                  "Picture art/home/tree.svg would be drawn at 7040x9600, far larger than the window; drawn from a "
                  "1760x2400 copy"),
              1u);
    EXPECT_FALSE(Logged("Picture art/home/bush.svg would be drawn"));
    // One texture for each picture after three frames: the capped copy is reused, not made anew on
    // every draw.
    EXPECT_EQ(display->cachedTextures(), 2u);
}

TEST_F(ScreenTest, PicturesOfManyPlacesInQuickSuccessionStayWithinTheTextureBudget) {
    // One picture drawn at a new size every frame, as a trip through many places would ask
    // for new pictures: about 120 MB of them within four seconds.
    Load(R"({ "name": "T", "objects": [
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Bush", "components": [ { "type": "SpriteRenderer", "sprite": "art/home/bush.svg" } ] } ] })");
    std::string error;
    auto display = Offscreen(&error);
    ASSERT_TRUE(display) << error;
    engine::Transform& t = world->Find("Bush")->transform();
    std::size_t most = 0;
    for (int i = 0; i <= 240; ++i) {
        // The scale climbs from 2 to 4.88 over 241 frames, in steps of 0.012, so that successive
        // frames ask for slightly larger pictures.
        const float k = 2.0f + 0.012f * static_cast<float>(i);
        t.localScale = {k, k, 1};
        Frames(1);
        display->Draw(*world);
        // The cache is sampled on every tenth frame, at i = 9, 19 and so on up to 239, and the
        // largest sample is kept.
        if (i % 10 == 9) most = std::max(most, display->cachedBytes());
    }
    // The limit is 32 MiB, or 33,554,432 bytes.
    EXPECT_LE(most, 32u << 20);
    // This guards the other side of the budget: a cache that emptied itself on each frame would
    // pass the check above but fail here.
    EXPECT_GT(display->cachedTextures(), 10u) << "recent pictures are kept";
}

TEST_F(ScreenTest, TouchesHaveABeganAndAnEndedFrameWithTheirMovement) {
    engine::Input::PointerDown(0, {100, 100});
    // The finger goes down and up before a single frame has run. The touch must still show a Began
    // frame and then an Ended frame, so that code polling once a frame cannot miss a quick tap.
    engine::Input::PointerUp(0, {100, 100});
    Frames(1);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(engine::Input::touchCount(), 0);

    engine::Input::PointerDown(0, {10, 10});
    Frames(1);
    engine::Input::PointerMove(0, {13, 14});
    // Both moves fall within one frame, so the delta is their sum: from (10, 10) to (16, 18) is
    // (6, 8), not the (3, 4) of the last move alone.
    engine::Input::PointerMove(0, {16, 18});
    Frames(1);
    auto t = engine::Input::GetTouch(0);
    EXPECT_EQ(t.phase, engine::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.deltaPosition.x, 6);
    EXPECT_FLOAT_EQ(t.deltaPosition.y, 8);
    Frames(1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    // A held touch also reads as mouse button 0, even while it is not moving.
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_FALSE(engine::Input::GetTouch(5).phase == engine::TouchPhase::Moved);  // out of range: a default, logged
    EXPECT_TRUE(Logged("Input.GetTouch: no touch 5"));
}

// Counts the clicks a button's event sends it.
class ClickCounter : public engine::Component {
public:
    int clicks = 0;
    void Click() { ++clicks; }
    static void Describe(engine::TypeBuilder<ClickCounter>& t) { t.Method("Click", &ClickCounter::Click); }
};

TEST_F(ScreenTest, AButtonClicksOnlyWhenTheTouchBeganAndEndedOnIt) {
    // Registration has to come before Load, because the scene asks for the component by this name.
    engine::TypeRegistry::Get().Register<ClickCounter>("ClickCounter");
    Load(R"({ "name": "T", "objects": [
        { "name": "Ui", "components": [ { "type": "Canvas", "referenceResolution": [450, 800] } ], "children": [
            { "name": "Ok", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 100] },
                { "type": "Image" }, { "type": "ClickCounter" },
                { "type": "Button", "onClick": [ { "target": { "ref": "Ui/Ok" }, "method": "Click" } ] } ] } ] } ] })");
    auto* counter = world->Find("Ui/Ok")->GetComponent<ClickCounter>();
    struct Case {
        engine::Vector2 down, up;
        int clicks;
    } cases[] = {{{225, 400}, {230, 410}, 1}, {{225, 400}, {20, 20}, 0}, {{20, 20}, {225, 400}, 0}};
    for (const auto& c : cases) {
        // One counter serves all the cases, so each starts again from zero.
        counter->clicks = 0;
        engine::Input::PointerDown(0, c.down);
        Frames(1);
        engine::Input::PointerMove(0, c.up);
        engine::Input::PointerUp(0, c.up);
        // The first frame delivers the end of the touch and the second lets it disappear, so the
        // next case can use finger 0 afresh.
        Frames(2);
        EXPECT_EQ(counter->clicks, c.clicks);
    }
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI({225, 400}));
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI({10, 10}));
    // A canvas group that lets taps through makes the button invisible to the pointer.
    world->Find("Ui/Ok")->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI({225, 400}));
}

TEST(AnimationCurve, HermiteSegmentsAsCurveEditorsDrawThem) {
    const auto lin = engine::AnimationCurve::Linear(0, 0, 2, 4);
    const auto ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        const engine::AnimationCurve* c;
        // The straight line rises 2 per unit of time and holds its end values outside the keys,
        // giving 0 at -1 and 4 at 3. The eased curve follows 3s² - 2s³: at 0.25 that is 0.1875 -
        // 0.03125 = 0.15625.
        float t, v;
    } cases[] = {{&lin, -1, 0}, {&lin, 0.5f, 1}, {&lin, 1, 2}, {&lin, 3, 4},
                 {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 1.5f, 1}};
    for (const auto& c : cases) EXPECT_NEAR(c.c->Evaluate(c.t), c.v, 1e-5) << c.t;
    // A key here is time, value, incoming tangent and outgoing tangent. Infinite tangents make a
    // step: the value stays at 1 until time 1 is reached and is 5 from then on.
    engine::AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, INFINITY, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    engine::AnimationCurve bad;
    // A key needs at least a time and a value; one holding a lone number is refused with an
    // exception.
    EXPECT_THROW(bad.ReadJson(nlohmann::json::parse(R"([[0]])")), engine::Error);
}

// Keeps the argument of each clip event in order of arrival, so a test can tell both what was sent
// and how often.
class EventLog : public engine::Component {
public:
    std::vector<std::string> got;
    void Note(const std::string& s) { got.push_back(s); }
    static void Describe(engine::TypeBuilder<EventLog>& t) { t.Method("Note", &EventLog::Note); }
};

TEST_F(ScreenTest, AnimatorFollowsTriggersBooleansExitTimesAndCallsClipEvents) {
    engine::TypeRegistry::Get().Register<EventLog>("EventLog");
    const fs::path dir = fs::temp_directory_path() / ("pilco-anim-" + std::to_string(::getpid()));
    fs::create_directories(dir / "anims");
    {
        // The stream is a temporary that closes at the end of the statement, so the clip is fully
        // on disk before the scene is loaded.
        std::ofstream(dir / "anims" / "wave.json") << R"({ "length": 0.5, "loop": false,
            "curves": [ { "path": "", "property": "rotation", "keys": [[0, 0], [0.5, 30]] } ],
            "events": [ { "time": 0.25, "function": "Note", "arg": "waved" } ] })";
        std::ofstream(dir / "anims" / "idle.json") << R"({ "length": 1, "loop": true,
            "active": [ { "path": "Hat", "keys": [[0, true], [0.5, false]] } ] })";
    }
    // Clip paths in the scene are relative to this root, so it has to be set before Load.
    engine::Resources::SetRoot(dir);
    Load(R"({ "name": "T", "objects": [ { "name": "Pilco", "components": [ { "type": "EventLog" },
        { "type": "Animator", "defaultState": "Idle",
          "parameters": [ { "name": "Wave", "type": "Trigger" }, { "name": "Asleep", "type": "Bool" } ],
          "states": [ { "name": "Idle", "clip": "anims/idle.json" }, { "name": "Wave", "clip": "anims/wave.json" },
                      { "name": "Sleep", "clip": "anims/missing.json" } ],
          "transitions": [ { "from": "Any", "to": "Sleep", "conditions": [ { "parameter": "Asleep", "mode": "If" } ] },
                           { "from": "Idle", "to": "Wave", "conditions": [ { "parameter": "Wave", "mode": "If" } ] },
                           { "from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ],
        "children": [ { "name": "Hat" } ] } ] })");
    auto* pilco = world->Find("Pilco");
    auto* anim = pilco->GetComponent<engine::Animator>();
    auto* log = pilco->GetComponent<EventLog>();
    EXPECT_TRUE(Logged("Animation clip missing or unreadable: anims/missing.json"));
    // 36 frames are 0.6 seconds, beyond the key at 0.5 that switches the hat off and before the
    // clip loops at 1.
    Frames(36, 1.0f / 60);  // past half a second of the idle clip
    EXPECT_FALSE(pilco->transform().Find("Hat")->gameObject()->activeSelf());
    anim->SetTrigger("Wave");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Wave"));
    Frames(20);
    // The wave has now run for 21 frames, or 0.35 seconds, so its event at 0.25 has been passed
    // and must have fired exactly once.
    EXPECT_EQ(log->got, std::vector<std::string>{"waved"});
    // Keys given as [time, value] have flat tangents: the turn eases in and out.
    const float s = 21.0f / 60 / 0.5f;
    EXPECT_NEAR(pilco->transform().localRotation, 30 * (3 * s * s - 2 * s * s * s), 0.05f);
    Frames(20);
    // Exit time counts in clip lengths, so 1 means the end of the clip at 0.5 seconds, passed by
    // now at 41 frames. Staying in Idle also shows that the trigger was used up; if it were still
    // set, the wave would start again.
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(log->got.size(), 1u);
    anim->SetBool("Asleep", true);
    Frames(2);
    // The state whose clip could not be read can still be entered; the missing file costs only its
    // animation.
    EXPECT_TRUE(anim->IsInState("Sleep"));
    // The content root outlives this test's world, so it is pointed back at the real content
    // before the temporary folder is deleted.
    engine::Resources::SetRoot(PILCO_SOURCE_CONTENT);
    fs::remove_all(dir);
}

}  // namespace
