#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class World;

// Keys the interface's text fields and menus listen for; everything typed arrives as text.
enum class Key { Backspace, Delete, Enter, Left, Right, Home, End, Copy, Paste, Cut, SelectAll };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger (or the mouse's left button) on the screen during this frame. Positions are screen
// pixels from the bottom-left; deltaPosition is the movement during this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    Vector2 startPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Pointer state as the frame sees it. The window (or a test) reports what happened since the
// last frame; the frame's first step turns that into touches with phases, so every component
// of one frame sees the same picture.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // index out of range: a default touch, logged
    static const std::vector<Touch>& touches();
    // The last pointer position, held or not.
    static Vector2 mousePosition();
    // Button 0: any pointer held / pressed this frame / released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The back key (Escape, the window's back gesture) was pressed this frame.
    static bool backPressed();

    // What was typed this frame (UTF-8) and which editing keys went down.
    static const std::string& textInput();
    static bool keyPressed(Key key);

    // What the window or a test reports between frames.
    static void TextEntered(const std::string& utf8);
    static void KeyDown(Key key);
    static void PointerDown(int fingerId, Vector2 position);
    static void PointerMove(int fingerId, Vector2 position);
    static void PointerUp(int fingerId, Vector2 position);
    static void PointerCancel(int fingerId);
    static void BackKey();

    // The frame's first step (installed by InstallFrameInput).
    static void BeginFrame();
    static void Reset();

    // A scripted tap for tests: down now, up after the next frame.
    static void Tap(Vector2 position) {
        PointerDown(0, position);
        PointerUp(0, position);
    }
};

}  // namespace engine
