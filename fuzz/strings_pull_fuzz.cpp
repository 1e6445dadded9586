// The translator tables that `pilco strings pull` reads back: any table must be read or refused
// whole, and a pull from it only ever changes texts the content has, by ID (or, for names, by
// English text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "localisation/interface_texts.h"
#include "localisation/localisation_pipeline.h"

namespace {

// The shipped interface texts as the receiving family, fresh for every input; stores nothing.
class ShippedTexts : public TextFamily {
public:
    explicit ShippedTexts(bool byEnglish) : byEnglish_(byEnglish) {
        static const InterfaceTexts shipped = [] {
            auto t = InterfaceTexts::Load(InterfaceTexts::PathIn(PILCO_SOURCE_CONTENT));
            if (!t) std::abort();
            return *t;
        }();
        original_ = &shipped;
    }
    std::string Name() const override { return "ui"; }
    std::string TableFile() const override { return "/uiLocalisation.json"; }
    bool Load(const std::filesystem::path&, std::string*) override {
        texts_ = *original_;
        return true;
    }
    bool Store(const std::filesystem::path&, std::string*) override { return true; }
    std::vector<StringT*> TableTexts() override {
        std::vector<StringT*> out;
        for (auto& s : texts_.uiStrings) out.push_back(&s.text);
        out.push_back(&texts_.loadingString);
        for (auto& t : texts_.tips) out.push_back(&t.tipText);
        return out;
    }
    bool MatchByEnglish() const override { return byEnglish_; }

    const InterfaceTexts* original_ = nullptr;
    InterfaceTexts texts_;

private:
    bool byEnglish_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (fuzz::Quiet(), true);
    (void)ready;
    if (size == 0) return 0;
    const auto& tables = fuzz::Scratch();
    fuzz::Write(tables / "uiLocalisation.json", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    engine::LogSink::Get().Clear();

    ShippedTexts family(data[0] & 1);
    LocalisationPipeline::Report report;
    const bool pulled = LocalisationPipeline::Pull(family, tables, tables, report);
    fuzz::Forget();
    if (!pulled) return 0;
    // Nothing but the thirteen versions of texts may change: IDs, numbering and the rest stay.
    const InterfaceTexts& before = *family.original_;
    const InterfaceTexts& after = family.texts_;
    if (after.uiStrings.size() != before.uiStrings.size() || after.tips.size() != before.tips.size()) std::abort();
    for (std::size_t i = 0; i < after.uiStrings.size(); ++i) {
        const auto &a = after.uiStrings[i], &b = before.uiStrings[i];
        if (a.name != b.name || a.text.ID != b.text.ID || a.text.categoryID != b.text.categoryID ||
            a.text.internalID != b.text.internalID || a.useFontSwitch != b.useFontSwitch)
            std::abort();
    }
    return 0;
}
