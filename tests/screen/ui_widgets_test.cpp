// The engine's interface controls, each on a small canvas of its own: what a finger does to
// them and what they refuse.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "tests/support/world_fixture.h"

namespace {

class WidgetTest : public testsupport::GameWorldTest {
protected:
    // A 450x800 canvas of canvas units equal to pixels, with `children` under it.
    void Canvas(const std::string& children) {
        // The text is spliced into the JSON child list, so it may hold several objects separated
        // by commas. Each then answers to a path such as "Ui/S".
        Load(R"({ "name": "T", "objects": [ { "name": "Ui", "components": [ { "type": "Canvas",
            "referenceResolution": [450, 800], "matchWidthOrHeight": 1 } ], "children": [ )" + children + " ] } ] }");
    }
    // The path must name an existing object, because the result of Find is used without a check.
    template <class T> T* Get(const std::string& path) { return world->Find(path)->GetComponent<T>(); }
};

TEST_F(WidgetTest, ASliderFollowsTheFingerInsideItsEnds) {
    Canvas(R"({ "name": "S", "components": [ { "type": "RectTransform", "sizeDelta": [400, 40] }, { "type": "Image" },
        { "type": "Slider", "fillRect": { "ref": "Ui/S/Fill", "type": "RectTransform" } } ],
        "children": [ { "name": "Fill", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1] } ] } ] })");
    auto* s = Get<engine::Slider>("Ui/S");
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The track is 400 wide and centred on 450, so it runs from x = 25 to 425. The finger starts
    // at (125 - 25) / 400 = 0.25 and ends at 225, which is 0.5.
    Drag({125, 400}, {20, 0}, 5);  // from the left quarter to the right half, along the track
    EXPECT_NEAR(s->value(), 0.5f, 0.01f);
    EXPECT_NEAR(Get<engine::RectTransform>("Ui/S/Fill")->anchorMax.x, 0.5f, 0.01f);
    EXPECT_FALSE(heard.empty());
    // Values outside 0 to 1 are clamped and NAN becomes 0. With whole numbers on, 0.6 rounds up to
    // 1 and 0.4 down to 0.
    const struct {
        float set, kept;
        bool whole;
    } cases[] = {{-2, 0, false}, {7, 1, false}, {NAN, 0, false}, {0.6f, 1, true}, {0.4f, 0, true}};
    for (const auto& c : cases) {
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.kept) << c.set;
    }
}

// A paged view turns one page for a flick, settles back after a slow short pull, and lets a
// button inside it click only when the finger did not scroll.
TEST_F(WidgetTest, APagedScrollViewSnapsToPagesAndTakesDragsFromItsButtons) {
    // The viewport covers x from 75 to 375, and the content is three pages of 300. On page 0, B
    // lies at 175 to 275, under the middle of the screen, while Far lies at 425 to 525, beyond the
    // edge. A touch at 430 is therefore inside Far but outside the mask.
    Canvas(R"({ "name": "V", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "Image" },
        { "type": "RectMask" },
        { "type": "ScrollView", "content": { "ref": "Ui/V/C", "type": "RectTransform" }, "paged": true } ],
        "children": [ { "name": "C", "components": [ { "type": "RectTransform", "sizeDelta": [900, 300] } ],
          "children": [ { "name": "B", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
              "pivot": [0, 1], "anchoredPosition": [100, -100], "sizeDelta": [100, 100] }, { "type": "Image" },
              { "type": "Button" } ] },
            { "name": "Far", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
              "pivot": [0, 1], "anchoredPosition": [350, -100], "sizeDelta": [100, 100] }, { "type": "Image" } ] } ] } ] })");
    auto* view = Get<engine::ScrollView>("Ui/V");
    int clicks = 0;
    Get<engine::Button>("Ui/V/C/B")->onClick.AddListener([&] { ++clicks; });
    // No frame runs between this and the raycast, so the page must be in place at once.
    view->GoToPage(0, true);
    // Past the viewport's edge the content neither shows nor catches taps.
    EXPECT_EQ(engine::EventSystem::Raycast({430, 400}), nullptr);
    Tap({225, 400});
    EXPECT_EQ(clicks, 1);
    // The finger covers 120 of a 300 wide page, less than half. Settling on the nearest page would
    // go back to 0, so it is the speed of 40 a frame that turns it.
    Drag({225, 400}, {-40, 0}, 3);  // a quick flick left, starting on the button
    Run(1);
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(clicks, 1) << "the scroll took the press from the button";
    // This pull covers 60, a fifth of a page, at a tenth of the flick's speed.
    Drag({200, 400}, {-4, 0}, 15);  // slow and short: back to the page it was on
    Run(1);
    EXPECT_EQ(view->currentPage(), 1);
    // Page 1 sits 300 along a travel of 900 - 300 = 600, hence 0.5.
    EXPECT_NEAR(view->normalizedPosition().x, 0.5f, 0.01f);
    // The first call goes from page 1 to page 2; the second has nowhere left to go and must not
    // run past the end.
    view->NextPage();
    view->NextPage();
    Run(1);
    EXPECT_EQ(view->currentPage(), 2) << "no page beyond the last";
}

