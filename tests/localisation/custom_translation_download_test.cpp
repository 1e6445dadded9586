#include <gtest/gtest.h>

#include "persistence/save_manager.h"

#include "engine/net/web_request.h"
#include "localisation/custom_translation_load.h"
#include "localisation/interface_texts.h"
#include "localisation/translation_popup.h"
#include "tests/support/local_http_server.h"
#include "tests/support/localisation_fixture.h"

using namespace std::chrono_literals;
using L = LocalisationHelper::Language;

namespace {
const std::string GoodSheet =
    "\"Category\",\"ID\",\"Pirate\"\n"
    "\"0\",\"LOADING_TEXT\",\"Hoistin' sails\"\n"
    "\"0\",\"LOADING_CONTINUE\",\"Tap ye screen\"\n";
}  // namespace

class CustomTranslationDownloadTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        server = std::make_unique<LocalHttpServer>([this](const LocalHttpServer::Request& r) { return reply(r); });
        host = std::make_unique<ScopedEnv>("PILCO_SPREADSHEET_HOST", server->base().c_str());
    }
    void TearDown() override {
        host.reset();
        server.reset();
        LocalisationTest::TearDown();
    }

    // Runs the popup's frames until it has finished with its sheet.
    void RunFrames() {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (popup.loading() && std::chrono::steady_clock::now() < end) {
            engine::WebRequest::PollAll();
            popup.Update();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_FALSE(popup.loading());
    }

    std::function<std::string(const LocalHttpServer::Request&)> reply = [](const auto&) {
        return LocalHttpServer::Reply(200, GoodSheet);
    };
    std::unique_ptr<LocalHttpServer> server;
    std::unique_ptr<ScopedEnv> host;
    TranslationPopup popup;
    std::vector<std::string>& shown = popups.loadingTexts;
    int& ended = popups.loadsEnded;
    int& dropDown = pages.languageDropDown;
};

TEST_F(CustomTranslationDownloadTest, LoadedSheetSwitchesToCustom) {
    SaveManager::save = std::make_unique<GameManagerTypes::Save>();
    LocalisationHelper::language = L::GER;
    popup.Open();
    popup.input = "https://docs.google.com/spreadsheets/d/1Pirate-Key_x/edit#gid=0";
    popup.writingStyleDropDown = 2;  // Korean
    popup.CheckUrl();
    EXPECT_EQ(shown.front(), "Checking Translation");
    RunFrames();

    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].target, "/spreadsheets/d/1Pirate-Key_x/gviz/tq?tqx=out:csv&range=A:C");
    EXPECT_TRUE(engine::LogSink::Get().Contains("Doc Url: " + server->base() +
                                                "/spreadsheets/d/1Pirate-Key_x/gviz/tq?tqx=out:csv&range=A:C"));
    EXPECT_EQ(popup.lastText(), "Translation Loaded");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dropDown, 13);
    EXPECT_EQ(static_cast<int>(SaveManager::save->language), 13);
    SaveManager::save.reset();
    EXPECT_EQ(LocalisationHelper::language, L::CUSTOM);
    EXPECT_EQ(StringT::language, StringT::Language::CUSTOM);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lang"), 13);
    ASSERT_TRUE(StringT::CustomTranslation);
    EXPECT_EQ(StringT::CustomTranslation->fontStyle, StringT::Language::KOR);

    StringT continueText = Text("LOADING_CONTINUE", "Tap to continue");
    StringT::BakeInternalID(continueText, 1, 0);
    EXPECT_EQ(continueText.Get(), "Tap ye screen");
    auto stored = CustomTranslation::Load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->languageName, "Pirate");
}

TEST_F(CustomTranslationDownloadTest, KeyWithPathCharactersIsEncoded) {
    popup.input = "abc?x=../../etc";
    popup.writingStyleDropDown = 6;
    popup.CheckUrl();
    RunFrames();
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].target, "/spreadsheets/d/abc%3Fx%3D..%2F..%2Fetc/gviz/tq?tqx=out:csv&range=A:C");
}

TEST_F(CustomTranslationDownloadTest, PopupChecksBeforeAnyRequest) {
    const std::pair<std::pair<const char*, int>, const char*> cases[] = {
        {{"", 1}, "Empty Url"},
        {{" 1abc", 1}, "Empty Url"},
        {{"1abc", 0}, "Please Select Writing System"},
        {{"https://docs.google.com/spreadsheets/d/", 1}, "The address has no sheet key after \"d\""},
    };
    for (const auto& [input, message] : cases) {
        popup.input = input.first;
        popup.writingStyleDropDown = input.second;
        popup.CheckUrl();
        RunFrames();
        EXPECT_EQ(popup.lastText(), message);
    }
    EXPECT_TRUE(server->requests().empty());
    EXPECT_EQ(ended, 4);
}

