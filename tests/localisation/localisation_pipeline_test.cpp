/*
 * Drives push, pull and compile of the localisation pipeline and checks both the files they write
 * and the report they fill. Push writes a family's texts to a table, Pull brings table edits back
 * by ID or by English text, and Compile numbers texts by category and writes the compiled text and
 * the sheet template. SetUp first copies the delivered content into the fixture's folder, so pulls
 * and compiles here write to that copy. Two in-memory families let a test set texts and then read
 * results straight from the objects, while the interface texts are loaded again from disk to see
 * what was stored.
 */
#include <set>
#include <gtest/gtest.h>

#include "engine/io/json.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_pipeline.h"
#include "shops/gacha.h"
#include "tests/support/localisation_fixture.h"

namespace fs = std::filesystem;

namespace {
// A catalogue family kept in memory, the way the item catalogue will plug in: names and
// descriptions, IDs by index, compiled into category 2.
class FakeItems : public TextFamily {
public:
    struct Item { StringT name, description; };
    std::vector<Item> items;
    // Counts calls to Store, so a test can tell that a compile handed its numbers back to the
    // family for saving exactly once.
    int stores = 0;

    std::string Name() const override { return "items"; }
    std::string TableFile() const override { return "/itemsLocalisation.json"; }
    // Succeeds without touching items: the texts a test put there must survive the load step of
    // the pipeline.
    bool Load(const fs::path&, std::string*) override { return true; }
    bool Store(const fs::path&, std::string*) override {
        ++stores;
        return true;
    }
    // Gives out pointers into items and derives each ID from the item's position on every call,
    // overwriting whatever ID was there. Item 2 yields ITEM_2_NAME at index 4 and ITEM_2_DESC at
    // index 5. Growing or replacing items makes pointers from an earlier call dangle.
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].name.ID = "ITEM_" + std::to_string(i) + "_NAME";
            items[i].description.ID = "ITEM_" + std::to_string(i) + "_DESC";
            out.push_back(&items[i].name);
            out.push_back(&items[i].description);
        }
        return out;
    }
    // Uses the same pointers as the table, so numbers assigned through this list land in items and
    // stay readable after the compile. The order of the list is the order of the numbers in
    // category 2.
    std::vector<std::pair<int, std::vector<StringT*>>> CompiledTexts() override { return {{2, TableTexts()}}; }
};

// A family whose table rows are matched by English text. Unlike FakeItems it leaves IDs as the
// test set them, so a text may have an empty ID.
class FakeNames : public TextFamily {
public:
    std::vector<StringT> names;
    std::string Name() const override { return "names"; }
    std::string TableFile() const override { return "/namesLocalisation.json"; }
    bool Load(const fs::path&, std::string*) override { return true; }
    bool Store(const fs::path&, std::string*) override { return true; }
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& n : names) out.push_back(&n);
        return out;
    }
    bool MatchByEnglish() const override { return true; }
};
}  // namespace

// Gives each test its own copy of the delivered content and an empty tables folder. The copy must
// hold the files of the other families too, since Compile works on all of them and not just the
// one under test.
class LocalisationPipelineTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        content = folder / "content";
        tables = folder / "tables";
        // The data folder has to exist before the copies below, because copy_file does not create
        // missing parent folders and throws when it fails.
        fs::create_directories(content / "data");
        fs::create_directories(tables);
        fs::copy_file(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()), InterfaceTexts::PathIn(content));
        // Every family of the content compiles together: the conversations and names come along.
        const fs::path shipped = LocalisationSettings::ContentFolder();
        for (const auto& e : fs::directory_iterator(shipped / "data"))
            if (e.path().filename().string().starts_with("dialogue_") || e.path().filename() == "characters.json")
                fs::copy_file(e.path(), content / "data" / e.path().filename());
        fs::create_directories(content / "templates");
        // Without the recursive option, fs::copy takes the files directly inside the folder and
        // leaves its subfolders out. It creates the target folder itself but not that folder's
        // parent, hence the step before.
        fs::copy(shipped / "templates/Characters", content / "templates/Characters");
        fs::copy_file(shipped / "data/toys.json", content / "data/toys.json");
    }
    // Reads the file again on each call, so the result shows what a pull or compile stored. A
    // value taken earlier is an independent snapshot to compare with. The file must be readable,
    // as the result is dereferenced unchecked.
    InterfaceTexts Interface() const { return *InterfaceTexts::Load(InterfaceTexts::PathIn(content)); }

    fs::path content, tables;
    LocalisationPipeline::Report report;
};

