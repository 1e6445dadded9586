/*
 * Loads a scene from JSON and steps the world once to check that text components fill the text box
 * on their own object, then checks that the start language reaches the loaded save. Two language
 * sources meet here: LocalisedText shows the game language held by StringT, LocalText the device's
 * language. The component types must be registered before the scene is parsed.
 */
#include <set>
#include <gtest/gtest.h>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "localisation/local_text.h"
#include "localisation/register_types.h"
#include "localisation/localised_text_box.h"
#include "persistence/save_manager.h"
#include "tests/support/localisation_fixture.h"

namespace {
// A text box as the interface will provide one: a component that takes text and a font.
class SceneTextBox : public engine::Component, public LocalisedTextBox {
public:
    void SetText(const std::string& t) override { text = t; }
    const std::string& GetText() const override { return text; }
    void SetFont(const LocalisationHelper::Font& f) override { font = f.file; }
    static void Describe(engine::TypeBuilder<SceneTextBox>&) {}
    std::string text, font;
};

// Each text component shares an object with its box, and has no other link to it in the scene.
const char* kScene = R"({ "name": "LoadingScene", "objects": [
    { "name": "Localisation", "components": [ { "type": "LocalisationHelper" } ] },
    { "name": "Title", "components": [
        { "type": "SceneTextBox" },
        { "type": "LocalisedText", "text": { "ID": "UI_LOADING", "EN": "Loading...", "JPN": "読み込み中…" } } ] },
    { "name": "Welcome", "components": [
        { "type": "SceneTextBox" },
        { "type": "LocalText", "text": { "ID": "WELCOME", "EN": "Welcome", "JPN": "ようこそ" } } ] } ] })";
}  // namespace

class LocalisedTextComponentTest : public LocalisationTest {};

TEST_F(LocalisedTextComponentTest, SceneFileFillsItsTextBoxes) {
    // Sets the device to Japanese. LANGUAGE is removed because it would take precedence over
    // LC_ALL.
    ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
    ScopedEnv language("LANGUAGE", nullptr);
    engine::RegisterEngineTypes();
    RegisterLocalisationTypes();
    PILCO_REGISTER_COMPONENT(SceneTextBox);
    StringT::language = StringT::Language::JPN;

    engine::World world;
    world.scenes().LoadSceneFromJson(nlohmann::json::parse(kScene), engine::LoadSceneMode::Single);
    // A single step is enough for the components to start and set their texts.
    world.Step(1.0f / 60.0f);

    ASSERT_NE(LocalisationHelper::instance, nullptr);
    EXPECT_FALSE(LocalisationHelper::instance->fontSwitches.empty());  // from the content
    auto boxes = world.FindObjectsOfType<SceneTextBox>();
    ASSERT_EQ(boxes.size(), 2u);
    // A set, because the order in which the boxes are found does not matter.
    std::set<std::string> texts;
    for (auto* b : boxes) texts.insert(b->text);
    EXPECT_TRUE(texts.count("読み込み中…"));
    EXPECT_TRUE(texts.count("ようこそ"));
    EXPECT_TRUE(LocalisedText::loadedLang);
    EXPECT_EQ(LocalisationHelper::language, LocalisationHelper::Language::JPN);
}

TEST_F(LocalisedTextComponentTest, StartLanguageGoesIntoTheLoadedGame) {
    SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    // Languages are stored by number: 8 is GER, and 3 below is ptBR.
    engine::PlayerPrefs::SetInt("lang", 8);
    LocalisationHelper::ApplyStartLanguage();
    EXPECT_EQ(SaveManager::save->language, LocalisationHelper::Language::GER);
    LocalisationHelper helper;
    helper.SetLanguage(3);
    EXPECT_EQ(SaveManager::save->language, LocalisationHelper::Language::ptBR);
    // The save is static and would otherwise outlive this test.
    SaveManager::save.reset();
}