TEST_F(WidgetTest, AFreeScrollViewGlidesOnAndStopsAtItsEnd) {
    // Content of 1500 in a viewport of 300 leaves 1200 to scroll. Dragging upwards raises the
    // normalized y from 0 at the top towards 1 at the bottom.
    Canvas(R"({ "name": "V", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] }, { "type": "Image" },
        { "type": "ScrollView", "content": { "ref": "Ui/V/C", "type": "RectTransform" }, "horizontal": false, "vertical": true } ],
        "children": [ { "name": "C", "components": [ { "type": "RectTransform", "sizeDelta": [300, 1500] } ] } ] })");
    auto* view = Get<engine::ScrollView>("Ui/V");
    view->SetNormalizedPosition({0, 0});
    Drag({225, 300}, {0, 30}, 4);
    const float released = view->normalizedPosition().y;
    Run(0.2);
    EXPECT_GT(view->normalizedPosition().y, released) << "it glides on after the finger lifts";
    // Six drags of 240 make 1440, more than the 1200 of travel, so the end is reached even without
    // gliding. Each finger path, 300 to 540, stays inside the viewport, whose top is at 550.
    for (int i = 0; i < 6; ++i) Drag({225, 300}, {0, 60}, 4);
    Run(3);
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1);
    EXPECT_EQ(view->velocity(), engine::Vector2{});
}

