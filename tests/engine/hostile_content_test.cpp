// Content that loops or nests without end: each case is refused with its reason, and the rest
// of the scene still loads, instead of the game spinning or running off the end of its stack.
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/io/files.h"
#include "tests/engine/engine_fixtures.h"

using namespace enginetest;
using engine::LogSink;

namespace {

namespace fs = std::filesystem;

// `levels` objects, each the only child of the one before, named L0, L1, ...; the innermost
// gets `leaf` as its children.
std::string Nested(int levels, const std::string& leaf = "") {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
        close += "]}";
    }
    return open + leaf + close;
}

struct HostileCase {
    const char* name;
    std::map<std::string, std::string> files;  // besides scenes/Hostile.scene.json
    std::string firstObject;                    // the scene's first root; a sound one follows
    std::string expect;                         // a line of the log holds this (empty: it just loads)
};

class HostileContent : public EngineTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char tmpl[] = "/tmp/pilco-hostile-XXXXXX";
        root = ::mkdtemp(tmpl);
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::SetRoot(ContentRoot());
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_P(HostileContent, IsRefusedWithItsReasonAndTheRestLoads) {
    const HostileCase& c = GetParam();
    auto files = c.files;
    files["scenes/Hostile.scene.json"] =
        "{\"name\": \"Hostile\", \"objects\": [" + c.firstObject + ", {\"name\": \"Sound\"}]}";
    for (const auto& [path, text] : files) {
        fs::create_directories((root / path).parent_path());
        ASSERT_TRUE(engine::files::WriteFileAtomic(root / path, text));
    }
    engine::Scene* scene = world->scenes().LoadScene("Hostile", engine::LoadSceneMode::Additive);
    Frames(1);
    bool found = false;
    std::string all;
    for (const auto& l : LogSink::Get().Lines()) {
        found = found || l.text.find(c.expect) != std::string::npos;
        all += l.text.substr(0, 300) + "\n";
    }
    if (!c.expect.empty()) {
        EXPECT_TRUE(found) << "expected a line with: " << c.expect << "\ngot:\n" << all;
    }
    if (c.expect.starts_with("Scene 'Hostile' couldn't be loaded")) {
        EXPECT_EQ(scene, nullptr);
    } else {
        ASSERT_NE(scene, nullptr);
        EXPECT_NE(scene->FindPath("Sound"), nullptr);
    }
}

const std::string kDeepTemplate = Nested(60, "{\"template\": \"deep/b\"}");

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileContent,
    ::testing::Values(
        HostileCase{"FieldIncludesItself",
                    {{"data/self.json", R"({"include": "data/self.json"})"}},
                    R"({"name": "A", "components": [{"type": "Probe", "list": {"include": "data/self.json"}}]})",
                    "Include loop: data/self.json → data/self.json"},
        HostileCase{"TwoFilesIncludeEachOther",
                    {{"data/a.json", R"({"include": "data/b.json"})"}, {"data/b.json", R"({"include": "data/a.json"})"}},
                    R"({"name": "A", "components": [{"type": "Probe", "baskets": {"include": "data/a.json"}}]})",
                    "Include loop: data/a.json → data/b.json → data/a.json"},
        HostileCase{"TemplatesHoldEachOther",
                    {{"templates/t/a.json", R"({"name": "A", "children": [{"template": "t/b"}]})"},
                     {"templates/t/b.json", R"({"name": "B", "children": [{"template": "t/a"}]})"}},
                    R"({"template": "t/a"})", "Template loop: t/a → t/b → t/a"},
        // Three copies of itself at each level: counting levels alone would build 3^16 objects.
        HostileCase{"TemplateHoldsThreeOfItself",
                    {{"templates/t/tri.json",
                      R"({"name": "T", "children": [{"template": "t/tri"}, {"template": "t/tri"}, {"template": "t/tri"}]})"}},
                    R"({"template": "t/tri"})", "Template loop: t/tri → t/tri"},
        HostileCase{"TwentyThousandLevelsInOneFile", {}, Nested(20000),
                    "Scene 'Hostile' couldn't be loaded: Resource nests deeper than 512 levels: scenes/Hostile.scene.json"},
        HostileCase{"ObjectsNestTooDeep", {}, Nested(150),
                    "Objects nest more than 100 levels deep (\"L100\" inside 'L0')"},
        HostileCase{"TemplatesStackTooDeep",
                    {{"templates/deep/a.json", kDeepTemplate}, {"templates/deep/b.json", Nested(60)}},
                    R"({"name": "Top", "children": [{"template": "deep/a"}]})",
                    "Objects nest more than 100 levels deep (\"L39\" inside 'Top')"},
        // Its first key switches the animator's own object off, the next one on again.
        HostileCase{"ClipSwitchesItsOwnObjectOffAndOn",
                    {{"anims/flip.json", R"({"length": 1, "active": [{"path": "", "keys": [[0.5, false]]},
                                                                  {"path": "", "keys": [[0, true]]}]})"}},
                    R"({"name": "Flip", "components": [{"type": "Animator", "states": [{"name": "F", "clip": "anims/flip.json"}]}]})",
                    ""}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
