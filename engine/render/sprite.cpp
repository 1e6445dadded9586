/*
 * Reads the size and pivot of SVG pictures from their text, and rewrites that text to draw at a
 * chosen size. Sprite::size and Sprite::pivot go through GetSpriteInfo, which reads a file at the
 * first request for its path and caches the outcome, failures included, until ClearSpriteInfo. The
 * root tag is scanned by hand rather than with an XML parser. SvgAtSize falls back on ParseSvgInfo
 * for pictures that have no view box.
 */
#include "engine/render/sprite.h"

#include <charconv>
#include <cstdlib>
#include <vector>
#include <unordered_map>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"

namespace engine {

namespace {

std::unordered_map<std::string, SpriteInfo>& InfoCache() {
    static std::unordered_map<std::string, SpriteInfo> cache;
    return cache;
}

// Value of attribute `name` inside the first <svg ...> tag.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    // A match counts only at the start of a word and before an equals sign, so "stroke-width" is
    // passed over when looking for "width". The result points into the caller's text and is empty
    // when nothing is found.
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool startsWord = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                tag[at - 1] == '\r';
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char q = tag[p];
                const std::size_t end = tag.find(q, p + 1);
                if (end == std::string_view::npos) return {};
                return tag.substr(p + 1, end - p - 1);
            }
        }
        at = p;
    }
    return {};
}

// Leading number of a length such as "240", "240px" or "12.5"; nothing for percentages.
bool Number(std::string_view s, float& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == ',')) s.remove_prefix(1);
    if (s.empty()) return false;
    // strtod needs a terminated string, which a view into the text is not, so the start of the
    // value is copied.
    std::string buf(s.substr(0, std::min<std::size_t>(s.size(), 32)));
    char* end = nullptr;
    const double v = std::strtod(buf.c_str(), &end);
    if (end == buf.c_str()) return false;
    // Refusing "100%" sends ParseSvgInfo to the view box for the size.
    if (*end == '%') return false;
    if (!(v > 0 && v < 100000)) return false;
    out = static_cast<float>(v);
    return true;
}

// Reads every number and steps over whatever lies between, so "0 0 240,320" gives 0, 0, 240 and
// 320.
std::vector<float> Numbers(std::string_view s) {
    std::vector<float> out;
    std::string buf(s);
    const char* p = buf.c_str();
    while (*p) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) {
            ++p;
            continue;
        }
        out.push_back(static_cast<float>(v));
        p = end;
    }
    return out;
}

}  // namespace

// Text that cannot be measured returns ok false with the defaults still in place: 100 by 100
// pixels and a centred pivot.
SpriteInfo ParseSvgInfo(std::string_view text) {
    SpriteInfo info;
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return info;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return info;
    const std::string_view tag = text.substr(open, close - open);
    float w = 0, h = 0;
    const bool hasW = Number(Attribute(tag, "width"), w);
    const bool hasH = Number(Attribute(tag, "height"), h);
    // One unusable side is enough to take both from the view box: width "240" with height "100%"
    // and a view box of "0 0 48 64" gives 48 by 64, so the two sides never mix units.
    if (!hasW || !hasH) {
        const auto box = Numbers(Attribute(tag, "viewBox"));
        if (box.size() != 4 || !(box[2] > 0) || !(box[3] > 0)) return info;
        w = box[2];
        h = box[3];
    }
    info.pixelSize = {w, h};
    const auto pivot = Numbers(Attribute(tag, "data-pivot"));
    // Anything but two numbers leaves the pivot at the centre.
    if (pivot.size() == 2) info.pivot = {std::clamp(pivot[0], 0.0f, 1.0f), std::clamp(pivot[1], 0.0f, 1.0f)};
    info.ok = true;
    return info;
}

