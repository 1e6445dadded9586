/*
 * Plays the game without a window in a throwaway data folder and turns what it draws into PNG
 * files and an HTML contact sheet. RunGalleryTool checks the arguments and hands them to a
 * Gallery, whose Run sets up storage, clock, display and world, asks Plan for a list of Shots and
 * passes them one by one to Take. Take brings the game into the state a Shot describes, then Save
 * writes the picture and collects the log. Notes left in the Shots and the collected log lines end
 * up in WriteIndex. The shots share one world, clock and save record, so their order matters.
 */
#include "app/tools/gallery_tool.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/cli.h"
#include "collections/diary_page.h"
#include "core/game_services.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_manager.h"
#include "engine/input/input.h"
#include "core/game_boot.h"
#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "engine/ui/graphic.h"
#include "persistence/save_manager.h"
#include "scenes/camera_manager.h"
#include "ui/daily_indicator.h"
#include "ui/options_page.h"
#include "ui/ui_controller.h"

namespace fs = std::filesystem;

namespace {

// The hour given with --clock matters to activities alone: Plan fixes the places at 11:00 and
// 22:00, and TakeLanguage sets 11:00 for the language pictures.
constexpr const char* kUsage =
    "usage: pilco gallery --out DIR [--clock \"YYYY-MM-DD HH:MM\"] [--places RANGE] [--activities RANGE]\n"
    "                     [--languages RANGE] [--size WxH]\n"
    "\n"
    "  Plays the game headless on a temporary data folder and writes a picture of every place\n"
    "  by day and by night and of every activity, with DIR/index.html to look through them.\n"
    "  --clock       the day of the place pictures (default: today); an activity is shown on\n"
    "                that day and at that hour when its dates and hours allow, else on the\n"
    "                first day and in the middle of the first hours it has\n"
    "  --places      sub-locations to show, e.g. 1-4, 9 or none (default: all)\n"
    "  --activities  activity numbers to show, e.g. 0-3, 37 or none (default: all)\n"
    "  --size        the pictures' size in pixels (default: 450x800, the phone's shape); a wide\n"
    "                one such as 2400x800 shows a whole place at once\n"
    "  --languages   languages to show by number, e.g. 0-12, 7 or none (default: all): for each,\n"
    "                the menu, a conversation, the diary and a shop in that language\n";

using Activity = GameManager::Activity;

// An inclusive span of numbers. The default runs from 0 to an end far above the numbers the tool
// compares it with, so it stands for "all" without knowing how many there are.
struct Range {
    int from = 0, to = 1 << 30;  // both included; from > to: none
    // An inverted range needs no case of its own: with from 1 and to 0 no n can satisfy both
    // comparisons.
    bool Contains(int n) const { return from <= n && n <= to; }
};

// Reads "none", "all", a single number or FROM-TO, and gives nullopt for anything else. "7"
// becomes 7 to 7 and "1-4" becomes 1 to 4, while "4-1" is refused, so an inverted Range can come
// only from "none".
std::optional<Range> ParseRange(const std::string& text) {
    if (text == "none") return Range{1, 0};
    if (text == "all") return Range{};
    // The whole string has to be a number from 0 to 100000. The test on *end refuses trailing
    // text, which also catches a second dash: "1-4-6" is split at the first dash and "4-6" then
    // fails here.
    auto number = [](const std::string& s, int& out) {
        char* end = nullptr;
        const long v = std::strtol(s.c_str(), &end, 10);
        if (s.empty() || end == s.c_str() || *end != '\0' || v < 0 || v > 100000) return false;
        out = static_cast<int>(v);
        return true;
    };
    Range r;
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, r.from)) return std::nullopt;
        r.to = r.from;
    } else if (!number(text.substr(0, dash), r.from) || !number(text.substr(dash + 1), r.to) || r.to < r.from) {
        return std::nullopt;
    }
    return r;
}

// One picture to take. Plan fills in what is wanted, Take may add a note, and WriteIndex turns the
// result into a figure.
struct Shot {
    enum class Kind { Place, Activity, Language } kind = Kind::Place;
    // For a place this is the activity started to bring Pilco there; for an activity it is the one
    // being shown. Language pictures leave it at 0.
    int activity = 0;
    int language = 0;
    std::string view;  // a language's pictures: "menu", "talk", "diary", "shop"
    int sub = 0;
    bool night = false;
    // The game time Take sets before starting the activity. Language pictures leave it unset,
    // since TakeLanguage sets the clock from base_.
    engine::DateTime at;
    // A bare file name, joined to out_ when saving and used as it is for the links in index.html,
    // which lies in the same folder.
    std::string file;
    std::string title;
    // Shown under the picture when not empty. It tells why the picture may not show what its title
    // says, and doesn't stop the run.
    std::string note;
};

