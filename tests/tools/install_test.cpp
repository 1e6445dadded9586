// `make install` as a player would use it: the game installed into an empty prefix runs from
// there with the content installed beside it, whatever became of the source tree.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using runtest::Has;

// Installs the build into an empty prefix with cmake, checks the files laid down, then runs the
// installed program from there. The runs go from content found beside the program to content named
// by PILCO_CONTENT_DIR. The order matters: the content folder is renamed only after the runs that
// must find it in place, and the last two runs depend on that rename.
TEST(Install, APrefixHoldsARunnableGameWithItsContentDesktopEntryAndIcon) {
    const fs::path prefix = fs::temp_directory_path() / ("pilco-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    // The build folder is taken from where the tested binary lies, so the test installs that same
    // build.
    const fs::path build = fs::path(PILCO_BINARY).parent_path();
    const auto install = runtest::Program("cmake", {"--install", build.string(), "--prefix", prefix.string()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    for (const char* file : {"bin/pilco", "share/pilco/scenes/Pilcorama.scene.json", "share/pilco/data/items.json",
                             "share/icons/hicolor/scalable/apps/pilco.svg", "share/applications/pilco.desktop"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string entry = engine::files::ReadFile(prefix / "share/applications/pilco.desktop").value_or("");
    // The desktop entry must name the program by its full path in this prefix. The quotes keep a
    // path with spaces together, and the newline proves nothing follows it.
    EXPECT_TRUE(Has(entry, "Exec=\"" + (prefix / "bin/pilco").string() + "\"\n")) << entry;
    EXPECT_TRUE(Has(entry, "Icon=pilco\n")) << entry;
    EXPECT_TRUE(Has(engine::files::ReadFile(prefix / "share/icons/hicolor/scalable/apps/pilco.svg").value_or(""), "<svg"));

    // Run from elsewhere, with nothing pointing at the source tree.
    const std::string pilco = (prefix / "bin/pilco").string();
    const std::vector<std::string> env = {"-PILCO_CONTENT_DIR", "-DISPLAY", "-WAYLAND_DISPLAY", "PILCO_DATA_DIR=" + (prefix / "data").string()};
    const auto version = runtest::Program(pilco, {"--version"}, env);
    EXPECT_TRUE(Has(version.out, "content: " + (prefix / "share/pilco").string() + "\n")) << version.out;
    const auto check = runtest::Program(pilco, {"content", "check"}, env);
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    const auto run = runtest::Program(pilco, {"--headless", "--clock", "2026-12-22 10:00", "--seconds", "2"}, env);
    EXPECT_EQ(run.status, 0) << run.err;
    // The text stops after the first digit of the seconds, so 10:00:00 to 10:00:09 match and a
    // two-second run need not end on an exact second.
    EXPECT_TRUE(Has(run.out, "2026-12-22 10:00:0")) << run.out;

    // The setting wins, and a wrong one is said plainly.
    fs::rename(prefix / "share/pilco", prefix / "share/pilco-moved");
    // With share/pilco renamed, the content is no longer in its installed place, so success here
    // shows the variable was followed.
    const auto pointed = runtest::Program(pilco, {"content", "check"},
                                          {"PILCO_CONTENT_DIR=" + (prefix / "share/pilco-moved").string()});
    EXPECT_EQ(pointed.status, 0) << pointed.out << pointed.err;
    const auto wrong = runtest::Program(pilco, {"--headless", "--seconds", "1"},
                                        {"PILCO_CONTENT_DIR=" + (prefix / "share/pilco").string()});
    EXPECT_EQ(wrong.status, 1);
    // The whole error output is compared, so an extra line fails the test as surely as a wrong
    // word.
    EXPECT_EQ(wrong.err, "pilco: PILCO_CONTENT_DIR is \"" + (prefix / "share/pilco").string() +
                             "\", which holds no game content (no scenes/Pilcorama.scene.json)\n");
    fs::remove_all(prefix);
}

}  // namespace