TEST_F(LocalisationPipelineTest, PushThenPullLeavesEveryTextIdentical) {
    // The raw bytes are kept, not the parsed texts, so the later comparison also notices a change
    // in formatting or member order.
    const std::string before = *engine::files::ReadFile(InterfaceTexts::PathIn(content));
    TextFamily& ui = *TextFamilies::Find("ui");
    ASSERT_TRUE(LocalisationPipeline::Push(ui, content, tables, report));
    EXPECT_TRUE(fs::exists(tables / "uiLocalisation.json"));
    ASSERT_TRUE(LocalisationPipeline::Pull(ui, content, tables, report));
    // Calling front() here is fine for an empty list: gtest evaluates the streamed message only
    // when the check fails, and then there is at least one problem.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.updated, 0);
    EXPECT_EQ(*engine::files::ReadFile(InterfaceTexts::PathIn(content)), before);

    // A translator's edit comes back, all thirteen versions of it.
    auto table = *StringTWrapper::FromFile((tables / "uiLocalisation.json").string(), true);
    // The pointer leads into table, so the edits below change the entry that is exported. It must
    // not be used after entries are added or removed.
    StringT* close = StringT::SearchID("UI_CLOSE", table);
    ASSERT_TRUE(close);
    close->FR = "Refermer";
    close->MY = "Tutup semula";
    ASSERT_TRUE(table.ExportAsFile((tables / "uiLocalisation.json").string(), true, true));
    // The same report goes in again. The count of 1 expected next is for this pull alone and
    // counts texts, not language versions: two versions of UI_CLOSE changed.
    ASSERT_TRUE(LocalisationPipeline::Pull(ui, content, tables, report));
    EXPECT_EQ(report.updated, 1);
    const InterfaceTexts after = Interface();
    const auto* s = after.Find("UI_CLOSE");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text.FR, "Refermer");
    EXPECT_EQ(s->text.MY, "Tutup semula");
    // The name beside the text has to survive a pull, which brings in translations only.
    EXPECT_EQ(s->name, "UI_CLOSE");
}

TEST_F(LocalisationPipelineTest, PulledTableWithMissingAndUnknownIdsChangesNothingForThem) {
    TextFamily& ui = *TextFamilies::Find("ui");
    ASSERT_TRUE(LocalisationPipeline::Push(ui, content, tables, report));
    auto table = *StringTWrapper::FromFile((tables / "uiLocalisation.json").string(), true);
    table.texts.erase(table.texts.begin());  // UI_MENU_ITEMS is now missing
    table.texts.push_back(Text("UI_NEVER_HEARD_OF", "Who?"));
    // An entry with an empty ID cannot be matched to a text. It is added last, so its zero-based
    // position is the table size minus one, the number expected in the report.
    StringT noId = Text("", "orphan");
    table.texts.push_back(noId);
    // Searched only after the erase and the additions, since these move entries and may reallocate
    // the vector. This edit is the one valid change, and shows that bad entries do not stop the
    // rest of the pull.
    StringT::SearchID("UI_OK", table)->GER = "Okay";
    ASSERT_TRUE(table.ExportAsFile((tables / "uiLocalisation.json").string(), true));

    // Taken before the pull, to compare the missing text and the number of strings afterwards.
    const InterfaceTexts before = Interface();
    ASSERT_TRUE(LocalisationPipeline::Pull(ui, content, tables, report));
    const InterfaceTexts after = Interface();
    EXPECT_EQ(after.Find("UI_MENU_ITEMS")->text, before.Find("UI_MENU_ITEMS")->text);
    EXPECT_EQ(after.Find("UI_OK")->text.GER, "Okay");
    EXPECT_EQ(after.Find("UI_NEVER_HEARD_OF"), nullptr);
    // A missing row does not delete a string and an unknown row does not add one, so the count
    // stays the same.
    EXPECT_EQ(after.uiStrings.size(), before.uiStrings.size());

    // Compares whole lines and ignores their order in the report; changing the wording of a
    // message breaks these checks.
    const auto has = [&](const std::string& line) {
        return std::find(report.problems.begin(), report.problems.end(), line) != report.problems.end();
    };
    EXPECT_TRUE(has("ui: no stringt found: UI_MENU_ITEMS"));
    EXPECT_TRUE(has("ui: unknown ID in the table: UI_NEVER_HEARD_OF; ignored"));
    EXPECT_TRUE(has("ui: table entry " + std::to_string(table.texts.size() - 1) + " has no ID; skipped"));
}

