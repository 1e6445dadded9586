// The list of the game's files: made from a folder, read back, refused when cut or changed,
// and checked against the folder it describes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/content_files.h"
#include "engine/io/file_manifest.h"
#include "engine/io/files.h"

namespace {

namespace fs = std::filesystem;
using engine::FileManifest;

// Line n (from 0) with its line break.
std::string Line(const std::string& text, int n) {
    // The text must hold at least n line breaks: past the last one find gives npos, and npos + 1
    // wraps to 0, which would start again from the first line.
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
    return text.substr(at, text.find('\n', at) + 1 - at);
}

// Each test gets a small content folder with three files that belong in a list, one of them empty,
// and two that have to be left out.
class FileManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so the folder is cleared first.
        dir = fs::temp_directory_path() / ("pilco-manifest-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Write("scenes/Splash.scene.json", "{\"name\": \"Splash\"}");
        // These six bytes are what the " 6 art" replacement in the refusal test looks for; other
        // content here needs a matching change there.
        Write("art/ui/button.svg", "<svg/>");
        Write("data/empty.json", "");
        Write(".hidden", "editor state");
        Write("scenes/notes.txt~", "a backup");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        // An output stream doesn't create folders, so the parent has to exist before the file is
        // opened.
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    fs::path dir;
};

TEST_F(FileManifestTest, ListsEveryFileButHiddenOnesAndReadsBackWhole) {
    const auto m = FileManifest::Make(dir);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->files.size(), 3u);
    // The indexes here and below rest on the list being in path order: art, data, scenes.
    EXPECT_EQ(m->files[0].path, "art/ui/button.svg");
    EXPECT_EQ(m->files[2].path, "scenes/Splash.scene.json");
    EXPECT_EQ(m->files[1].size, 0u);
    std::string why;
    const auto back = FileManifest::Parse(m->ToText(), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->root, m->root);
    ASSERT_EQ(back->files.size(), 3u);
    EXPECT_EQ(back->files[2].crc, m->files[2].crc);
    // An empty result means that no listed file is missing, resized or damaged.
    EXPECT_TRUE(m->Check(dir).empty());
}

TEST_F(FileManifestTest, RefusesAListThatIsCutChangedOrNamesPathsOutside) {
    const std::string good = FileManifest::Make(dir)->ToText();
    auto replaced = [&](const std::string& what, const std::string& with) {
        std::string t = good;
        // If the text isn't found, replace throws out_of_range for npos, so a change in the list's
        // format shows up as a failure and not as a case that tests an unaltered list.
        t.replace(t.find(what), what.size(), with);
        return t;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"foreign", "{\"files\": []}\n", "not a list"},
        {"cut in a line", good.substr(0, good.size() / 2), "cut short"},
        {"cut before the end", good.substr(0, good.find("end ")), "no end line"},
        {"a size changed by hand", replaced(" 6 art", " 7 art"), "changed since"},
        {"a file dropped", replaced(Line(good, 2), ""), "names 2 files"},
        {"a path outside", replaced("art/ui/button.svg", "../../etc/passwd"), "not one inside"},
        {"an absolute path", replaced("art/ui/button.svg", "/etc/passwd"), "not one inside"},
        {"a bad checksum field", replaced(Line(good, 2).substr(0, 8), "zzzzzzzz"), "not \"<checksum>"},
        {"text after the end", good + "more\n", "after the end"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(FileManifest::Parse(c.text, &why)) << c.what;
        // The reason is compared too, so a case can't pass by being refused on other grounds.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(FileManifestTest, NamesFilesMissingResizedOrDamaged) {
    const auto m = FileManifest::Make(dir);
    ASSERT_TRUE(m);
    fs::remove(dir / "art/ui/button.svg");
    // Grows the file from 0 bytes to 1, the actualSize expected below.
    Write("data/empty.json", "x");
    Write("scenes/Splash.scene.json", "{\"name\": \"Splosh\"}");  // same size, other bytes
    Write("scenes/extra.json", "not listed, not looked at");
    const auto problems = m->Check(dir);
    // Exactly three: the unlisted extra.json adds none. The problems come in the order of the
    // list, which the indexes below rely on.
    ASSERT_EQ(problems.size(), 3u);
    using Kind = FileManifest::Problem::Kind;
    EXPECT_EQ(problems[0].kind, Kind::Missing);
    EXPECT_EQ(problems[1].kind, Kind::WrongSize);
    EXPECT_EQ(problems[1].actualSize, 1u);
    EXPECT_EQ(problems[2].kind, Kind::Damaged);
    EXPECT_EQ(problems[2].path, "scenes/Splash.scene.json");
}

TEST_F(FileManifestTest, TheGameFindsTheListThatBelongsToItsContent) {
    // The list lies beside the content folder, so it is no part of the content. TearDown doesn't
    // reach it there, which is why the test removes it itself.
    const fs::path list = dir.parent_path() / ("pilco-list-" + std::to_string(::getpid()));
    ASSERT_TRUE(engine::files::WriteFileAtomic(list, FileManifest::Make(dir)->ToText()));
    auto r = ContentFiles::CheckWith(dir, list);
    EXPECT_EQ(r.outcome, ContentFiles::Outcome::Whole);
    fs::remove(dir / "data/empty.json");
    r = ContentFiles::CheckWith(dir, list);
    EXPECT_EQ(r.outcome, ContentFiles::Outcome::FileMissing);
    EXPECT_EQ(r.file, "data/empty.json");
    EXPECT_NE(r.Describe().find("data/empty.json is missing"), std::string::npos);
    // Only a heading, with no entries and no end line. The content still lacks data/empty.json,
    // but a list that can't be read is reported as such before any file is compared with it.
    ASSERT_TRUE(engine::files::WriteFileAtomic(list, "pilco files 1\n"));
    r = ContentFiles::CheckWith(dir, list);
    EXPECT_EQ(r.outcome, ContentFiles::Outcome::ListDamaged);
    EXPECT_FALSE(r.ok());
    // A content folder of the developer's own, with no list inside it, is not checked; a
    // list inside the folder is the one used.
    EXPECT_EQ(ContentFiles::Check(dir).outcome, ContentFiles::Outcome::NotChecked);
    // The list is made while data/empty.json is gone, so it describes the folder as it now stands
    // and the result is Whole. It is also made before it is written, so it doesn't name itself,
    // and files that aren't listed are no problem.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir / ContentFiles::kListName, FileManifest::Make(dir)->ToText()));
    EXPECT_EQ(ContentFiles::Check(dir).outcome, ContentFiles::Outcome::Whole);
    fs::remove(list);
}

}  // namespace
