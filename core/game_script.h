#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

// A list of things a player does, played into the game frame by frame: for pictures of the
// game in a given state, and for tests that walk the shipped interface. One step a line;
// '#' starts a comment. Positions are screen pixels from the top-left corner, as a picture of
// the screen is measured:
//
//   wait 1.5                  let the game run this many seconds
//   tap 60 60                 a short tap
//   press 220 400 0.8         hold the finger down this long (a long press), then lift
//   drag 300 500 100 500 0.4  from one point to another over this many seconds (default 0.3)
//   hold 220 400 60 400 2     long press at the first point, carry to the second, wait, lift
//   key back                  the back key (Escape)
//   type some text            text typed into the focused field
//   screenshot FILE           a picture of the screen now (where there is a surface)
//   call Canvas OpenOptions   a scene control: the named operation on the object at that path
//                             (a number or a word may follow as its argument)
struct GameScript {
    struct Step {
        enum class Kind { Wait, Tap, Press, Drag, Hold, Back, Type, Screenshot, Call } kind = Kind::Wait;
        engine::Vector2 a, b;  // top-left origin, as written
        float seconds = 0;
        std::string text;
        std::string method, arg;  // call
        int line = 0;
    };
    std::vector<Step> steps;

    // The script, or none with the line and what is wrong in `error`.
    static std::optional<GameScript> Parse(const std::string& text, std::string* error);
    static std::optional<GameScript> Load(const std::filesystem::path& file, std::string* error);
};

// Plays a script into the frame input, one call per frame before the world steps.
class ScriptPlayer {
public:
    explicit ScriptPlayer(GameScript script) : script_(std::move(script)) {}
    // Feeds this frame's input; `dt` is the frame about to run.
    void Frame(float dt);
    bool done() const { return next_ >= script_.steps.size() && phase_ == 0; }
    // Asked for by "screenshot" steps.
    std::function<void(const std::string& file)> takeScreenshot;

private:
    engine::Vector2 ToScreen(engine::Vector2 p) const;
    static void Call(const GameScript::Step& s);
    GameScript script_;
    std::size_t next_ = 0;
    int phase_ = 0;      // 0: start the next step; otherwise the running step's stage
    float elapsed_ = 0;  // seconds into the running step
    int frames_ = 0;
};