TEST_F(LocalisationPipelineTest, UnreadableTableChangesNothing) {
    TextFamily& ui = *TextFamilies::Find("ui");
    const std::string before = *engine::files::ReadFile(InterfaceTexts::PathIn(content));
    // Well-formed JSON, but the ID is a number where a string belongs. The pull must reject the
    // table as a whole and not take over half of it.
    ASSERT_TRUE(engine::files::WriteFileAtomic(tables / "uiLocalisation.json", "{\"texts\": [{\"ID\": 3}]}"));
    EXPECT_FALSE(LocalisationPipeline::Pull(ui, content, tables, report));
    // Stops the test here if the count is wrong, because the next line reads the first problem by
    // index.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_TRUE(report.problems[0].starts_with("ui: table not read: ")) << report.problems[0];
    EXPECT_EQ(*engine::files::ReadFile(InterfaceTexts::PathIn(content)), before);
}

// The list handed to Push is ITEM_0_NAME, ITEM_0_DESC, ITEM_0_NAME. Keeping the last of the
// repeated ID leaves two entries, the description first and then "Better rod", so the survivor
// also takes the later position.
TEST_F(LocalisationPipelineTest, PushKeepsTheLastOfARepeatedId) {
    class Repeating : public FakeItems {
    public:
        std::vector<StringT*> TableTexts() override {
            // The base call renames only the texts in items; extra keeps the ID it was built with
            // and so collides with the name of item 0.
            auto out = FakeItems::TableTexts();
            out.push_back(&extra);
            return out;
        }
        StringT extra = Text("ITEM_0_NAME", "Better rod");
    } repeating;
    repeating.items = {{Text("", "Rod"), Text("", "A rod")}};
    ASSERT_TRUE(LocalisationPipeline::Push(repeating, content, tables, report));
    auto table = *StringTWrapper::FromFile((tables / "itemsLocalisation.json").string(), true);
    ASSERT_EQ(table.texts.size(), 2u);
    EXPECT_EQ(table.texts[0].ID, "ITEM_0_DESC");
    EXPECT_EQ(table.texts[1].EN, "Better rod");
}

