// scripts/setup.sh on machines in the states a new player's may be in: everything there, root
// or sudo or neither, online or offline. The package tools are stand-ins on a PATH of their own.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using runtest::Has;

class SetupScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("pilco-setup-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "tmp");
        // The few real commands the script uses.
        for (const char* tool : {"grep", "mktemp", "rm"})
            for (const char* in : {"/usr/bin/", "/bin/"})
                if (fs::exists(std::string(in) + tool) && !fs::exists(root / "bin" / tool)) {
                    // The first location that has the command wins. Where both folders hold it,
                    // the check for an existing link prevents a second create_symlink, which would
                    // throw.
                    fs::create_symlink(std::string(in) + tool, root / "bin" / tool);
                }
        // The loop leaves the last argument, the package name, in p. Spaces around both the list
        // and the name make whole words match: "xdg-utils" is found in "xdg-utils
        // fonts-dejavu-extra", but "fonts-dejavu" is not. A missing package prints no status and
        // exits with 1.
        Stub("dpkg-query", R"(for a; do p=$a; done
echo "$p" >> "$STUB_DIR/queried"
case " $STUB_MISSING " in *" $p "*) exit 1;; esac
printf 'install ok installed')");
        Stub("id", R"(echo "$STUB_UID")");
        // Offline, update prints its failures yet exits with 0, so the script cannot learn of a
        // dead network from that status; install then fails with 100. For an unknown package,
        // update succeeds and just the install fails.
        Stub("apt-get", R"(echo "$*" >> "$STUB_DIR/apt"
case "$1:$STUB_NET" in
  update:offline) echo "Err:1 http://deb.debian.org/debian bookworm InRelease"
    echo "  Temporary failure resolving 'deb.debian.org'"
    echo "W: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'"
    exit 0;;
  install:offline) echo "E: Failed to fetch http://deb.debian.org/debian/pool/main/x/xdg-utils.deb  Temporary failure resolving 'deb.debian.org'"
    exit 100;;
  install:unknown) echo "E: Unable to locate package fonts-dejavu-extra"; exit 100;;
esac
exit 0)");
    }
    void TearDown() override { fs::remove_all(root); }

    void Stub(const std::string& name, const std::string& body) {
        const fs::path p = root / "bin" / name;
        // The interpreter is given by its full path because the test's PATH has no bash in it.
        ASSERT_TRUE(engine::files::WriteFileAtomic(p, "#!/bin/bash\n" + body + "\n"));
        fs::permissions(p, fs::perms::owner_all);
    }
    runtest::Run Setup(const std::string& missing, const std::string& uid, const std::string& net) {
        // Two steps up from tests/fixtures is the top of the source tree, where the scripts folder
        // lies.
        const fs::path script = fs::path(PILCO_TEST_FIXTURES).parent_path().parent_path() / "scripts/setup.sh";
        return runtest::Program("/bin/bash", {script.string()},
                                {"PATH=" + (root / "bin").string(), "TMPDIR=" + (root / "tmp").string(),
                                 "STUB_DIR=" + root.string(), "STUB_MISSING=" + missing, "STUB_UID=" + uid,
                                 "STUB_NET=" + net});
    }
    std::string Recorded(const char* what) const { return engine::files::ReadFile(root / what).value_or(""); }

    fs::path root;
};

TEST_F(SetupScriptTest, SaysWhatFailedAndWhatToDoAndInstallsOnlyWhenItCan) {
    struct Case {
        const char* about;
        std::string missing, uid, net;
        bool sudo;
        int status;
        std::vector<std::string> says;     // in stdout and stderr together
        std::vector<std::string> never;
    };
    // The failing cases must all give this command, so that a player can install the packages by
    // hand.
    const std::string byHand = "pilco:   apt-get install xdg-utils fonts-dejavu-extra\n";
    // With everything present the script must say nothing of its own. The offline case also
    // forbids apt's raw wording, while the unknown-package case wants apt's reason passed on.
    const Case cases[] = {
        {"all there", "", "0", "online", false, 0, {}, {"pilco:"}},
        {"root, online", "xdg-utils fonts-dejavu-extra", "0", "online", false, 0,
         {"pilco: installed xdg-utils fonts-dejavu-extra\n"}, {"sudo"}},
        {"sudo, online", "xdg-utils fonts-dejavu-extra", "1000", "online", true, 0,
         {"installing through sudo", "pilco: installed xdg-utils fonts-dejavu-extra\n"}, {}},
        {"root, offline", "xdg-utils fonts-dejavu-extra", "0", "offline", false, 1,
         {"the Debian package servers did not answer", "connect to the network and run make again", byHand},
         {"Temporary failure resolving", "pilco: installed", "E: "}},
        {"neither root nor sudo", "xdg-utils fonts-dejavu-extra", "1000", "online", false, 1,
         {"there is no sudo", byHand}, {"installing", "pilco: installed"}},
        {"a package apt does not know", "xdg-utils fonts-dejavu-extra", "0", "unknown", false, 1,
         {"pilco: apt said: Unable to locate package fonts-dejavu-extra\n", byHand}, {"pilco: installed"}},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so leftovers must go: an old sudo would spoil the case
        // without one, and an old apt record could satisfy a later check.
        fs::remove(root / "bin/sudo");
        if (c.sudo) Stub("sudo", R"(exec "$@")");
        fs::remove(root / "apt");
        const auto r = Setup(c.missing, c.uid, c.net);
        const std::string all = r.out + r.err;
        EXPECT_EQ(r.status, c.status) << c.about << "\n" << all;
        for (const auto& s : c.says) EXPECT_TRUE(Has(all, s)) << c.about << ": wanted \"" << s << "\"\n" << all;
        for (const auto& s : c.never) EXPECT_FALSE(Has(all, s)) << c.about << ": did not want \"" << s << "\"\n" << all;
        // The install line is required just where packages were missing and the run succeeded;
        // with nothing missing there is no install to look for.
        if (c.status == 0 && !c.missing.empty())
            EXPECT_TRUE(Has(Recorded("apt"), "install -y -q --no-install-recommends xdg-utils fonts-dejavu-extra"))
                << c.about << "\n" << Recorded("apt");
    }
    // The packages a fresh minimal system lacks for HTTPS, opening links and the named fonts.
    const std::string queried = Recorded("queried");
    for (const char* p : {"ca-certificates\n", "xdg-utils\n", "fonts-dejavu-extra\n", "fonts-dejavu-core\n"})
        EXPECT_TRUE(Has(queried, p)) << p;
}

}  // namespace
