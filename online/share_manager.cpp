/*
 * Turns a diary page, a toy or a finished photo into a file in the player's pictures folder and
 * says where it went. Cards pass through Share, which picks a new name and has Render lay out the
 * drawing and DrawToPng write it; photos pass through SharePicture, which copies the file instead.
 * Both end in HandOn, which fills the clipboard and, for a rewarded share, sets sharePending.
 * ShareContinue pays for that flag and clears it, so several shares before one dismissal pay once.
 */
#include "online/share_manager.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/game_manager.h"
#include "core/game_services.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/platform/clipboard.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/core/world.h"
#include "ui/shared_popups.h"
#include "ui/ui_text.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

engine::DrawCommand Fill(engine::PixelRect r, engine::Color c) {
    engine::DrawCommand d;
    d.kind = engine::DrawCommand::Kind::Fill;
    d.rect = r;
    d.color = c;
    return d;
}

engine::DrawCommand Text(const std::string& text, engine::PixelRect r, float size, engine::Color c,
                         engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    engine::DrawCommand d;
    d.kind = engine::DrawCommand::Kind::Text;
    // A text command carries its string in path, the field that holds the file name in a picture
    // command.
    d.path = text;
    d.rect = r;
    d.font = kFont;
    d.fontSize = size;
    d.color = c;
    d.align = align;
    return d;
}

std::string WebHost() {
    auto config = engine::Resources::LoadJson("config.json");
    if (!config || !config->is_object()) return {};
    auto it = config->find("webHost");
    if (it == config->end() || !it->is_string()) return {};
    const std::string host = it->get<std::string>();
    // Only a plain https host goes into a text others will tap.
    if (host.rfind("https://", 0) != 0 || host.find_first_of(" \"'<>\n") != std::string::npos) return {};
    // One trailing slash is dropped because ShareText appends a path that begins with one. The
    // prefix check above ensures that host is not empty here, which back() needs.
    return host.back() == '/' ? host.substr(0, host.size() - 1) : host;
}

// Width over height of an SVG picture from its viewBox; 1 when it says none.
float Aspect(const std::string& picture) {
    auto text = engine::files::ReadFile(engine::Resources::PathOf(picture));
    if (!text) return 1;
    const auto at = text->find("viewBox=\"");
    if (at == std::string::npos) return 1;
    float x = 0, y = 0, w = 0, h = 0;
    // The 9 skips viewBox=" itself. A box of "0 0 200 100" gives 2. The numbers must be separated
    // by white space: a comma stops the scan early and the answer is 1.
    if (std::sscanf(text->c_str() + at + 9, "%f %f %f %f", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) return 1;
    return w / h;
}

// The player sees where the picture went (or why it did not) on the shared info pop-up.
void InfoPopupMessage(const std::string& title, const std::string& text) {
    auto* world = engine::World::current();
    InfoPopup* popup = world ? world->FindObjectOfType<InfoPopup>(true) : nullptr;
    if (popup) popup->ShowInfo(title, text);
}

}  // namespace

ShareManager& ShareManager::Instance() {
    static ShareManager manager;
    return manager;
}

std::string ShareManager::ShareText(const std::string& title) {
    // Photos are handed on with an empty title; their text then starts at the hashtag instead of
    // with a stray space.
    std::string text = title.empty() ? "#pilcorama @Orvanstead" : title + " #pilcorama @Orvanstead";
    if (const std::string host = WebHost(); !host.empty()) text += " " + host + "/game/pilco/install";
    return text;
}

std::filesystem::path ShareManager::PicturesFolder() {
    namespace fs = std::filesystem;
    const char* home = std::getenv("HOME");
    // Without a usable HOME, the temporary folder stands in for it, both for finding the settings
    // file and for the Pictures fallback.
    const fs::path homeDir = home && *home ? fs::path(home) : fs::temp_directory_path();
    fs::path pictures;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
        pictures = xdg;
    } else {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const fs::path dirs = (config && *config ? fs::path(config) : homeDir / ".config") / "user-dirs.dirs";
        std::ifstream in(dirs);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("XDG_PICTURES_DIR=\"", 0) != 0 || line.back() != '"') continue;
            // The prefix is 18 characters long, and the closing quote makes 19 to leave out. The
            // empty-line case never reaches back() above, since the prefix test fails first.
            std::string value = line.substr(18, line.size() - 19);
            // "$HOME/Bilder" loses six characters, slash included, because joining a path that
            // starts with a slash would discard homeDir. A bare "$HOME" loses five. Other relative
            // values are ignored, and a later matching line replaces an earlier one.
            if (value.rfind("$HOME", 0) == 0) pictures = homeDir / value.substr(value.size() > 5 ? 6 : 5);
            else if (!value.empty() && value[0] == '/') pictures = value;
        }
        if (pictures.empty()) pictures = homeDir / "Pictures";
    }
    return pictures / "Pilco";
}

