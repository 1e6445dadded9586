/*
 * Runs the loading of a player's own translation sheet from the popup, one step per frame.
 * CheckUrl takes the address from the text field, LoadTranslation checks it and starts the load,
 * and Update steps it until it is done and then applies it. Success closes the popup and switches
 * the game to the custom language; a failure leaves popup and language as they are and shows the
 * reason. Messages are handled in English throughout and translated at the moment they are shown.
 */
#include "localisation/translation_popup.h"

#include "core/game_services.h"
#include "core/text_helpers.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "localisation/custom_translation_load.h"
#include "localisation/interface_texts.h"

namespace {
// The interface string that carries each of the popup's messages.
const char* MessageID(const std::string& english) {
    static const std::pair<const char*, const char*> ids[] = {
        {TranslationMessages::Checking, "UI_TRANSLATION_CHECKING"},
        {TranslationMessages::EmptyUrl, "UI_TRANSLATION_EMPTY_URL"},
        {TranslationMessages::SelectWritingSystem, "UI_TRANSLATION_SELECT_WRITING"},
        {TranslationMessages::IncorrectUrl, "UI_TRANSLATION_INCORRECT_URL"},
        {TranslationMessages::Loaded, "UI_TRANSLATION_LOADED"},
        {TranslationMessages::NotASheet, "UI_TRANSLATION_NOT_A_SHEET"},
        {TranslationMessages::Unreachable, "UI_TRANSLATION_UNREACHABLE"},
        {TranslationMessages::CutShort, "UI_TRANSLATION_CUT_SHORT"},
        {TranslationMessages::TooLarge, "UI_TRANSLATION_TOO_LARGE"},
        {TranslationMessages::NoKeyAfterD, "UI_TRANSLATION_NO_KEY"},
    };
    // Compares the whole English wording, so a message that differs from its constant by one
    // letter finds no ID and is shown as it came.
    for (const auto& [text, id] : ids)
        if (english == text) return id;
    return nullptr;
}
}  // namespace

void TranslationPopup::Describe(engine::TypeBuilder<TranslationPopup>& t) {
    t.Inherit<UIPage>()
        .Field("inputField", &TranslationPopup::inputField)
        .Field("writingMarks", &TranslationPopup::writingMarks)
        .Method("CheckUrl", &TranslationPopup::CheckUrl)
        .Method("SetWritingSystem", &TranslationPopup::SetWritingSystem);
}

void TranslationPopup::Open() {
    // Kept so that Close can set the options page's language list back when the player leaves
    // without a new translation.
    previousLang = LocalisationHelper::language;
    if (gameObject()) UIPage::Open();
    // Draws the marks again from the choice made earlier, which survives closing the popup.
    SetWritingSystem(writingStyleDropDown);
}

// Closing goes through the popups service so that the controller's bookkeeping (the back
// button) follows; the service hides the page with the base close.
void TranslationPopup::Close() {
    Services().pages().SetLanguageDropDown(static_cast<int>(previousLang));
    Services().popups().CloseTranslationPopup();
}

void TranslationPopup::SetWritingSystem(int v) {
    writingStyleDropDown = v;
    // The marks count from 0 and the choices from 1: choice 3 lights writingMarks[2], and 0 lights
    // none.
    for (std::size_t i = 0; i < writingMarks.size(); ++i)
        if (writingMarks[i]) writingMarks[i]->SetActive(static_cast<int>(i) + 1 == v);
}

void TranslationPopup::Show(const std::string& text) {
    // The log and lastText keep the English wording, whatever language the player sees.
    lastText_ = text;
    engine::Log("Translation popup: " + text);
    std::string shown = text;
    if (interfaceTexts) {
        if (const char* id = MessageID(text))
            if (const auto* s = interfaceTexts->Find(id)) shown = s->text.Get();
    }
    Services().popups().ShowLoadingText(shown);
}

void TranslationPopup::CheckUrl() {
    if (inputField) input = inputField->text();
    Show(TranslationMessages::Checking);
    LoadTranslation(input);
}

void TranslationPopup::LoadTranslation(const std::string& url) {
    // Both checks end before a load is created, so a refused entry leaves load_ untouched.
    if (IEnumerableExtension::IsEmpty(std::string_view(url))) return EndLoadingText(TranslationMessages::EmptyUrl);
    if (writingStyleDropDown == 0) return EndLoadingText(TranslationMessages::SelectWritingSystem);
    load_ = StringT::LoadCustomTranslation(url);
    // Takes the first step at once instead of waiting for the next frame.
    Update();
}

void TranslationPopup::Update() {
    if (!load_) return;
    load_->Step();
    if (!load_->isDone()) return;
    // Taken out of the member first, so that loading() is already false and another Update does
    // nothing while the result is applied.
    auto load = std::move(load_);
    std::string message;
    if (!load->Apply(SetFontStyle(writingStyleDropDown), &message)) return EndLoadingText(message);
    // Close comes before SetLanguage because it puts the language list back to previousLang; the
    // other way round, the list would end on the old language.
    Close();
    SetLanguage(static_cast<int>(StringT::Language::CUSTOM));
    EndLoadingText(TranslationMessages::Loaded);
}

float TranslationPopup::progress() const { return load_ ? load_->progress() : 0.0f; }

// The number is used both as LocalisationHelper's language and as StringT's, so the two
// enumerations have to agree on it. The texts are applied last, after both hold the new value.
void TranslationPopup::SetLanguage(int i) {
    LocalisationHelper::StoreLanguageInSave(i);
    LocalisationHelper::language = static_cast<LocalisationHelper::Language>(i);
    Services().pages().SetLanguageDropDown(i);
    StringT::SetLanguage(i);
    engine::PlayerPrefs::SetInt("lang", i);
    engine::PlayerPrefs::Save();
    // Every text on screen follows at once.
    Services().pages().ApplyUiStrings();
}

void TranslationPopup::EndLoadingText(const std::string& text) {
    Show(text);
    Services().popups().EndLoading();
}

LocalisationHelper::Language TranslationPopup::SetFontStyle(int v) {
    using L = LocalisationHelper::Language;
    // Choice 6 and any unlisted number give EN. So would 0, but LoadTranslation refuses to start
    // with it.
    switch (v) {
        case 1: return L::JPN;
        case 2: return L::KOR;
        case 3: return L::CNSimplified;
        case 4: return L::CNTaiwan;
        case 5: return L::RU;
        default: return L::EN;
    }
}
