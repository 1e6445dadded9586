#pragma once
#include <string>
#include <vector>

#include "collections/fishing_script.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "ui/ui_page.h"

namespace engine {
class Image;
class TextBox;
class RectTransform;
}  // namespace engine

// Pilco's fish book: every kind the fishing spots offer, three to a page, the ones caught at full
// strength with the day of the first catch, the others faded. It opens on its cover; the pages
// turn both ways with a flip drawn in 2D (the page folds to its spine and opens on the next).
class FishingDiary : public UIPage {
public:
    struct FishData {
        int itemNum = 0;
        std::vector<CubicleSleepTimeTypes::Timing> timings;
        int location = 0;  // GameManager::Location
    };
    struct FishEntry {
        engine::Ref<engine::Image> fishIcon;
        engine::Ref<engine::TextBox> fishTitle, fishDesc;

        template <class V>
        void Fields(V& v) {
            v("fishIcon", fishIcon);
            v("fishTitle", fishTitle);
            v("fishDesc", fishDesc);
        }
        void SetData(const FishData* data);
    };
    static constexpr int kPerPage = 3;
    static constexpr float kFlipSeconds = 0.35f;

    engine::Ref<engine::Object> introPage;        // the cover
    engine::Ref<engine::RectTransform> pageRect;  // the page that folds
    engine::Ref<engine::TextBox> pageNumber;
    std::vector<FishEntry> entries;
    std::vector<FishData> data;
    int currentPage = 0;
    bool onIntro = true;
    float flip = -1;  // seconds into a page turn; negative while still
    int flipTo = 0;

    static void Describe(engine::TypeBuilder<FishingDiary>& t);
    void Awake() override;
    void UIUpdate() override;

    void PullFishData();
    void FillEntries();
    void OpenBook();
    void Open() override { OpenBook(); }
    void CloseBook();
    void FlipIntro();
    void ReverseFlipIntro();
    void FlipPage();
    void ReverseFlip();
    int PageCount() const { return (static_cast<int>(data.size()) + kPerPage - 1) / kPerPage; }
    // "Caught on 3/5/2026\nFound in Mushroomvillage from 5am - 9am": what an entry says.
    static std::string Description(const FishData& d, const FishingTypes::FishSave* caught);

private:
    void StartFlip(int to);
};