// Each failure gives its message and leaves the language, the loaded translation and the
// stored file exactly as they were.
TEST_F(CustomTranslationDownloadTest, FailuresChangeNothing) {
    auto previous = CustomTranslation::ParseSheet("\"c\",\"i\",\"Old\"\n\"0\",\"LOADING_TEXT\",\"old\"\n");
    ASSERT_TRUE(previous && previous->Save());
    const std::string file = *engine::files::ReadFile(CustomTranslation::CustomTranslationPath());
    StringT::CustomTranslation = previous;
    LocalisationHelper::language = L::FR;
    StringT::language = StringT::Language::FR;

    struct Case {
        std::string name;
        std::function<std::string(const LocalHttpServer::Request&)> reply;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing sheet", [](const auto&) { return LocalHttpServer::Reply(404, "Not Found", "text/html"); },
         "Incorrect Url"},
        {"sign-in page", [](const auto&) { return LocalHttpServer::Reply(200, "<html><body>Sign in</body></html>", "text/html"); },
         "The reply is not a translation sheet"},
        {"truncated",
         [](const auto&) {
             return std::string("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n") + GoodSheet;
         },
         "The download was cut short"},
        {"short row", [](const auto&) { return LocalHttpServer::Reply(200, GoodSheet + "\"0\",\"X\"\n"); },
         "Sheet row 4 has fewer than three cells"},
        {"bad category", [](const auto&) { return LocalHttpServer::Reply(200, GoodSheet + "\"12\",\"X\",\"x\"\n"); },
         "Sheet row 4 has the category \"12\"; categories run from 0 to 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        popup.input = "1abc";
        popup.writingStyleDropDown = 1;
        popup.CheckUrl();
        RunFrames();
        EXPECT_EQ(popup.lastText(), c.message);
        EXPECT_EQ(LocalisationHelper::language, L::FR);
        EXPECT_EQ(StringT::language, StringT::Language::FR);
        EXPECT_EQ(StringT::CustomTranslation, previous);
        EXPECT_EQ(*engine::files::ReadFile(CustomTranslation::CustomTranslationPath()), file);
    }

    // An unreachable host.
    ScopedEnv nowhere("PILCO_SPREADSHEET_HOST",
                      ("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort())).c_str());
    popup.CheckUrl();
    RunFrames();
    EXPECT_EQ(popup.lastText(), "Could not reach the spreadsheet service");
    EXPECT_EQ(StringT::CustomTranslation, previous);
    EXPECT_EQ(*engine::files::ReadFile(CustomTranslation::CustomTranslationPath()), file);
}

TEST_F(CustomTranslationDownloadTest, MessagesShowInThePlayersLanguage) {
    auto texts = InterfaceTexts::Load(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()));
    ASSERT_TRUE(texts);
    popup.interfaceTexts = &*texts;
    StringT::language = StringT::Language::GER;
    popup.input = "";
    popup.writingStyleDropDown = 1;
    popup.CheckUrl();
    EXPECT_EQ(shown.back(), "Die Adresse ist leer");
    EXPECT_EQ(popup.lastText(), "Empty Url");
}

TEST_F(CustomTranslationDownloadTest, ProgressCoversDownloadThenParse) {
    std::string sheet = "\"c\",\"i\",\"Long\"\n";
    for (int i = 0; i < 300; ++i) sheet += "\"0\",\"T" + std::to_string(i) + "\",\"text\"\n";
    reply = [sheet](const auto&) { return LocalHttpServer::Reply(200, sheet); };
    auto load = CustomTranslationLoad::Download("1abc");
    EXPECT_EQ(load->progress(), 0.0f);
    float last = 0;
    bool sawParse = false;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!load->isDone() && std::chrono::steady_clock::now() < end) {
        engine::WebRequest::PollAll();
        load->Step();
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        if (load->state() == CustomTranslationLoad::State::Parsing) {
            sawParse = true;
            EXPECT_GE(load->progress(), 0.5f);
        }
    }
    EXPECT_TRUE(sawParse);  // 300 rows take twenty frames at fifteen a frame
    ASSERT_EQ(load->state(), CustomTranslationLoad::State::Parsed);
    EXPECT_EQ(load->translation()->texts.size(), 300u);
    EXPECT_EQ(StringT::CustomTranslation, nullptr);  // nothing applied until asked
}

// The host setting chooses a server and nothing else: a value with a user name, a password, a
// path or a query is refused with the reason, nothing is sent, and the secret is never logged.
TEST_F(CustomTranslationDownloadTest, HostSettingIsAHostAndAPortOnly) {
    const std::string port = std::to_string(server->port());
    const std::pair<std::string, std::string> accepted[] = {
        {server->base(), server->base()},
        {server->base() + "/", server->base()},
        {"HTTP://127.0.0.1:" + port, server->base()},
        {"docs.google.com", "https://docs.google.com"},
        {"https://[::1]:8443", "https://[::1]:8443"},
    };
    for (const auto& [value, host] : accepted) {
        ScopedEnv env("PILCO_SPREADSHEET_HOST", value.c_str());
        EXPECT_EQ(LocalisationSettings::SpreadsheetHost(), host) << value;
    }
    const std::pair<std::string, std::string> refused[] = {
        {"http://pilco:hunter2@127.0.0.1:" + port, "it holds a user name or password"},
        {"http://hunter2@127.0.0.1:" + port, "it holds a user name or password"},
        {server->base() + "/exports?key=hunter2", "it holds a path, a query or a fragment"},
        {server->base() + "#hunter2", "it holds a path, a query or a fragment"},
        {"ftp://127.0.0.1", "only https and http hosts are allowed"},
        {"http://127.0.0.1:0", "its port is not a number from 1 to 65535"},
        {"http://127.0.0.1:99999", "its port is not a number from 1 to 65535"},
        {"http://127.0.0.1:80:80", "its port is not a number from 1 to 65535"},
        {"http://docs google.com", "it is not a host name or address"},
        {"https://", "it is not a host name or address"},
    };
    for (const auto& [value, why] : refused) {
        SCOPED_TRACE(value);
        engine::LogSink::Get().Clear();
        ScopedEnv env("PILCO_SPREADSHEET_HOST", value.c_str());
        EXPECT_EQ(LocalisationSettings::SpreadsheetHost(), "");
        EXPECT_TRUE(engine::LogSink::Get().ContainsPrefix("PILCO_SPREADSHEET_HOST refused: " + why));
        popup.input = "1abc";
        popup.writingStyleDropDown = 1;
        popup.CheckUrl();
        RunFrames();
        EXPECT_EQ(popup.lastText(), "No spreadsheet host is configured");
        for (const auto& line : engine::LogSink::Get().Lines())
            EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(server->requests().empty());
}
