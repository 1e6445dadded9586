#include "engine/io/resources.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <utility>
#include <vector>

#include "engine/core/error.h"
#include "engine/io/json_nesting.h"

namespace engine {

namespace {
// A scene's document is only read to build the scene, and parsed it is several times its file:
// every place's kept made some 6 MB once a player (or a tool) had been everywhere. The last few
// stay, for the place just left and the subscenes a night switches in and out.
constexpr std::size_t kKeptScenes = 6;

bool IsScene(const std::string& key) { return key.rfind("scenes/", 0) == 0; }

struct Kept {
    std::shared_ptr<const nlohmann::json> doc;
    std::uint64_t used = 0;  // of a scene: when it was last asked for
};

struct State {
    std::filesystem::path root;
    std::unordered_map<std::string, Kept> cache;
    std::size_t scenes = 0;
    std::uint64_t tick = 0;
    State() {
        const char* env = std::getenv("PILCO_CONTENT_DIR");
        root = (env && *env) ? std::filesystem::path(env) : std::filesystem::path("content");
    }
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    S().root = root;
    ClearCache();
}

namespace {
// Past the number kept, the scene asked for longest ago goes (found by a walk over the cache,
// which only happens when a scene has just been read from its file).
void ForgetOldScenes() {
    auto& s = S();
    while (s.scenes > kKeptScenes) {
        auto oldest = s.cache.end();
        for (auto it = s.cache.begin(); it != s.cache.end(); ++it)
            if (IsScene(it->first) && (oldest == s.cache.end() || it->second.used < oldest->second.used)) oldest = it;
        if (oldest == s.cache.end()) break;
        s.cache.erase(oldest);
        --s.scenes;
    }
}
}  // namespace

const std::filesystem::path& Resources::Root() { return S().root; }

std::filesystem::path Resources::PathOf(std::string_view resourcePath) {
    const std::string text(resourcePath);
    if (text.empty() || text.find('\0') != std::string::npos || text.find('\\') != std::string::npos)
        throw Error("Resource path is not allowed: " + text);
    std::filesystem::path rel(text);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        throw Error("Resource path is not allowed: " + text);
    for (const auto& part : rel)
        if (part == "..") throw Error("Resource path is not allowed: " + text);
    return S().root / rel;
}

bool Resources::Exists(std::string_view resourcePath) {
    try {
        std::error_code ec;
        return std::filesystem::is_regular_file(PathOf(resourcePath), ec);
    } catch (const Error&) {
        return false;
    }
}

std::string Resources::TemplateResourcePath(std::string_view templatePath) {
    return "templates/" + std::string(templatePath) + ".json";
}

bool Resources::TemplateExists(std::string_view templatePath) {
    return Exists(TemplateResourcePath(templatePath));
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
    const std::string key(resourcePath);
    auto& cache = S().cache;
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.used = ++S().tick;
        return it->second.doc;
    }
    const auto file = PathOf(resourcePath);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("Resource not found: " + key);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    if (!JsonNestingWithin(text))
        throw Error("Resource nests deeper than " + std::to_string(kMaxJsonNesting) + " levels: " + key);
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw Error("Resource is not valid JSON: " + key);
    auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
    cache.emplace(key, Kept{shared, ++S().tick});
    if (IsScene(key)) {
        ++S().scenes;
        ForgetOldScenes();
    }
    return shared;
}

std::shared_ptr<const nlohmann::json> Resources::LoadTemplate(std::string_view templatePath) {
    return LoadJson(TemplateResourcePath(templatePath));
}

void Resources::ClearCache() {
    S().cache.clear();
    S().scenes = 0;
}

namespace {
// What is being read right now, outermost first. Reading happens on the main thread, but a
// tool or test may build scenes on another; each thread has its own chain.
thread_local std::vector<std::pair<const char*, std::string>> t_chain;
}  // namespace

ResourceChain::ResourceChain(const char* kind, std::string path) {
    auto same = [&](const auto& e) { return std::string_view(e.first) == kind; };
    std::size_t length = 0;
    std::size_t loopStart = t_chain.size();
    for (std::size_t i = 0; i < t_chain.size(); ++i) {
        if (!same(t_chain[i])) continue;
        ++length;
        if (loopStart == t_chain.size() && t_chain[i].second == path) loopStart = i;
    }
    if (loopStart < t_chain.size() || length >= kMaxLength) {
        std::string chain;
        for (std::size_t i = loopStart < t_chain.size() ? loopStart : 0; i < t_chain.size(); ++i)
            if (same(t_chain[i])) chain += t_chain[i].second + " → ";
        chain += path;
        if (loopStart < t_chain.size()) throw Error(std::string(kind) + " loop: " + chain);
        throw Error(std::string(kind) + "s nest more than " + std::to_string(kMaxLength) + " deep: " + chain);
    }
    t_chain.emplace_back(kind, std::move(path));
}

ResourceChain::~ResourceChain() { t_chain.pop_back(); }

}  // namespace engine