// The day and hour an activity is shown at: the asked-for ones when its rules allow them.
engine::DateTime WhenFor(const Activity& a, engine::DateTime base) {
    // Date and time are settled separately: a date that fits is kept even when the hour has to
    // change, and the other way round. Empty lists of dates or timings mean no restriction.
    int year = base.Year(), month = base.Month(), day = base.Day();
    const bool dateOk = a.dates.empty() || std::any_of(a.dates.begin(), a.dates.end(),
                                                        [&](const auto& r) { return r.Check(base); });
    if (!dateOk) {
        const auto& from = a.dates.front().from;
        // Falls back to the first day of the first date range, in the year of base. Clamping the
        // day to the month's length keeps the date valid: 29 February becomes the 28th in a common
        // year.
        month = std::clamp(from.month, 1, 12);
        day = std::clamp(from.day, 1, engine::DateTime::DaysInMonth(year, month));
    }
    int hour = base.Hour(), minute = base.Minute();
    const bool hourOk = a.timings.empty() || std::any_of(a.timings.begin(), a.timings.end(),
                                                          [&](const auto& t) { return t.Check(hour); });
    if (!hourOk) {
        const auto& t = a.timings.front();
        // Aims for the middle of the first opening. From 8 to 12 the span is 4, giving 10:00; from
        // 8 to 11 it is 3, giving 9:30. An end before the start, such as 22 to 6, makes the span 1
        // and gives 22:30, half an hour after the start.
        const int span = std::max(1, t.EndHour - t.StartHour);
        hour = std::clamp(t.StartHour + span / 2, 0, 23);
        minute = span % 2 ? 30 : 0;
        if (span == 1) minute = 30;
    }
    return engine::DateTime::FromYMD(year, month, day, hour, minute, 0);
}

