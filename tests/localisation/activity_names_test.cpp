// The activity names as a text family: pushed to the translators' table, a translation pulled
// back into the content, and the label reading it in the player's language.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "localisation/localisation_pipeline.h"
#include "localisation/localisation_settings.h"
#include "localisation/text_families.h"
#include "ui/activity_names.h"

namespace {

namespace fs = std::filesystem;

TEST(ActivityNames, RoundTripThroughTheTranslatorsTable) {
    const fs::path dir = fs::temp_directory_path() / ("pilco-activity-names-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left behind.
    fs::remove_all(dir);
    const fs::path content = dir / "content", tables = dir / "tables";
    // Works on copies of the two data files, because Pull writes translations back into the
    // content folder it is given.
    fs::create_directories(content / "data");
    for (const char* f : {"data/activities.json", "data/activity_names.json"})
        fs::copy_file(LocalisationSettings::ContentFolder() / f, content / f);
    TextFamily* family = TextFamilies::Find("activities");
    ASSERT_NE(family, nullptr);
    LocalisationPipeline::Report report;
    ASSERT_TRUE(LocalisationPipeline::Push(*family, content, tables, report));
    EXPECT_EQ(report.written, 378);

    auto table = *StringTWrapper::FromFile((tables / "activitiesLocalisation.json").string(), true);
    // The table's IDs carry the prefix ACTIVITY_, while ActivityNames::Get takes the bare name.
    ASSERT_EQ(table.texts.front().ID, "ACTIVITY_EveningAtHome");
    EXPECT_EQ(table.texts.front().EN, "Curling up at home for the evening");
    table.texts.front().SP = "Acurrucado en casa por la noche";
    table.texts.front().GER.clear();  // whatever the shipped table holds, German is missing here
    ASSERT_TRUE(table.ExportAsFile((tables / "activitiesLocalisation.json").string(), true));
    LocalisationPipeline::Report pulled;
    ASSERT_TRUE(LocalisationPipeline::Pull(*family, content, tables, pulled));
    // Only the one edited row counts, against the 378 written by the push, and the emptied German
    // text is not reported as a problem.
    EXPECT_EQ(pulled.updated, 1);
    EXPECT_TRUE(pulled.problems.empty());

    LocalisationSettings::SetContentFolder(content);
    // Must follow the change of folder, so that names read earlier from other content do not
    // answer.
    ActivityNames::Reset();
    StringT::SetLanguage(StringT::Language::SP);
    EXPECT_EQ(ActivityNames::Get("EveningAtHome", "x"), "Acurrucado en casa por la noche");
    // The second argument is used only for an unknown activity. A known one without a translation
    // falls back to its English text, not to "x", as the German case shows.
    EXPECT_EQ(ActivityNames::Get("NoSuchActivity", "Its own name"), "Its own name");
    StringT::SetLanguage(StringT::Language::GER);
    EXPECT_EQ(ActivityNames::Get("EveningAtHome", "x"), "Curling up at home for the evening") << "English stands in";
    // Language, content folder and loaded names are global, so all three are put back before the
    // files are deleted.
    StringT::SetLanguage(StringT::Language::EN);
    LocalisationSettings::SetContentFolder({});
    ActivityNames::Reset();
    fs::remove_all(dir);
}

}  // namespace
