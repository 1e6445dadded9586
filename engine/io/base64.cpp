/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Decoding first
 * strips whitespace, then checks and unpacks each group; Base64Decode wraps the strict
 * TryBase64Decode and turns a failure into a warning and an empty string.
 */
#include "engine/io/base64.h"

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for anything outside the alphabet, including '=', so misplaced padding is refused as
// well.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64Encode(std::string_view plainText) {
    std::string out;
    out.reserve((plainText.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < plainText.size(); i += 3) {
        // The casts matter: where char is signed, a byte above 0x7F would otherwise spread sign
        // bits over its neighbours.
        const unsigned v = (static_cast<unsigned char>(plainText[i]) << 16) |
                           (static_cast<unsigned char>(plainText[i + 1]) << 8) |
                           static_cast<unsigned char>(plainText[i + 2]);
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(kBase64[(v >> 6) & 63]);
        out.push_back(kBase64[v & 63]);
    }
    const std::size_t rest = plainText.size() - i;
    if (rest > 0) {
        // One or two bytes remain, and the absent ones count as zero. For "A", v is 0x410000,
        // whose top two six-bit groups are both 16, giving "QQ==".
        unsigned v = static_cast<unsigned char>(plainText[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(plainText[i + 1]) << 8;
        out.push_back(kBase64[(v >> 18) & 63]);
        out.push_back(kBase64[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kBase64[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> TryBase64Decode(std::string_view data) {
    // Line breaks and spaces inside pasted text are ignored, as every Base64 reader does.
    std::string clean;
    clean.reserve(data.size());
    for (char c : data)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean.push_back(c);
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            // Padding counts only in the last two places of the last group.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            v[k] = Base64Value(c);
            if (v[k] < 0) return std::nullopt;
        }
        const unsigned bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>((bits >> 16) & 0xFF));
        // Each '=' stands for one byte less: "QQ==" gives bits 0x410000 and pad 2, so only 0x41 is
        // written.
        if (pad < 2) out.push_back(static_cast<char>((bits >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(bits & 0xFF));
    }
    return out;
}

// An empty result can also come from empty input; TryBase64Decode tells the two apart.
std::string Base64Decode(std::string_view base64EncodedData) {
    auto decoded = TryBase64Decode(base64EncodedData);
    if (!decoded) {
        engine::LogWarning("Base64Decode: the text is not Base64");
        return {};
    }
    return std::move(*decoded);
}

}  // namespace engine