TEST_F(WidgetTest, ATextFieldTypesPastesAndEndsOnEnter) {
    Canvas(R"({ "name": "F", "components": [ { "type": "RectTransform", "sizeDelta": [400, 80] }, { "type": "Image" },
        { "type": "InputField", "textComponent": { "ref": "Ui/F/T", "type": "TextBox" }, "characterLimit": 12 } ],
        "children": [ { "name": "T", "components": [ { "type": "RectTransform" }, { "type": "TextBox" } ] } ] })");
    engine::MemoryClipboard clipboard;
    engine::Clipboard::SetCurrent(&clipboard);
    auto* field = Get<engine::InputField>("Ui/F");
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Tap({225, 400});
    ASSERT_TRUE(field->focused());
    // The last letter takes two bytes in UTF-8. Removing a single byte would leave a broken
    // sequence at the end of the text.
    engine::Input::TextEntered("Pilco é");
    Frames(1);
    engine::Input::KeyDown(engine::Key::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "Pilco ") << "backspace takes a whole letter, not a byte of it";
    // Six of the twelve places are taken, so six letters fit and the paste is cut after "carrot",
    // ahead of its line break.
    clipboard.text = "carrots\nfor everyone";
    engine::Input::KeyDown(engine::Key::Paste);
    Frames(1);
    EXPECT_EQ(field->text(), "Pilco carrot") << "pasted lines join, up to the limit";
    // Both keys arrive in the same frame, and the copy must still take effect although Enter ends
    // the editing.
    engine::Input::KeyDown(engine::Key::Copy);
    engine::Input::KeyDown(engine::Key::Enter);
    Frames(1);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(clipboard.text, "Pilco carrot");
    EXPECT_EQ(ended, std::vector<std::string>{"Pilco carrot"});
    // The clipboard is a local object, so the shared pointer to it is cleared before it goes out
    // of scope.
    engine::Clipboard::SetCurrent(nullptr);

    // A limit of 0 means no limit, and a limit counts letters, not bytes: 1 keeps the whole first
    // three-byte letter. Tabs and carriage returns become spaces, while other control characters
    // and bytes that form no valid UTF-8 are dropped. The literal is split before "c" because c is
    // a hex digit and would otherwise be read as part of the escape.
    const struct {
        const char* in;
        int limit;
        const char* out;
    } cases[] = {{"a\tb\rc", 0, "a b c"}, {"ab\x01\x7f" "c", 0, "abc"}, {"\xff\xfe ok", 0, " ok"},
                 {"\xe3\x81\x82\xe3\x81\x84", 1, "\xe3\x81\x82"}, {"\xe3\x81", 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(engine::InputField::Clean(c.in, c.limit), c.out) << c.in;
}

TEST_F(WidgetTest, LayoutGroupsPlaceTheirActiveChildren) {
    // Three cells of 100 with two gaps of 15 fill the width of 330, so columns start at 0, 115 and
    // 230. Off stands between A and B, so counting it would push B to 230.
    Canvas(R"({ "name": "G", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
        "pivot": [0, 1], "sizeDelta": [330, 10] },
        { "type": "GridLayoutGroup", "cellSize": [100, 50], "cellSpacing": [15, 10], "columns": 3, "fitContent": true,
          "childAlignment": 0 } ],
        "children": [ { "name": "A", "components": [ { "type": "RectTransform" } ] },
                      { "name": "Off", "active": false, "components": [ { "type": "RectTransform" } ] },
                      { "name": "B", "components": [ { "type": "RectTransform" } ] },
                      { "name": "C", "components": [ { "type": "RectTransform" } ] },
                      { "name": "D", "components": [ { "type": "RectTransform" } ] } ] })");
    Frames(1);
    auto rect = [&](const char* n) { return Get<engine::RectTransform>(std::string("Ui/G/") + n)->rect(); };
    EXPECT_FLOAT_EQ(rect("A").x, 0);
    EXPECT_FLOAT_EQ(rect("B").x, 115) << "the switched-off child takes no cell";
    EXPECT_FLOAT_EQ(rect("C").x, 230);
    EXPECT_FLOAT_EQ(rect("D").x, 0);
    // D is the fourth active child and wraps to the second row, lower by a cell of 50 and a gap of
    // 10. With y pointing up, lower means smaller.
    EXPECT_FLOAT_EQ(rect("D").y, rect("A").y - 60);
    // The height starts at 10 and is fitted to 2 x 50 + 10 = 110.
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>("Ui/G")->sizeDelta.y, 110) << "two rows and the gap";
}

// Held half a second, a button with long-press listeners fires them and not its click; an
// element with PointerEvents reports a drag; a group faded out catches nothing.
TEST_F(WidgetTest, LongPressAndDragOnAnyElement) {
    // B is centred on (225, 400) and P, 200 higher, on (225, 600), so touches on one cannot land
    // on the other.
    Canvas(R"({ "name": "B", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" },
        { "type": "ButtonX" } ] },
        { "name": "P", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [100, 100] },
          { "type": "Image" }, { "type": "PointerEvents" }, { "type": "CanvasGroup" } ] })");
    auto* b = Get<engine::Button>("Ui/B");
    int clicks = 0, longs = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->onLongPress.AddListener([&] { ++longs; });
    engine::Input::PointerDown(0, {225, 400});
    Run(0.7);
    engine::Input::PointerUp(0, {225, 400});
    Frames(2);
    EXPECT_EQ(longs, 1);
    EXPECT_EQ(clicks, 0);
    // An ordinary tap after the long press must click again: the suppression lasts for that one
    // press.
    Tap({225, 400});
    EXPECT_EQ(clicks, 1);

    auto* p = Get<engine::PointerEvents>("Ui/P");
    std::vector<engine::Vector2> path;
    p->onDrag.AddListener([&](engine::Vector2 at) { path.push_back(at); });
    Drag({225, 600}, {10, 0}, 5);
    EXPECT_FALSE(path.empty());
    // Five steps of 10 from 225 end at 275, so the last position reported is where the finger
    // lifted.
    EXPECT_EQ(path.back(), (engine::Vector2{275, 600}));
    // The drag above reached P at this very point, so the empty raycast comes from the alpha. It
    // must count at once, as no frame runs in between.
    Get<engine::CanvasGroup>("Ui/P")->alpha = 0;
    EXPECT_EQ(engine::EventSystem::Raycast({225, 600}), nullptr);
}

}  // namespace
