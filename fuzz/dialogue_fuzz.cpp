// Outside input of the conversations: a conversation file as a translator or an editor hands it
// back, the texts a translator pastes into a dialogue (its jsonData), and the line texts with
// their value tokens. None may crash, hang or read outside what it parsed.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "dialogue/dialogue.h"
#include "dialogue/dialogue_files.h"
#include "engine/core/log.h"

namespace {
std::vector<DialogueTypes::DialogueValue> Values(std::size_t n) {
    std::vector<DialogueTypes::DialogueValue> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i].valueType = static_cast<DialogueTypes::DialogueValue::ValueType>(i * 3 % 11);
    return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (engine::LogSink::Get().SetEcho(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const auto doc = nlohmann::ordered_json::parse(input, nullptr, false);
            if (doc.is_discarded()) return 0;
            std::vector<DialogueTypes::Conversation> convos;
            std::string error;
            if (!DialogueFiles::ReadConversations(doc, convos, &error)) return 0;
            DialogueFiles::ConversationFile file{"Fuzz", {}, doc, convos};
            for (std::size_t i = 0; i < file.conversations.size(); ++i) {
                auto& c = file.conversations[i];
                c.SetID("Fuzz_" + std::to_string(i) + "_");
                for (StringT* s : DialogueFiles::TableOrder(c, i % 2 == 1)) (void)DialogueFiles::CompactText(*s);
                for (const auto& l : c.introText) (void)l.Get();
            }
            DialogueFiles::WriteBack(file);
            (void)DialogueFiles::Format(file.doc);
            break;
        }
        case 1: {
            Dialogue d;
            d.conversations.resize(2);
            d.conversations[0].introText.resize(2);
            d.conversations[1].yes.text.EN = "Yes";
            d.conversations[1].noResponse = std::vector<DialogueTypes::DialogueLine>(1);
            Dialogue::SetIDs("Fuzz", d.charName, d.conversations);
            d.jsonData = input;
            d.Import();
            break;
        }
        default:
            (void)DialogueTypes::DialogueLine::Substitute(input, Values(data[0] % 4));
            break;
    }
    return 0;
}
