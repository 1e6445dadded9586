/*
 * Takes a player's sheet from address to usable translation as a small state machine: Downloading,
 * Parsing, then Parsed or Failed. Download starts a web request whose reply goes to Received,
 * which creates the parser; FromSheet begins directly at Parsing. A frame loop advances the parse
 * with Step, while RunToEnd drives both stages without one. Apply works only after Parsed, when it
 * saves the result and puts it in use.
 */
#include "localisation/custom_translation_load.h"

#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "localisation/localisation_settings.h"

std::shared_ptr<CustomTranslationLoad> StringT::LoadCustomTranslation(const std::string& docKey) {
    return CustomTranslationLoad::Download(docKey);
}

// Gives back a load in every case. Problems found before the request starts return one that is
// already Failed, so callers need only look at its state and message.
std::shared_ptr<CustomTranslationLoad> CustomTranslationLoad::Download(const std::string& addressOrKey) {
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<CustomTranslationLoad> load(new CustomTranslationLoad());
    if (IEnumerableExtension::IsEmpty(std::string_view(addressOrKey))) {
        load->Failed(TranslationMessages::EmptyUrl, "Custom translation: empty address");
        return load;
    }
    const std::string host = LocalisationSettings::SpreadsheetHost();
    if (host.empty()) {
        load->Failed(TranslationMessages::NoHost, "Custom translation: no spreadsheetHost in config.json");
        return load;
    }
    std::string error;
    auto key = CustomTranslation::KeyFromAddress(addressOrKey, host, &error);
    if (!key) {
        load->Failed(error, "Custom translation: " + error + ": " + addressOrKey);
        return load;
    }
    load->address_ = CustomTranslation::SheetAddress(host, *key);
    engine::Log("Doc Url: " + load->address_);
    // The callback holds the load only weakly: a load dropped before the reply is not kept alive
    // by its own request, and the late reply is ignored.
    std::weak_ptr<CustomTranslationLoad> weak = load;
    load->request_ = engine::WebRequest::Get(load->address_, [weak](const engine::WebRequest& r) {
        if (auto self = weak.lock()) self->Received(r);
    });
    return load;
}

std::shared_ptr<CustomTranslationLoad> CustomTranslationLoad::FromSheet(std::string sheet) {
    std::shared_ptr<CustomTranslationLoad> load(new CustomTranslationLoad());
    load->state_ = State::Parsing;
    load->parse_ = std::make_unique<CustomTranslation::SplitLinesRoutine>(std::move(sheet));
    return load;
}

void CustomTranslationLoad::Failed(const std::string& message, const std::string& logLine) {
    state_ = State::Failed;
    // Copied before the parser is reset, because Step passes a reference to the parser's own error
    // string.
    message_ = message;
    parse_.reset();
    translation_.reset();
    engine::LogWarning(logLine);
}

void CustomTranslationLoad::Received(const engine::WebRequest& r) {
    using R = engine::WebRequest::Result;
    // A reply that arrives after the load has failed must not start a parse.
    if (state_ != State::Downloading) return;
    switch (r.result()) {
        case R::Success: break;
        case R::ProtocolError: return Failed(TranslationMessages::IncorrectUrl, "Custom translation download: " + r.error());
        case R::DataProcessingError: return Failed(TranslationMessages::TooLarge, "Custom translation download: " + r.error());
        default:
            return Failed(r.cutShort() ? TranslationMessages::CutShort : TranslationMessages::Unreachable,
                          "Custom translation download: " + r.error());
    }
    // The sheet is the player's own text; a short head of it is enough for support.
    const std::string& body = r.text();
    engine::Log(body.size() <= 400 ? body
                                   : body.substr(0, 400) + "... (" + std::to_string(body.size()) + " bytes)");
    state_ = State::Parsing;
    // The parser gets its own copy of the body and does not depend on the request afterwards.
    parse_ = std::make_unique<CustomTranslation::SplitLinesRoutine>(body);
}

void CustomTranslationLoad::Step(int rows) {
    // Calling this every frame is harmless: outside Parsing it does nothing.
    if (state_ != State::Parsing || !parse_) return;
    if (!parse_->Step(rows)) return;
    if (!parse_->error().empty()) return Failed(parse_->error(), "Custom translation: " + parse_->error());
    translation_ = parse_->translation();
    parse_.reset();
    state_ = State::Parsed;
}

// The limit covers the wait for the download; once parsing has begun it runs to its end.
bool CustomTranslationLoad::RunToEnd(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!isDone()) {
        if (state_ == State::Downloading) {
            if (!engine::WebRequest::WaitAll(std::chrono::duration_cast<std::chrono::milliseconds>(
                    end - std::chrono::steady_clock::now())))
                break;
            if (state_ == State::Downloading) break;  // the callback never came
        } else {
            Step(1 << 20);
        }
    }
    if (!isDone()) {
        // After the abort, one more poll lets the callback report its own failure. If it does not,
        // the load is failed here, so it is done whenever this returns.
        if (request_) request_->Abort();
        engine::WebRequest::PollAll();
        if (!isDone()) Failed(TranslationMessages::Unreachable, "Custom translation: no reply in time");
    }
    return state_ == State::Parsed;
}

float CustomTranslationLoad::progress() const {
    // Half a download gives 0.25; a parse at 40 percent gives 0.5 + 0.2 = 0.7. Both end states
    // report 1, failure included.
    switch (state_) {
        case State::Downloading: return request_ ? 0.5f * request_->downloadProgress() : 0.0f;
        case State::Parsing: return 0.5f + 0.5f * (parse_ ? parse_->progress() : 0.0f);
        default: return 1.0f;
    }
}

bool CustomTranslationLoad::Apply(StringT::Language fontStyle, std::string* message) {
    if (state_ != State::Parsed || !translation_) {
        // No message has been recorded if this is called before the load is done, hence the
        // fallback.
        if (message) *message = message_.empty() ? TranslationMessages::NotASheet : message_;
        return false;
    }
    // Set before saving, so the file carries the chosen writing system too.
    translation_->fontStyle = fontStyle;
    // The file is written before the shared pointer changes, so a failed save leaves the
    // translation in use as it was.
    if (!translation_->Save()) {
        if (message) *message = TranslationMessages::NotSaved;
        return false;
    }
    StringT::CustomTranslation = translation_;
    return true;
}