// Three items number their texts 0 to 5 in category 2: name of item 0, its description,
// name of item 1, and so on. The interface texts fill category 0 alongside.
TEST_F(LocalisationPipelineTest, CompileNumbersByCategory) {
    auto items = std::make_unique<FakeItems>();
    // Taken before ownership moves to the registry, to reach the items afterwards. It stays valid
    // only as long as the registry keeps the family.
    FakeItems* raw = items.get();
    raw->items = {{Text("", "Rod"), Text("", "A rod")},
                  {Text("", "Net"), Text("", "A net")},
                  {Text("", "Hook"), Text("", "A hook")}};
    TextFamilies::Register(std::move(items));
    // Created up front as the place where the sheet template is expected further down.
    fs::create_directories(content / "localisation");
    ASSERT_TRUE(LocalisationPipeline::Compile(content, tables, report)) << report.problems.front();

    const std::vector<std::string> order = {"Rod", "A rod", "Net", "A net", "Hook", "A hook"};
    // Asking for the list again rewrites the IDs but not the numbers, so the values checked below
    // are those the compile assigned.
    const auto texts = raw->TableTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->EN, order[i]);
        EXPECT_EQ(texts[i]->categoryID, 2);
        EXPECT_EQ(texts[i]->internalID, static_cast<int>(i));
    }
    EXPECT_EQ(raw->stores, 1);

    LocalisationHelper::CompliedText compiled;
    ASSERT_TRUE(engine::FromJson(*engine::files::ReadFile(tables / "compiledGameText.json"), compiled));
    // Stops before the indexing below if the compiled file has too few categories.
    ASSERT_GE(compiled.category.size(), 5u);
    EXPECT_EQ(compiled.category[2].text.size(), 6u);
    // Index 5 is the description of the third item: two texts for each of items 0 and 1 make four,
    // its name is at 4 and its description at 5.
    EXPECT_EQ(compiled.category[2].text[5].ID, "ITEM_2_DESC");
    // Category 1: the capsule toys, name then description of each, numbered by toy.
    PilcoGachaItemData toys;
    ASSERT_TRUE(engine::FromJson(*engine::files::ReadFile(content / PilcoGachaItemData::ResourcePath), toys));
    // Toy n has its name at 2n and its description at 2n + 1. Index 3 is therefore the description
    // of toy 1, and the last entry is the description of the last toy.
    ASSERT_EQ(compiled.category[1].text.size(), 2 * toys.gachaItems.size());
    EXPECT_EQ(compiled.category[1].text[0].ID, "GACHA_0_NAME");
    EXPECT_EQ(compiled.category[1].text[1].ID, "GACHA_0_DESC");
    EXPECT_EQ(compiled.category[1].text[3].EN, toys.gachaItems[1].gachaDescription.EN);
    EXPECT_EQ(compiled.category[1].text.back().ID, "GACHA_" + std::to_string(toys.gachaItems.size() - 1) + "_DESC");

    // Category 0: the loading text, the continue text, the tips, then the interface strings.
    const InterfaceTexts ui = Interface();
    EXPECT_EQ(ui.loadingString.internalID, 0);
    EXPECT_EQ(ui.continueString.internalID, 1);
    EXPECT_EQ(ui.tips[0].tipText.internalID, 2);
    // Two fixed texts come first, then the tips, so interface string k has the number 2 + tips +
    // k. With 10 tips, string 0 gets 12 and string 69 gets 81, which is 71 + 10.
    EXPECT_EQ(ui.uiStrings[0].text.internalID, 2 + static_cast<int>(ui.tips.size()));
    EXPECT_EQ(ui.uiStrings[69].text.internalID, 71 + static_cast<int>(ui.tips.size()));
    EXPECT_EQ(compiled.category[0].text.size(), 2 + ui.tips.size() + ui.uiStrings.size());

    // The sheet template: every compiled text in lookup order, in the content, not the data folder.
    StringTWrapper sheetTemplate;
    ASSERT_TRUE(engine::FromJson(*engine::files::ReadFile(content / "localisation" / "customTranslation.json"),
                                 sheetTemplate));
    EXPECT_EQ(sheetTemplate.texts.front().ID, "LOADING_TEXT");
    // Categories in order: the items' texts, then the conversations, best friends last.
    auto at = [&](const std::string& id) {
        // Returns the position of the first entry with this ID, or -1 when there is none.
        for (std::size_t i = 0; i < sheetTemplate.texts.size(); ++i)
            if (sheetTemplate.texts[i].ID == id) return static_cast<int>(i);
        return -1;
    };
    // Must hold before the next line: -1 cast to an unsigned size plus one wraps round to 0 and
    // would quietly look at the first entry.
    ASSERT_GE(at("ITEM_2_DESC"), 0);
    // The last item text is followed directly by category 4, so the template has no entry of
    // category 3 between them.
    EXPECT_EQ(sheetTemplate.texts[static_cast<std::size_t>(at("ITEM_2_DESC")) + 1].categoryID, 4);
    // The conversations end with the best friends'; the characters' names come last of all.
    std::size_t lastLine = 0;
    // Keeps overwriting the position, which leaves the last entry of category 4 once the loop
    // ends.
    for (std::size_t i = 0; i < sheetTemplate.texts.size(); ++i)
        if (sheetTemplate.texts[i].categoryID == 4) lastLine = i;
    EXPECT_NE(sheetTemplate.texts[lastLine].ID.find("_BFF_"), std::string::npos);
    EXPECT_EQ(sheetTemplate.texts.back().categoryID, 8);
    EXPECT_TRUE(sheetTemplate.texts.back().ID.starts_with("CHAR_")) << sheetTemplate.texts.back().ID;
    // The player's own translation file must not appear as a side effect of compiling.
    EXPECT_FALSE(fs::exists(CustomTranslation::CustomTranslationPath()));

    // Compiling again gives the same numbers: the lists are rebuilt from empty each time.
    ASSERT_TRUE(LocalisationPipeline::Compile(content, tables, report));
    // If the second compile had added to the first one's list, the six texts would run on from 6
    // and this one would have the number 11.
    EXPECT_EQ(raw->TableTexts()[5]->internalID, 5);
}

