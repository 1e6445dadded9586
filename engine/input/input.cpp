/*
 * Gathers pointer, key and text reports and turns them into one steady picture per frame. The
 * reporting calls only append to queues in a single shared State. BeginFrame then drops finished
 * touches, publishes the queued text and keys, and replays the pointer events in order. Queries
 * read what was published, so a report becomes visible only after the next BeginFrame. Nothing
 * here locks, so all of these calls belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

enum class Kind { Down, Move, Up, Cancel, Back };
struct Event {
    Kind kind;
    int finger;
    Vector2 pos;
};

struct State {
    std::vector<Event> queue;
    std::vector<Touch> touches;
    std::vector<Vector2> frameStart;  // each touch's position when the frame began
    Vector2 mouse;
    bool back = false;
    // The queue half fills between frames; the other half is what queries read until the next
    // BeginFrame.
    std::string typedQueue, typed;
    std::vector<Key> keyQueue, keys;
    bool down = false, up = false;
};

State& S() {
    static State s;
    return s;
}

// The result points into a vector, so it must not be kept across a push_back or an erase.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        LogError("Input.GetTouch: no touch " + std::to_string(index));
        return {};
    }
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int button) {
    if (button != 0) return false;
    for (const auto& t : S().touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
    return false;
}
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
bool Input::backPressed() { return S().back; }

void Input::PointerDown(int f, Vector2 p) { S().queue.push_back({Kind::Down, f, p}); }
void Input::PointerMove(int f, Vector2 p) { S().queue.push_back({Kind::Move, f, p}); }
void Input::PointerUp(int f, Vector2 p) { S().queue.push_back({Kind::Up, f, p}); }
void Input::PointerCancel(int f) { S().queue.push_back({Kind::Cancel, f, {}}); }
void Input::TextEntered(const std::string& utf8) { S().typedQueue += utf8; }
void Input::KeyDown(Key key) { S().keyQueue.push_back(key); }
const std::string& Input::textInput() { return S().typed; }
bool Input::keyPressed(Key key) { return std::find(S().keys.begin(), S().keys.end(), key) != S().keys.end(); }

void Input::BackKey() { S().queue.push_back({Kind::Back, 0, {}}); }

void Input::BeginFrame() {
    State& s = S();
    // Finished touches stay listed for the frame in which they ended, and leave at the start of
    // the next.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.back = s.down = s.up = false;
    s.typed = std::move(s.typedQueue);
    // A moved-from string has an unspecified value; clearing it guarantees that old text is not
    // delivered twice.
    s.typedQueue.clear();
    s.keys = std::move(s.keyQueue);
    s.keyQueue.clear();

    std::vector<Event> later;
    std::vector<int> begunNow;
    for (std::size_t i = 0; i < s.queue.size(); ++i) {
        const Event& e = s.queue[i];
        // A finger that went down this frame is seen down for one whole frame before it lifts,
        // so a quick tap still has a Began frame and an Ended frame.
        const bool deferred = std::find(begunNow.begin(), begunNow.end(), e.finger) != begunNow.end() &&
                              (e.kind == Kind::Up || e.kind == Kind::Cancel);
        // Once one event of a finger is held back, its later ones wait too, which keeps that
        // finger's order. Back carries finger 0 without belonging to it, so it is exempt. With
        // Down and Up of finger 0 queued, the first BeginFrame shows Began and holds the Up, the
        // second shows Ended, and the third drops the touch.
        if (deferred || (!later.empty() && e.kind != Kind::Back &&
                         std::any_of(later.begin(), later.end(), [&](const Event& l) { return l.finger == e.finger; }))) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case Kind::Back: s.back = true; break;
            case Kind::Down: {
                if (FindTouch(e.finger)) break;  // a repeated press without a release
                Touch t;
                t.fingerId = e.finger;
                t.position = t.startPosition = e.pos;
                t.phase = TouchPhase::Began;
                s.touches.push_back(t);
                begunNow.push_back(e.finger);
                s.down = true;
                s.mouse = e.pos;
                break;
            }
            case Kind::Move: {
                // A move without a touch, such as a hovering mouse, still updates this position.
                s.mouse = e.pos;
                if (Touch* t = FindTouch(e.finger)) {
                    // Several moves in one frame add up: x going 10, 14, 20 gives 4 + 6 = 10.
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    // A touch that moves in its first frame keeps Began, so its start is not
                    // hidden.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            }
            case Kind::Up:
            case Kind::Cancel: {
                if (Touch* t = FindTouch(e.finger)) {
                    // A cancel carries no position, so the touch and the mouse keep their last
                    // ones.
                    if (e.kind == Kind::Up) {
                        t->deltaPosition += e.pos - t->position;
                        t->position = e.pos;
                        s.mouse = e.pos;
                    }
                    t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                    s.up = true;
                }
                break;
            }
        }
    }
    // Held events come first in the next frame's queue, ahead of new reports.
    s.queue = std::move(later);
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
