#pragma once
// A game world whose pictures folder is inside the test's data folder, with a clipboard of its
// own and no share waiting to pay.
#include <cstdlib>
#include <filesystem>

#include "engine/io/files.h"
#include "engine/platform/clipboard.h"
#include "online/share_manager.h"
#include "tests/support/world_fixture.h"

namespace onlinetest {

class PicturesFolderTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        pictures = engine::files::DataFolder() / "Pictures";
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        engine::Clipboard::SetCurrent(&clipboard);
        share.sharePending = false;
    }
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        engine::Clipboard::SetCurrent(nullptr);
        share.sharePending = false;
        GameWorldTest::TearDown();
    }
    std::filesystem::path pictures;
    engine::MemoryClipboard clipboard;
    ShareManager& share = ShareManager::Instance();
};

}  // namespace onlinetest