bool ShareManager::DrawToPng(const engine::DrawList& list, int width, int height, const std::filesystem::path& file,
                             std::string* error) {
    // The picture has a surface of its own; the game's screen keeps its size.
    const int screenW = engine::Screen::width, screenH = engine::Screen::height;
    const float dpi = engine::Screen::dpiScale;
    std::string why;
    auto display = engine::Display::Open({false, width, height, "Pilco share card"}, &why);
    // Size and scale are put back before display is checked, so a failed opening leaves the game's
    // screen values as they were too.
    engine::Screen::Set(screenW, screenH);
    engine::Screen::dpiScale = dpi;
    if (!display) {
        if (error) *error = "no surface to draw the picture on: " + why;
        return false;
    }
    display->Execute(list);
    return display->SavePng(file, error);
}

bool ShareManager::Render(const ShareCard& card, const std::filesystem::path& file, std::string* error, int size) {
    // The layout below is written in units of a 1080 card, and R scales it. At size 540 the factor
    // is 0.5 and the 150-high band becomes 75 pixels. Font sizes do not pass through R, so each is
    // multiplied by s by hand.
    const float s = static_cast<float>(size) / kCardSize;
    auto R = [s](float x, float y, float w, float h) { return engine::PixelRect{x * s, y * s, w * s, h * s}; };
    const engine::Color ink{0.24f, 0.16f, 0.1f, 1}, cream{1, 0.97f, 0.9f, 1}, band{0.96f, 0.55f, 0.2f, 1};
    engine::DrawList list;
    list.clear = cream;
    list.commands.push_back(Fill(R(0, 0, 1080, 1080), cream));
    list.commands.push_back(Fill(R(0, 0, 1080, 150), band));
    list.commands.push_back(Text(card.subject, R(40, 0, 1000, 150), 72 * s, {1, 1, 1, 1}));
    list.commands.push_back(Fill(R(190, 185, 700, 560), {0.86f, 0.93f, 0.98f, 1}));
    engine::DrawCommand picture;
    picture.path = card.picture;
    // The picture keeps its proportions inside its frame.
    const float aspect = Aspect(card.picture);
    // The picture fits a 640 x 540 box inside the 700 x 560 frame. An aspect of 2 is wider than
    // the box (about 1.19), so width decides: 640 x 320, placed at 220, 305. An aspect of 1 gives
    // 540 x 540 at 270, 195.
    const float pw = aspect >= 640.0f / 540.0f ? 640 : 540 * aspect, ph = aspect >= 640.0f / 540.0f ? 640 / aspect : 540;
    picture.rect = R(540 - pw / 2, 195 + (540 - ph) / 2, pw, ph);
    list.commands.push_back(picture);
    list.commands.push_back(Text(card.title, R(60, 770, 960, 110), 64 * s, ink));
    list.commands.push_back(Text(card.description, R(90, 880, 900, 130), 36 * s, ink));
    list.commands.push_back(Text("#pilcorama", R(40, 1010, 1000, 60), 34 * s, band));
    return DrawToPng(list, size, size, file, error);
}

namespace {

// A new dated name in the pictures folder (made when missing); empty with the reason in *why.
std::filesystem::path NewPictureFile(std::string* why) {
    namespace fs = std::filesystem;
    const fs::path folder = ShareManager::PicturesFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        *why = ec.message();
        return {};
    }
    const std::string stamp = GameManager::CurrentTime().ToString();
    // The offsets rely on a date and time laid out like "2026-12-22 18:05:09", which becomes
    // pilco-2026-12-22-180509. A text shorter than 17 characters would make substr throw.
    std::string name = "pilco-" + stamp.substr(0, 10) + "-" + stamp.substr(11, 2) + stamp.substr(14, 2) +
                       stamp.substr(17, 2);
    fs::path file = folder / (name + ".png");
    // A second picture within the same second gets "-2", the next "-3", so pictures already saved
    // keep their files.
    for (int i = 2; fs::exists(file, ec) && i < 1000; ++i) file = folder / (name + "-" + std::to_string(i) + ".png");
    return file;
}

}  // namespace