TEST_F(LocalisationPipelineTest, TheTemplateNeverReplacesThePlayersTranslation) {
    std::string error;
    // The template and the player's translation share the file name customTranslation.json, so an
    // export aimed at the data folder is refused and gives a reason, even for an empty list.
    EXPECT_FALSE(StringT::ExportCustomTranslation({}, engine::files::DataFolder(), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LocalisationPipelineTest, NamesAreMatchedByEnglishText) {
    FakeNames names;
    // The first name has a row with the same English text but another ID; the second has no ID and
    // no row at all.
    names.names = {Text("CHAR_RUZI", "Ruzi"), Text("", "Mayor Bun")};
    StringTWrapper table;
    // The arguments are the ID and then the versions in table order, EN, SP, FR, ptBR, RU and so
    // on, which makes the sixth one the Russian text checked below.
    StringT ruzi("SOMETHING_ELSE", "Ruzi", "Ruzi", "Ruzi", "Ruzi", "Рузи", "鲁兹", "魯茲", "ルジ", "Ruzi", "Ruzi",
                 "루지", "รูซี", "Ruzi");
    table.texts.push_back(ruzi);
    ASSERT_TRUE(table.ExportAsFile((tables / "namesLocalisation.json").string(), true));
    ASSERT_TRUE(LocalisationPipeline::Pull(names, content, tables, report));
    EXPECT_EQ(names.names[0].RU, "Рузи");
    // The match brings in translations but not the table's ID. "Mayor Bun" finds no row and stays
    // untranslated, so one update is counted.
    EXPECT_EQ(names.names[0].ID, "CHAR_RUZI");
    EXPECT_TRUE(names.names[1].RU.empty());
    EXPECT_EQ(report.updated, 1);
}

// The content delivered with the game: every text ID unique, every interface string fully
// translated, the entries the game shows by position where it expects them, and the tables
// in content/localisation as the pipeline writes them.
TEST_F(LocalisationPipelineTest, DeliveredInterfaceTexts) {
    const InterfaceTexts ui = *InterfaceTexts::Load(InterfaceTexts::PathIn(LocalisationSettings::ContentFolder()));
    std::set<std::string> ids;
    // One set serves the loading text, the continue text, the tips and the interface strings, so
    // an ID used twice across these lists fails as well. insert reports false in second for a
    // repeated ID.
    auto check = [&](const StringT& s) {
        EXPECT_TRUE(ids.insert(s.ID).second) << s.ID;
        EXPECT_TRUE(LocalisationHelper::CheckName(s)) << s.ID;
    };
    check(ui.loadingString);
    check(ui.continueString);
    for (const auto& t : ui.tips) check(t.tipText);
    for (const auto& s : ui.uiStrings) {
        check(s.text);
        EXPECT_EQ(s.name, s.text.ID);
    }
    // The highest position read below is 107, so at least 108 strings are needed before any
    // indexing.
    ASSERT_GT(ui.uiStrings.size(), 107u);
    // These positions are fixed: adding a string ahead of one of them shifts it, so that position
    // 47 would become 48 and the check would fail. New strings belong after the fixed ones.
    EXPECT_EQ(ui.uiStrings[47].text.ID, "UI_INFO_NEW_ADVENTURE_TITLE");
    EXPECT_EQ(ui.uiStrings[48].text.ID, "UI_INFO_NEW_ADVENTURE_BODY");
    EXPECT_EQ(ui.uiStrings[49].text.ID, "UI_INFO_DIARY_SHARE_TITLE");
    EXPECT_EQ(ui.uiStrings[50].text.ID, "UI_INFO_DIARY_SHARE_BODY");
    EXPECT_EQ(ui.uiStrings[56].text.ID, "UI_FARM_READY");
    EXPECT_EQ(ui.uiStrings[69].text.ID, "UI_LOADING");
    // The farm's countdown forms, by the positions the farm asks for.
    EXPECT_EQ(ui.uiStrings[105].text.ID, "UI_FARM_COUNTDOWN_HOURS");
    EXPECT_EQ(ui.uiStrings[106].text.ID, "UI_FARM_COUNTDOWN_MINUTES");
    EXPECT_EQ(ui.uiStrings[107].text.ID, "UI_FARM_COUNTDOWN_SECONDS");
    for (const char* message : {"Checking Translation", "Empty Url", "Please Select Writing System", "Incorrect Url",
                                "Translation Loaded"}) {
        bool found = false;
        // These messages are looked up by their English text, so their position is free but their
        // exact spelling is not.
        for (const auto& s : ui.uiStrings) found = found || s.text.EN == message;
        EXPECT_TRUE(found) << message;
    }

    // The delivered table and the content agree: pulling it changes nothing.
    TextFamily& family = *TextFamilies::Find("ui");
    // The content is the copy and only the table comes from the delivered folder, so a difference
    // would be written to the copy and show in the count.
    ASSERT_TRUE(LocalisationPipeline::Pull(family, content, LocalisationSettings::ContentFolder() / "localisation",
                                           report));
    EXPECT_EQ(report.updated, 0);
    EXPECT_TRUE(report.problems.empty());
}
