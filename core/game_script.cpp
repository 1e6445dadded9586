/*
 * Turns a text of one-line steps into a list, then plays that list as pointer, key and text input.
 * Load reads a file and hands its text to Parse, which gives either the full list or an error
 * naming the line. ScriptPlayer::Frame must run before the world steps: it keeps its place in the
 * list, and the stage and time of the running step, from one call to the next. Steps that address
 * a scene object go through Call, and a failure there is logged while the script carries on.
 */
#include "core/game_script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/render/screen.h"

namespace {

// The whole word must be a finite number of at most 1e6 either way, so "12px", "nan" and "2e6"
// fail; `out` is written only on success.
bool Number(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v) || std::abs(v) > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

// The first bad line ends parsing with no partial script. Text with no steps still gives a script,
// and its player is done from the start.
std::optional<GameScript> GameScript::Parse(const std::string& text, std::string* error) {
    GameScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        // Blank and comment lines count too, so the number in an error or warning matches the
        // file.
        ++lineNo;
        // A comment starts at a '#' that opens the line or follows white space: typed text such as
        // a pasted code may hold a '#' of its own.
        for (std::size_t hash = raw.find('#'); hash != std::string::npos; hash = raw.find('#', hash + 1))
            if (hash == 0 || raw[hash - 1] == ' ' || raw[hash - 1] == '\t') {
                // "type ab#c # note" becomes "type ab#c": the first '#' follows a letter and
                // stays.
                raw.erase(hash);
                while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.pop_back();
                break;
            }
        std::istringstream in(raw);
        std::string word;
        if (!(in >> word)) continue;
        Step s;
        s.line = lineNo;
        using K = Step::Kind;
        auto point = [&](engine::Vector2& p) { return Number(in, p.x) && Number(in, p.y); };
        auto rest = [&] {
            std::string r;
            std::getline(in, r);
            // The spaces before a comment are not part of what the step says.
            const auto first = r.find_first_not_of(" \t");
            const auto last = r.find_last_not_of(" \t\r");
            return first == std::string::npos ? std::string() : r.substr(first, last - first + 1);
        };
        if (word == "wait") {
            s.kind = K::Wait;
            if (!Number(in, s.seconds) || s.seconds < 0) return fail("wait wants a number of seconds");
        } else if (word == "tap") {
            s.kind = K::Tap;
            if (!point(s.a)) return fail("tap wants x and y");
        } else if (word == "press") {
            s.kind = K::Press;
            if (!point(s.a) || !Number(in, s.seconds) || s.seconds < 0) return fail("press wants x, y and seconds");
        } else if (word == "drag" || word == "hold") {
            s.kind = word == "drag" ? K::Drag : K::Hold;
            if (!point(s.a) || !point(s.b)) return fail(word + " wants x1 y1 x2 y2");
            // The optional fifth number differs in meaning: for a drag it is the travel time, for
            // a hold the rest at the second point before lifting.
            s.seconds = word == "drag" ? 0.3f : 1.0f;
            float given = 0;
            if (Number(in, given)) {
                if (given < 0) return fail(word + ": seconds cannot be negative");
                s.seconds = given;
            }
        } else if (word == "key") {
            s.kind = K::Back;
            if (rest() != "back") return fail("the only key is \"back\"");
        } else if (word == "type") {
            s.kind = K::Type;
            s.text = rest();
        } else if (word == "call") {
            s.kind = K::Call;
            // Both are read as single words, so neither the path nor the operation can contain a
            // space; whatever follows is the argument.
            if (!(in >> s.text >> s.method)) return fail("call wants an object path and an operation");
            s.arg = rest();
        } else if (word == "screenshot") {
            s.kind = K::Screenshot;
            s.text = rest();
            if (s.text.empty()) return fail("screenshot wants a file name");
        } else {
            return fail("unknown step \"" + word + "\"");
        }
        // The kinds left out here have already taken the rest of their line as text or argument.
        if (s.kind != K::Type && s.kind != K::Screenshot && s.kind != K::Back && s.kind != K::Call) {
            std::string extra;
            if (in >> extra) return fail("too many values for " + word);
        }
        script.steps.push_back(std::move(s));
    }
    return script;
}

std::optional<GameScript> GameScript::Load(const std::filesystem::path& file, std::string* error) {
    auto text = engine::files::ReadFile(file);
    if (!text) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::string why;
    auto script = Parse(*text, &why);
    if (!script && error) *error = file.string() + ", " + why;
    return script;
}