// Escapes text for use both between tags and inside double-quoted attributes. Working character by
// character into a new string keeps the ampersands it adds from being escaped again.
std::string Html(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Zeros in front make file names sort by number: Pad(7, 3) gives "007". A number already wider
// than the width is kept whole.
std::string Pad(int n, int width) {
    std::string s = std::to_string(n);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

// One line redrawn in place on a terminal; into a file or pipe every tenth of the way.
class Progress {
public:
    explicit Progress(std::size_t total) : total_(total), tty_(::isatty(STDOUT_FILENO) == 1) {}
    void Show(std::size_t done, const std::string& what) {
        if (tty_) {
            // Goes back to the start of the line and erases it, so a shorter file name leaves no
            // rest of a longer one behind.
            std::printf("\r\x1b[K[%zu/%zu] %s", done, total_, what.c_str());
        } else {
            // With 45 pictures the step is 4, so lines appear at 1, 4, 8 and so on up to 44, and
            // at 45. The minimum of 1 keeps the remainder below from dividing by zero when there
            // are fewer than ten pictures.
            const std::size_t step = std::max<std::size_t>(1, total_ / 10);
            if (done % step != 0 && done != total_ && done != 1) return;
            std::printf("[%zu/%zu] %s\n", done, total_, what.c_str());
        }
        // The terminal line has no newline, so without the flush it could stay in the buffer while
        // the picture is being made.
        std::fflush(stdout);
    }
    void End() {
        if (tty_) std::printf("\n");
    }

private:
    std::size_t total_;
    bool tty_;
};

// Holds one run from set-up to index. Run is the entry point and is meant to be called once per
// object; the other methods rely on the clock, display and storage it prepares.
class Gallery {
public:
    Gallery(fs::path out, engine::DateTime base, Range places, Range activities, Range languages, int width, int height)
        : out_(std::move(out)), base_(base), places_(places), activities_(activities), languages_(languages),
          width_(width), height_(height) {}

    int Run();

private:
    std::vector<Shot> Plan(GameManager& gm) const;
    bool Take(engine::World& world, GameManager& gm, Shot& shot);
    bool TakeLanguage(engine::World& world, GameManager& gm, Shot& shot);
    bool Save(Shot& shot);
    void Frames(engine::World& world, int n) {
        // Advances the game by n steps of a sixtieth of a second regardless of real time, so 60
        // frames are one second for the world however long drawing takes.
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // Until the place's scene is in, its roll pass is over and no fade is running.
    void Settle(engine::World& world, GameManager& gm) {
        // Waits at most 900 frames, 15 seconds of game time, after which the picture is taken as
        // things stand. At least three frames run before the flags can end the wait, which leaves
        // a load or fade begun by the last call time to show in them.
        for (int i = 0; i < 900; ++i) {
            Frames(world, 1);
            if (!gm.SceneLoadInProgress() && !gm.rollingSleep && !gm.FadeInProgress() && i >= 2) break;
        }
    }
    void GatherLog();
    bool WriteIndex(const std::vector<Shot>& shots) const;

    fs::path out_;
    engine::DateTime base_;
    Range places_, activities_, languages_;
    // Set on the first language picture and not cleared afterwards. This holds because Plan puts
    // the language shots last, with no place or activity after them to move the game out of the
    // shop.
    bool languageScene_ = false;  // the shop where the language pictures are taken is set up
    int width_, height_;
    engine::VirtualClock clock_;
    std::unique_ptr<engine::Display> display_;
    // The key is the text, so a line logged at many pictures is kept once with its count. Being a
    // map, it also lists the lines in sorted order.
    std::map<std::string, int> problems_;  // warnings and errors of the log, by text
};

// Lists places first, then activities, then languages. WriteIndex and TakeLanguage lean on this
// order, and on the views of one language standing next to each other.
std::vector<Shot> Gallery::Plan(GameManager& gm) const {
    std::vector<Shot> shots;
    const CameraManager* cam = gm.cameraManager.get();
    if (cam) {
        // A copy is sorted, so the camera manager's own list keeps its order.
        std::vector<CameraManager::LocationBorders> strips = cam->borders;
        std::sort(strips.begin(), strips.end(),
                  [](const auto& a, const auto& b) { return a.subLocation < b.subLocation; });
        for (const auto& b : strips) {
            const int sub = static_cast<int>(b.subLocation);
            if (!places_.Contains(sub)) continue;
            // The activity nearest the middle of the strip puts Pilco and the camera there.
            const float mid = (b.minX + b.maxX) / 2;
            int best = -1;
            for (int n = 0; n < gm.activities.Length(); ++n) {
                const Activity& a = gm.activities[n];
                if (a.location != b.subLocation) continue;
                // The strict comparison keeps the lower-numbered activity on a tie. For a strip
                // from 0 to 20 the middle is 10, so an activity at x 12 beats one at x 5.
                if (best < 0 || std::fabs(a.activityPosition.x - mid) < std::fabs(gm.activities[best].activityPosition.x - mid))
                    best = n;
            }
            // A strip without an activity of its own gets no picture, as there would be nothing to
            // start that brings Pilco there.
            if (best < 0) continue;
            for (const bool night : {false, true}) {
                Shot s;
                s.kind = Shot::Kind::Place;
                s.activity = best;
                s.sub = sub;
                s.night = night;
                s.at = engine::DateTime::FromYMD(base_.Year(), base_.Month(), base_.Day(), night ? 22 : 11, 0, 0);
                s.file = "place-" + Pad(sub, 2) + "-" + b.sceneName + (night ? "-night.png" : "-day.png");
                s.title = b.sceneName + " (" + std::to_string(sub) + ") " + (night ? "by night" : "by day");
                shots.push_back(std::move(s));
            }
        }
    }
    for (int n = 0; n < gm.activities.Length(); ++n) {
        if (!activities_.Contains(n)) continue;
        const Activity& a = gm.activities[n];
        Shot s;
        s.kind = Shot::Kind::Activity;
        s.activity = n;
        s.sub = static_cast<int>(a.location);
        // Unlike a place, an activity has its time chosen by its own rules, so its date may differ
        // from the one given with --clock.
        s.at = WhenFor(a, base_);
        s.night = s.at.Hour() < 7 || s.at.Hour() > 18;
        s.file = "activity-" + Pad(n, 3) + "-" + a.activityName + ".png";
        s.title = std::to_string(n) + " " + a.activityName;
        shots.push_back(std::move(s));
    }
    for (int l = 0; l < StringT::BuiltInLanguageCount; ++l) {
        if (!languages_.Contains(l)) continue;
        for (const char* view : {"menu", "talk", "diary", "shop"}) {
            Shot s;
            s.kind = Shot::Kind::Language;
            s.language = l;
            s.view = view;
            s.file = std::string("language-") + Pad(l, 2) + "-" + LanguageMember(static_cast<StringT::Language>(l)) + "-" +
                     view + ".png";
            s.title = std::string(LanguageMember(static_cast<StringT::Language>(l))) + " " + view;
            shots.push_back(std::move(s));
        }
    }
    return shots;
}

void Gallery::GatherLog() {
    // Takes what has been logged since the last clearing, leaving out the Info lines. The sink is
    // emptied afterwards, otherwise the next picture would count the same lines again.
    for (const auto& line : engine::LogSink::Get().Lines())
        if (line.level != engine::LogLevel::Info) ++problems_[line.text];
    engine::LogSink::Get().Clear();
}

// Starts the shot's activity at the shot's time and saves what is then on screen. False means the
// picture could not be produced and ends the run; an activity that throws or changes into another
// just gets a note.
bool Gallery::Take(engine::World& world, GameManager& gm, Shot& shot) {
    if (shot.kind == Shot::Kind::Language) return TakeLanguage(world, gm, shot);
    auto& s = *SaveManager::save;
    const Activity& a = gm.activities[shot.activity];
    // The clock comes first, because CheckTime and SetActivity below are to act on the time of
    // this shot and not on that of the one before.
    clock_.Set(shot.at);
    s._location = a.mainLocation;
    s._NextActivity = 0;
    gm.CheckTime();
    // An exception becomes the note and the run goes on: the world is still settled and drawn, so
    // the page shows what was there.
    try {
        gm.SetActivity(shot.activity, true, false);
    } catch (const std::exception& e) {
        shot.note = std::string("could not be started: ") + e.what();
    }
    Settle(world, gm);
    // The day's gift is not what the picture is of.
    if (UIController* ui = UIController::instance; ui && ui->dailyPopup) ui->dailyPopup->CloseInstant();
    // The camera looks at Pilco, as it does when a place opens; then the animations settle.
    if (gm.cameraManager) gm.cameraManager->FindPilco();
    Frames(world, 12);
    // Compared only after settling, since the start or the frames after it may have moved the game
    // on to another activity. The picture then shows that one, and the note says so.
    if (s._currentActivity != shot.activity)
        shot.note = "its start turned it into activity " + std::to_string(s._currentActivity);
    return Save(shot);
}

// Every path that writes a picture goes through here. The log is gathered after drawing, so
// warnings raised by the drawing itself are counted too.
bool Gallery::Save(Shot& shot) {
    display_->Draw(*UIController::instance->world());
    std::string error;
    if (!display_->SavePng(out_ / shot.file, &error)) {
        std::fprintf(stderr, "pilco gallery: cannot write %s: %s\n", (out_ / shot.file).string().c_str(), error.c_str());
        return false;
    }
    GatherLog();
    return true;
}

// A language's pictures are taken in Dodu's shop by day, with a few diary pages earned: the
// menu open, Dodu's first conversation fully written out, the diary, the shop.
bool Gallery::TakeLanguage(engine::World& world, GameManager& gm, Shot& shot) {
    UIController* ui = UIController::instance;
    if (!ui) return false;
    // Done once for all languages: later shots find the shop, the diary pages and the camera as
    // they were left and change just the language and the open view.
    if (!languageScene_) {
        languageScene_ = true;
        const int browsing = 63;  // browsing Dodu's shop
        clock_.Set(engine::DateTime::FromYMD(base_.Year(), base_.Month(), base_.Day(), 11, 0, 0));
        SaveManager::save->_location = gm.activities[browsing].mainLocation;
        SaveManager::save->_NextActivity = 0;
        gm.CheckTime();
        gm.SetActivity(browsing, true, false);
        Settle(world, gm);
        if (ui->dailyPopup) ui->dailyPopup->CloseInstant();
        if (DiaryPage* diary = DiaryPage::Find()) {
            // Starts from an empty diary so that the six entries saved next, 0 to 5, are what it
            // holds. The pending flag is then cleared.
            SaveManager::save->diarySaves = std::vector<DiaryTypes::DiarySave>{};
            for (int n = 0; n < 6; ++n) diary->SaveDiary(n);
            diary->diaryPending = false;
        }
        if (gm.cameraManager) gm.cameraManager->FindPilco();
        Frames(world, 30);
    }
    // Set again for each picture, then given two frames to reach the texts before the view is
    // opened.
    if (OptionsUIPage* options = ui->settingsPage.get()) options->SetLanguage(shot.language);
    Frames(world, 2);
    bool ok = true;
    if (shot.view == "menu") {
        ui->OpenMenu();
        Frames(world, 60);
        ok = Save(shot);
        ui->ToggleMenu(true);
    } else if (shot.view == "talk") {
        Dialogue* dodu = nullptr;
        // Compares the English name, so the search works in whichever language is being shown. The
        // object must be active and have a conversation, because conversation 0 is started below.
        // If several match, the last one found is taken.
        for (Dialogue* d : world.FindObjectsOfType<Dialogue>())
            if (d->charName.EN == "Dodu" && d->gameObject()->activeInHierarchy() && !d->conversations.empty()) dodu = d;
        if (!dodu || !DialogueManager::instance) {
            // The language still gets its picture, with the note to explain it, so one absent
            // character doesn't end the run.
            shot.note = "Dodu is not in his shop";
            return Save(shot);
        }
        DialogueManager::instance->InitiateConvo(*dodu, 0);
        // 420 frames are seven seconds of game time, against one second for the other views,
        // because the text is written out bit by bit.
        Frames(world, 420);
        ok = Save(shot);
        engine::Input::BackKey();
    } else if (shot.view == "diary") {
        if (DiaryPage* diary = DiaryPage::Find()) diary->Open();
        Frames(world, 60);
        ok = Save(shot);
        engine::Input::BackKey();
    } else {
        Services().pages().OpenPage("Dodu's Shop");
        Frames(world, 60);
        ok = Save(shot);
        ui->CloseAll();
    }
    // One more second after the view has been told to close, so that its closing doesn't run into
    // the next picture.
    Frames(world, 60);
    return ok;
}

// Builds the page in one string and writes it at the end. Run calls it after the loop has saved
// all pictures, so its links point to files that exist.
bool Gallery::WriteIndex(const std::vector<Shot>& shots) const {
    std::string h =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Pilco gallery</title>\n"
        "<style>body{font-family:sans-serif;background:#fbf6ee;color:#5b4636;margin:24px}"
        "h1,h2{font-weight:600}.grid{display:flex;flex-wrap:wrap;gap:14px}"
        "figure{margin:0;width:230px}figure img{width:225px;border:2px solid #5b4636;border-radius:8px;background:#fff}"
        "figcaption{font-size:12px;line-height:1.3}.note{color:#b0413e}</style></head><body>\n"
        "<h1>Pilco gallery</h1>\n<p>Pictures of the game as it runs, made by <code>pilco gallery</code>. The places on " +
        base_.ToShortString().substr(0, 10) + ".</p>\n";
    // File, title and note are escaped here, but the caption goes in as it is because activities
    // put tags in theirs. Callers must escape the text parts of a caption themselves.
    auto figure = [&](const Shot& s, const std::string& caption) {
        h += "<figure><a href=\"" + Html(s.file) + "\"><img loading=\"lazy\" src=\"" + Html(s.file) + "\" alt=\"" +
             Html(s.title) + "\"></a><figcaption>" + caption;
        if (!s.note.empty()) h += "<br><span class=\"note\">" + Html(s.note) + "</span>";
        h += "</figcaption></figure>\n";
    };
    // Found out beforehand so that a kind switched off with "none" leaves no empty heading on the
    // page.
    bool anyPlace = false, anyActivity = false, anyLanguage = false;
    for (const auto& s : shots)
        anyPlace |= s.kind == Shot::Kind::Place, anyActivity |= s.kind == Shot::Kind::Activity,
            anyLanguage |= s.kind == Shot::Kind::Language;
    if (anyPlace) {
        h += "<h2>Places by day and by night</h2>\n<div class=\"grid\">\n";
        for (const auto& s : shots)
            if (s.kind == Shot::Kind::Place) figure(s, Html(s.title));
        h += "</div>\n";
    }
    if (anyActivity) {
        h += "<h2>Activities</h2>\n<div class=\"grid\">\n";
        for (const auto& s : shots)
            if (s.kind == Shot::Kind::Activity)
                figure(s, "<b>" + Html(s.title) + "</b><br>sub-location " + std::to_string(s.sub) + ", " +
                              Html(s.at.ToShortString()));
        h += "</div>\n";
    }
    if (anyLanguage) {
        h += "<h2>Languages</h2>\n<p>The menu, a conversation, the diary and a shop in each language; a text not yet "
             "translated shows its English.</p>\n";
        // The language of the open grid, -1 before the first. A change of language closes the old
        // grid and opens a new one, and the last grid is closed after the loop. This needs the
        // shots of a language to be adjacent, as Plan makes them.
        int last = -1;
        for (const auto& s : shots) {
            if (s.kind != Shot::Kind::Language) continue;
            if (s.language != last) {
                if (last >= 0) h += "</div>\n";
                h += "<h3>" + std::string(LanguageMember(static_cast<StringT::Language>(s.language))) + "</h3>\n<div class=\"grid\">\n";
                last = s.language;
            }
            figure(s, Html(s.view));
        }
        if (last >= 0) h += "</div>\n";
    }
    if (!problems_.empty()) {
        h += "<h2>Logged while drawing</h2>\n<ul>\n";
        for (const auto& [text, n] : problems_) h += "<li>" + Html(text) + (n > 1 ? " (" + std::to_string(n) + "×)" : "") + "</li>\n";
        h += "</ul>\n";
    }
    h += "</body></html>\n";
    std::string error;
    if (!engine::files::WriteFileAtomic(out_ / "index.html", h, &error)) {
        std::fprintf(stderr, "pilco gallery: cannot write %s: %s\n", (out_ / "index.html").string().c_str(), error.c_str());
        return false;
    }
    return true;
}

// Returns the exit status, 0 when the pictures and the index were written. The early returns come
// before any global setting is changed; from then on a failure sets code and falls through to the
// clean-up at the end.
int Gallery::Run() {
    std::error_code ec;
    fs::create_directories(out_, ec);
    // The folder itself decides, not the error code: one that already exists is as good as a new
    // one.
    if (!fs::is_directory(out_)) {
        std::fprintf(stderr, "pilco gallery: cannot make the folder %s\n", out_.string().c_str());
        return 1;
    }
    std::string pattern = (fs::temp_directory_path() / "pilco-gallery-XXXXXX").string();
    // mkdtemp replaces the six X in place, so the string must be writable, and it holds the real
    // path only after this call.
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "pilco gallery: cannot make a temporary folder\n");
        return 1;
    }
    const fs::path data = pattern;
    // The game plays in a folder thrown away at the end: nothing waits for the disk.
    engine::files::SetDurableWrites(false);
    engine::LogSink::Get().SetEcho(false);
    ::setenv("PILCO_CLOUD_DIR", (data / "cloud").c_str(), 1);
    GameBoot::ConfigureStorage(data, true);
    engine::Resources::SetRoot(GameBoot::ContentFolder());
    // The virtual clock is set and installed before the world is prepared and the save is loaded,
    // so that both already see the gallery's day and not today's. It stays installed until Run
    // returns.
    clock_.Set(engine::DateTime::FromYMD(base_.Year(), base_.Month(), base_.Day(), 11, 0, 0));
    engine::ScopedClock scopedClock(clock_);
    GameBoot::PrepareWorld();
    SaveManager::Init();

    engine::DisplayOptions o;
    o.window = false;
    o.width = width_;
    o.height = height_;
    std::string error;
    display_ = engine::Display::Open(o, &error);
    int code = 0;
    if (!display_) {
        std::fprintf(stderr, "pilco gallery: no picture surface could be made (%s)\n", error.c_str());
        code = 1;
    } else {
        engine::World world;
        engine::InstallFrameInput(world);
        // The order of the tests matters: the instance and the save are looked at after the scene
        // has started, and both are dereferenced below.
        if (!GameBoot::StartWorldScene(world) || !GameManager::instance || !SaveManager::save) {
            std::fprintf(stderr, "pilco gallery: the world scene \"Pilcorama\" could not be started\n");
            code = 1;
        } else {
            GameManager& gm = *GameManager::instance;
            auto& s = *SaveManager::save;
            // A player who has been through the first day with Ruzi: the world is lived in.
            s.tutorialProgress = 5;
            s.helpViewed = true;
            if (gm.Ruzi) gm.Ruzi->SetActive(false);
            Frames(world, 2);
            std::vector<Shot> shots = Plan(gm);
            Progress progress(shots.size());
            // Real time from the steady clock, as the game's own clock is virtual and jumps from
            // shot to shot.
            const auto start = std::chrono::steady_clock::now();
            std::size_t done = 0;
            // By reference, because Take writes its notes into the shots that WriteIndex reads
            // afterwards.
            for (auto& shot : shots) {
                progress.Show(done + 1, shot.file);
                if (!Take(world, gm, shot)) {
                    code = 1;
                    break;
                }
                ++done;
            }
            progress.End();
            if (code == 0 && !WriteIndex(shots)) code = 1;
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("gallery: %zu pictures in %s (%.0f s); open %s\n", done, out_.string().c_str(), seconds,
                        (out_ / "index.html").string().c_str());
            if (!problems_.empty()) {
                std::printf("logged while drawing (%zu different lines):\n", problems_.size());
                int shown = 0;
                for (const auto& [text, n] : problems_) {
                    // The twenty-first line triggers the summary: of 27 lines, 20 are printed and
                    // "7 more" are left to the index. With exactly 20 the summary doesn't appear.
                    if (shown++ == 20) {
                        std::printf("  ... and %zu more in index.html\n", problems_.size() - 20);
                        break;
                    }
                    std::printf("  %s%s\n", text.c_str(), n > 1 ? (" (" + std::to_string(n) + "x)").c_str() : "");
                }
            }
            world.SetPaused(true);
        }
    }
    // The world has already gone out of scope here, so the display outlives it. Preferences are
    // saved and the log file is let go before the folder is removed, as both may still use it.
    // Durable writes come back on for whatever runs later in the process.
    display_.reset();
    engine::PlayerPrefs::Save();
    engine::LogSink::Get().SetFile({});
    engine::files::SetDurableWrites(true);
    fs::remove_all(data, ec);
    return code;
}

}  // namespace

