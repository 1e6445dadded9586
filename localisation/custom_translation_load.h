#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "localisation/custom_translation.h"

namespace engine { class WebRequest; }

// Fetching a player's sheet: download, then a parse of RowsPerFrame rows per Step(), so the
// game keeps drawing. A failure at any stage ends with a message for the popup and gives no
// translation; the one in use and its file are never touched until Apply().
class CustomTranslationLoad : public std::enable_shared_from_this<CustomTranslationLoad> {
public:
    enum class State { Downloading, Parsing, Parsed, Failed };
    static constexpr int RowsPerFrame = 15;

    // The sheet named by an address or a key, from the configured spreadsheet host.
    static std::shared_ptr<CustomTranslationLoad> Download(const std::string& addressOrKey);
    // A sheet already in hand (a file given on the command line).
    static std::shared_ptr<CustomTranslationLoad> FromSheet(std::string sheet);

    // Once per frame: a slice of the parse. The download itself advances in WebRequest::PollAll.
    void Step(int rows = RowsPerFrame);
    // Tools and tests without a frame loop: polls and steps until done or out of time.
    bool RunToEnd(std::chrono::milliseconds limit);

    State state() const { return state_; }
    bool isDone() const { return state_ == State::Parsed || state_ == State::Failed; }
    // The message for the popup when it failed.
    const std::string& message() const { return message_; }
    // The download fills the first half, the parse the second.
    float progress() const;
    const std::string& address() const { return address_; }
    std::shared_ptr<CustomTranslation> translation() const { return translation_; }

    // Stores the parsed translation with its writing system and makes it the one StringT
    // shows. The language itself is switched by the caller (the popup, the command line).
    bool Apply(StringT::Language fontStyle, std::string* message = nullptr);

private:
    CustomTranslationLoad() = default;
    void Failed(const std::string& message, const std::string& logLine);
    void Received(const engine::WebRequest& request);

    State state_ = State::Downloading;
    std::string message_;
    std::string address_;
    std::shared_ptr<engine::WebRequest> request_;
    std::unique_ptr<CustomTranslation::SplitLinesRoutine> parse_;
    std::shared_ptr<CustomTranslation> translation_;
};
