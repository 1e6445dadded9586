/*
 * Gives language tests a known start, since the language state is static and would carry over from
 * one test to the next. SetUp points files and preferences at a temporary folder, resets the
 * statics and puts in the recording fakes; TearDown resets the main ones again and deletes the
 * folder.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "localisation/custom_translation.h"
#include "localisation/localisation_helper.h"
#include "localisation/localisation_settings.h"
#include "localisation/localised_text.h"
#include "localisation/text_families.h"
#include "tests/support/fake_services.h"

// A fresh data folder and preferences for each test, and every shared language state back at
// its process-start value.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/pilco-l10n-XXXXXX";
        folder = ::mkdtemp(tmpl);
        engine::files::SetDataFolder(folder / "data");
        // Must follow SetDataFolder, or the preferences would open in the previous folder.
        engine::PlayerPrefs::Open(engine::files::DataFolder() / "prefs.json");
        StringT::language = StringT::Language::EN;
        StringT::CustomTranslation.reset();
        LocalisationHelper::language = LocalisationHelper::Language::EN;
        LocalisationHelper::startLanguageCheck = false;
        fakes.Use(popups);
        fakes.Use(pages);
        fakes.Use(diary);
        LocalisedText::loadedLang = false;
        LocalisationSettings::SetContentFolder({});
        TextFamilies::Reset();
        engine::LogSink::Get().Clear();
    }
    void TearDown() override {
        StringT::CustomTranslation.reset();
        StringT::language = StringT::Language::EN;
        TextFamilies::Reset();
        LocalisationSettings::SetContentFolder({});
        std::error_code ec;
        // With an error code, a failed removal does not throw.
        std::filesystem::remove_all(folder, ec);
    }

    // Fills only these fields; an omitted Russian text is empty.
    static StringT Text(const std::string& id, const std::string& en, const std::string& ru = "") {
        StringT s;
        s.ID = id;
        s.EN = en;
        s.RU = ru;
        return s;
    }

    std::filesystem::path folder;
    // The interface and the diary the language reaches, recorded.
    testsupport::ServiceFakes fakes;
    testsupport::FakePopups popups;
    testsupport::FakePages pages;
    testsupport::FakeDiary diary;
};

// Sets an environment variable for the life of a scope.
class ScopedEnv {
public:
    // The old value is copied, because setenv may invalidate the pointer from getenv. A null
    // `value` removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    // Tells a variable that was empty from one that was not set, so the destructor restores the
    // right one.
    bool had_ = false;
};