// With several scenes loaded, the first one that has the path wins.
void ScriptPlayer::Call(const GameScript::Step& s) {
    engine::World* w = engine::World::current();
    // Switched-off objects too: a page is off until it opens.
    engine::Object* o = nullptr;
    if (w)
        for (engine::Scene* scene : w->scenes().LoadedScenes())
            if (!o) o = scene->FindPath(s.text);
    if (!o) {
        engine::LogWarning("Script line " + std::to_string(s.line) + ": no object \"" + s.text + "\"");
        return;
    }
    nlohmann::json arg;
    if (!s.arg.empty()) {
        char* end = nullptr;
        // An argument that is a number from end to end is passed as one, whole values as integers:
        // "3" gives 3, "2.5" gives 2.5, "3a" stays text.
        const double v = std::strtod(s.arg.c_str(), &end);
        arg = *end == '\0' ? nlohmann::json(v) : nlohmann::json(s.arg);
        if (*end == '\0' && v == std::floor(v)) arg = static_cast<long long>(v);
    }
    engine::MethodArg a;
    if (!s.arg.empty()) a.value = &arg;
    engine::Guarded([&] {
        if (!engine::TypeRegistry::Get().SendMessage(*o, s.method, a))
            engine::LogWarning("Script line " + std::to_string(s.line) + ": \"" + s.text + "\" has no operation " + s.method);
    });
}

// Script positions count down from the top and the input's count up from the bottom: on a screen
// 800 high, y 60 becomes 740.
engine::Vector2 ScriptPlayer::ToScreen(engine::Vector2 p) const {
    return {p.x, static_cast<float>(engine::Screen::height) - p.y};
}

void ScriptPlayer::Frame(float dt) {
    using K = GameScript::Step::Kind;
    using engine::Input;
    // Several steps that take no time (a key, typing) may go in one frame.
    for (int guard = 0; guard < 64; ++guard) {
        if (next_ >= script_.steps.size()) return;
        const auto& s = script_.steps[next_];
        // Stage, time and frame count start from zero for each step; done() also relies on the
        // stage being back at 0 after the last one.
        auto finish = [&] {
            ++next_;
            phase_ = 0;
            elapsed_ = 0;
            frames_ = 0;
        };
        switch (s.kind) {
            case K::Wait:
                if (phase_ == 0) phase_ = 1;
                // The small tolerance absorbs rounding in the summed frame times. At 1/60 s a
                // frame, "wait 0.05" lets three frames run, and the next step starts in the fourth
                // call.
                if (elapsed_ >= s.seconds - 1e-4f) {
                    finish();
                    continue;
                }
                elapsed_ += dt;
                return;
            // These three return after finishing, so the world steps once before the following
            // step plays.
            case K::Back: Input::BackKey(); finish(); return;
            case K::Type: Input::TextEntered(s.text); finish(); return;
            case K::Call: Call(s); finish(); return;
            case K::Screenshot:
                // Taken before this frame's step, the picture shows the world as the previous
                // frame left it.
                if (takeScreenshot) takeScreenshot(s.text);
                finish();
                continue;
            case K::Tap:
                // Down this frame, up after one held frame, two frames for the click to land.
                if (phase_ == 0) {
                    Input::PointerDown(0, ToScreen(s.a));
                    phase_ = 1;
                } else if (phase_ == 1) {
                    Input::PointerUp(0, ToScreen(s.a));
                    phase_ = 2;
                } else if (++frames_ >= 2) {
                    finish();
                    continue;
                }
                return;
            case K::Press:
            case K::Drag:
            case K::Hold: {
                // The three gestures share one timeline of press, move and rest. "hold 220 400 60
                // 400 2" presses until 0.7 s, moves until 1.2 s and lifts at 3.2 s.
                const float pressFor = s.kind == K::Hold ? 0.7f : s.kind == K::Press ? s.seconds : 0.0f;
                const float moveFor = s.kind == K::Press ? 0.0f : s.kind == K::Drag ? s.seconds : 0.5f;
                const float restFor = s.kind == K::Hold ? s.seconds : 0.0f;
                if (phase_ == 0) {
                    Input::PointerDown(0, ToScreen(s.a));
                    phase_ = 1;
                    return;
                }
                if (phase_ == 3) {
                    if (++frames_ >= 2) {
                        finish();
                        continue;
                    }
                    return;
                }
                elapsed_ += dt;
                const float moving = elapsed_ - pressFor;
                // In that hold, 0.95 s is 0.25 s into the move, so k is 0.5 and x is 140. The
                // clamp keeps the pointer on the second point during the rest, and a zero travel
                // time jumps straight there.
                if (moving > 0 && s.kind != K::Press) {
                    const float k = moveFor > 0 ? std::min(1.0f, moving / moveFor) : 1.0f;
                    Input::PointerMove(0, ToScreen(engine::Vector2::Lerp(s.a, s.b, k)));
                }
                // The lift follows the move within the same frame, so even a drag shorter than one
                // frame reaches its end point first. Stage 3 then gives the release two frames, as
                // a tap does.
                if (elapsed_ >= pressFor + moveFor + restFor) {
                    Input::PointerUp(0, ToScreen(s.kind == K::Press ? s.a : s.b));
                    phase_ = 3;
                }
                return;
            }
        }
    }
}