// Copies the text around the root tag unchanged and rebuilds the tag itself. Besides a missing
// <svg>, a tag that is cut short or has an unclosed quote also gives an empty string.
std::string SvgAtSize(std::string_view text, int w, int h) {
    // The root element: "<svg" followed by white space, "/" or ">".
    std::size_t open = 0;
    for (;;) {
        open = text.find("<svg", open);
        if (open == std::string_view::npos) return {};
        const char next = open + 4 < text.size() ? text[open + 4] : '\0';
        if (next == ' ' || next == '\n' || next == '\t' || next == '\r' || next == '>' || next == '/') break;
        open += 4;
    }
    // Its attributes, kept as written except the three this sets.
    std::size_t p = open + 4;
    std::string kept;
    bool hasViewBox = false;
    auto space = [&] {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\n' || text[p] == '\t' || text[p] == '\r')) ++p;
    };
    for (;;) {
        space();
        if (p >= text.size()) return {};
        // Stops on the "/" of a self-closing tag too; the tail copied at the end starts from this
        // character.
        if (text[p] == '>' || text[p] == '/') break;
        const std::size_t nameAt = p;
        while (p < text.size() && text[p] != '=' && text[p] != ' ' && text[p] != '>' && text[p] != '/' &&
               text[p] != '\n' && text[p] != '\t' && text[p] != '\r')
            ++p;
        const std::string_view name = text.substr(nameAt, p - nameAt);
        // A stray "=" yields an empty name without moving p, so going on would loop forever.
        if (name.empty()) return {};
        space();
        if (p < text.size() && text[p] == '=') {
            ++p;
            space();
            if (p >= text.size()) return {};
            if (text[p] == '"' || text[p] == '\'') {
                // Jumps to the matching quote, so a ">" or "/" inside a value does not end the
                // tag.
                const std::size_t end = text.find(text[p], p + 1);
                if (end == std::string_view::npos) return {};
                p = end + 1;
            } else {
                while (p < text.size() && text[p] != ' ' && text[p] != '>' && text[p] != '\n' && text[p] != '\t') ++p;
            }
        }
        // These are written afresh below, and an attribute may appear only once in a tag.
        if (name == "width" || name == "height" || name == "preserveAspectRatio") continue;
        if (name == "viewBox") hasViewBox = true;
        kept += ' ';
        kept += text.substr(nameAt, p - nameAt);
    }
    std::string out;
    out.reserve(text.size() + 96);
    out += text.substr(0, open);
    out += "<svg";
    out += kept;
    if (!hasViewBox) {
        // Without a view box the drawing would keep its own units; give it the one its size implies.
        const SpriteInfo info = ParseSvgInfo(text);
        if (!info.ok) return {};
        // A picture of 240 by 120 gets "0 0 240.000000 120.000000"; asked for at 480 by 120, it is
        // then stretched to twice its width.
        out += " viewBox=\"0 0 " + std::to_string(info.pixelSize.x) + " " + std::to_string(info.pixelSize.y) + "\"";
    }
    // The value "none" lets the two axes scale independently, which fills the whole size instead
    // of keeping the aspect.
    out += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
    out += text.substr(p);
    return out;
}

// The reference stays good while other paths are added, since an unordered_map does not move its
// elements, but ClearSpriteInfo ends it.
const SpriteInfo& GetSpriteInfo(std::string_view path) {
    auto& cache = InfoCache();
    auto it = cache.find(std::string(path));
    if (it != cache.end()) return it->second;
    SpriteInfo info;
    try {
        if (auto text = files::ReadFile(Resources::PathOf(path))) info = ParseSvgInfo(*text);
        if (!info.ok) LogWarning("Picture missing or unreadable: " + std::string(path));
    } catch (const Error&) {
        LogWarning("Picture missing or unreadable: " + std::string(path));
    }
    // Failures are stored as well, so a missing picture is looked for and warned about once, not
    // at every draw.
    return cache.emplace(std::string(path), info).first->second;
}

void ClearSpriteInfo() { InfoCache().clear(); }

Vector2 Sprite::size() const {
    if (path.empty()) return {0, 0};
    const auto& info = GetSpriteInfo(path);
    if (!info.ok) return {1, 1};
    // A picture of 250 by 100 pixels is 2.5 by 1 world units.
    return info.pixelSize / kPixelsPerUnit;
}

Vector2 Sprite::pivot() const {
    if (path.empty()) return {0.5f, 0.5f};
    return GetSpriteInfo(path).pivot;
}

// Null clears the path; any other value that is not a string throws and leaves the path as it was.
void Sprite::ReadJson(const nlohmann::json& j) {
    if (j.is_null()) {
        path.clear();
        return;
    }
    if (!j.is_string()) throw Error("a sprite is the path of a picture, got " + std::string(j.type_name()));
    path = j.get<std::string>();
}

}  // namespace engine
