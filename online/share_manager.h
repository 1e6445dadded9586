#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "online/sharing.h"

// What a share card shows.
struct ShareCard {
    std::string subject;      // "New Diary Entry!", "New Toy!"
    std::string title;        // the entry's or the toy's name, in the player's language
    std::string description;
    std::string picture = "art/pilco/pilco_wave.svg";
    bool rewarded = true;     // a share that pays its carrots on the next dismissal
};

// Pilco's moments for friends. On the desktop a share is a picture: the card is drawn at
// 1080 x 1080, saved in the pictures folder under Pilco, and its path goes to the clipboard.
// A share that counts pays 10 carrots the next time its page is dismissed, once, whether or
// not the picture is passed on; a card that could not be saved pays nothing.
class ShareManager final : public Sharing {
public:
    static constexpr int kShareCarrots = 10;
    static constexpr int kCardSize = 1080;

    static ShareManager& Instance();

    void ShareDiaryEntry(int diaryNum, const std::string& title, const std::string& body,
                         const std::string& photo) override;
    void DiaryPopUpClosed() override { ShareContinue(); }
    void ShareToy(const std::string& name, const std::string& description, const std::string& picture,
                  bool rewardedShare) override;
    void ToyPageDismissed() override { ShareContinue(); }

    // The card saved and handed on; false (nothing pending) when it could not be saved.
    bool Share(const ShareCard& card);
    void ShareContinue();

    // "<title> #pilcorama @Orvanstead <install link>"; no link while no web host is configured.
    static std::string ShareText(const std::string& title);
    // $XDG_PICTURES_DIR, the desktop's user-dirs file, or ~/Pictures; then "Pilco".
    static std::filesystem::path PicturesFolder();
    // Draws the card into a PNG of size x size; the reason in *error when it cannot.
    static bool Render(const ShareCard& card, const std::filesystem::path& file, std::string* error,
                       int size = kCardSize);
    // Any drawing into a PNG of its own size; the game's screen keeps its size.
    static bool DrawToPng(const engine::DrawList& list, int width, int height, const std::filesystem::path& file,
                          std::string* error);
    // A picture already drawn (a photo) shared as a card is: copied into the pictures folder
    // under a dated name, its path on the clipboard and shown. A share that counts pays on the
    // next dismissal; false (nothing pending) when the picture is missing or cannot be copied.
    bool SharePicture(const std::filesystem::path& picture, bool rewarded);

    bool sharePending = false;
    std::optional<std::filesystem::path> lastFile;
    std::string lastText;

private:
    // A picture saved in the pictures folder, handed on: clipboard, log line and popup.
    void HandOn(const std::filesystem::path& file, const std::string& what, const std::string& title, bool rewarded);
};