// Fail doesn't leave the function, so reading goes on with the defaults after a bad option and the
// error is answered at Finish. The folder name is used only after that check.
int RunGalleryTool(const std::vector<std::string>& argv) {
    cli::Args args(argv, "gallery");
    if (args.Help()) return cli::Usage("gallery", "", kUsage);
    const auto out = args.Take("--out");
    if (!out || out->empty()) args.Fail("--out DIR is needed: the folder the pictures go to");
    engine::DateTime base = engine::Clock::Current().Now();
    // Without --clock the day is today but the hour is fixed at 11:00, so a run started at 22:40
    // doesn't choose different activity times from one started in the morning.
    base = engine::DateTime::FromYMD(base.Year(), base.Month(), base.Day(), 11, 0, 0);
    if (auto c = cli::ClockValue(args, "--clock")) base = *c;
    Range places, activities, languages;
    if (auto l = args.Take("--languages")) {
        auto r = ParseRange(*l);
        // "all" needs its own test because its open end is far above 12, and "none" passes as an
        // inverted range. "0-12" is accepted and "5-20" refused.
        if (r && (*l == "all" || r->from > r->to || r->to <= 12)) languages = *r;
        else args.Fail("--languages wants language numbers from 0 to 12 such as 0-12, 7, all or none, got \"" + *l + "\"");
    }
    if (auto p = args.Take("--places")) {
        // There is no upper limit here: numbers that match no sub-location simply add no pictures.
        if (auto r = ParseRange(*p)) places = *r;
        else args.Fail("--places wants sub-location numbers such as 1-4, 9, all or none, got \"" + *p + "\"");
    }
    if (auto a = args.Take("--activities")) {
        if (auto r = ParseRange(*a)) activities = *r;
        else args.Fail("--activities wants activity numbers such as 0-3, 37, all or none, got \"" + *a + "\"");
    }
    int width = 450, height = 800;
    if (auto size = args.Take("--size")) {
        int w = 0, h = 0;
        char extra = 0;
        // The extra character catches trailing text: "450x800" fills two fields and passes,
        // "450x800px" fills three and is refused, "450" fills one. Each side must be from 64 to
        // 8192.
        if (std::sscanf(size->c_str(), "%dx%d%c", &w, &h, &extra) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192) {
            width = w;
            height = h;
        } else {
            args.Fail("--size wants WIDTHxHEIGHT in pixels (64 to 8192), got \"" + *size + "\"");
        }
    }
    if (!args.Finish()) return cli::Usage("gallery", args.Error(), kUsage);
    return Gallery(fs::path(*out), base, places, activities, languages, width, height).Run();
}