bool ShareManager::Share(const ShareCard& card) {
    std::string error;
    const std::filesystem::path file = NewPictureFile(&error);
    // Whichever step fails leaves its reason in error; nothing is drawn when the folder could not
    // be made.
    if (file.empty() || !Render(card, file, &error)) {
        engine::LogWarning("The share card could not be saved in " + PicturesFolder().string() + ": " + error);
        InfoPopupMessage(UIString("UI_SHARE_FAILED"), PicturesFolder().string());
        return false;
    }
    HandOn(file, card.subject, card.title, card.rewarded);
    return true;
}

void ShareManager::HandOn(const std::filesystem::path& file, const std::string& what, const std::string& title,
                          bool rewarded) {
    lastFile = file;
    lastText = ShareText(title);
    // The clipboard receives the file's path; the share text is only kept in lastText and logged.
    engine::Clipboard::Current().SetText(file.string());
    engine::Log("Shared " + file.string() + " (" + what + "): " + lastText);
    InfoPopupMessage(UIString("UI_SHARE_SAVED"), file.string());
    // Only ever raised here, never lowered: an unrewarded share made after a rewarded one does not
    // cancel the waiting reward.
    if (rewarded) sharePending = true;
}

bool ShareManager::SharePicture(const std::filesystem::path& picture, bool rewarded) {
    std::string error;
    std::filesystem::path file;
    std::error_code ec;
    // The steps are chained so that no name is looked for when the picture is missing, and the
    // copy runs only once a name was found. copy_file without options refuses an existing target,
    // so a name taken in the meantime ends as an error rather than an overwritten picture.
    if (picture.empty() || !std::filesystem::is_regular_file(picture, ec))
        error = "there is no picture to share";
    else if (file = NewPictureFile(&error); !file.empty() && !std::filesystem::copy_file(picture, file, ec))
        error = ec ? ec.message() : "not copied";
    if (file.empty() || !error.empty()) {
        engine::LogWarning("The photo could not be saved in " + PicturesFolder().string() + ": " + error);
        InfoPopupMessage(UIString("UI_SHARE_FAILED"), PicturesFolder().string());
        return false;
    }
    HandOn(file, "photo", "", rewarded);
    return true;
}

void ShareManager::ShareDiaryEntry(int diaryNum, const std::string& title, const std::string& body,
                                   const std::string& photo) {
    // rewarded is left at its default of true, so each diary card that is saved earns the reward.
    ShareCard card;
    card.subject = UIString("UI_SHARE_DIARY_SUBJECT");
    // A page without its texts (an entry the catalogue lacks) still says which page it was.
    card.title = title;
    if (card.title.empty()) {
        // Put together in place: GCC 12 warns falsely about "#" + a number's text.
        card.title = std::to_string(diaryNum);
        // Page 12 without a title becomes "#12".
        card.title.insert(0, 1, '#');
    }
    card.description = body;
    // Without a photo the card keeps the default picture set in ShareCard.
    if (!photo.empty()) card.picture = photo;
    Share(card);
}

void ShareManager::ShareToy(const std::string& name, const std::string& description, const std::string& picture,
                            bool rewardedShare) {
    // Sent before the card is drawn, so it counts attempts, including those whose picture cannot
    // be saved.
    Services().analytics().Send("socialTrack", {{"toShare", "0"}});
    ShareCard card;
    card.subject = UIString("UI_SHARE_TOY_SUBJECT");
    card.title = name;
    card.description = description;
    if (!picture.empty()) card.picture = picture;
    card.rewarded = rewardedShare;
    Share(card);
}

void ShareManager::ShareContinue() {
    if (!sharePending) return;
    // Cleared before paying: the diary pop-up and the toy page both end up here, and the second to
    // close must find nothing left to pay.
    sharePending = false;
    engine::Vector3 at;
    if (auto* cam = engine::Camera::main()) {
        const auto p = cam->gameObject()->transform().position();
        at = {p.x, p.y, p.z + 1};
    }
    if (GameManager::instance) GameManager::instance->SpawnCarrots(kShareCarrots, at, false);
}
