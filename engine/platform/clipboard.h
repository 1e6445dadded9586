#pragma once
#include <string>

namespace engine {

// The system clipboard as text. The desktop's (SDL's) is the default; tests put the in-memory
// one in its place so nothing leaks onto the machine's own clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string GetText() = 0;
    virtual bool SetText(const std::string& text) = 0;

    // The clipboard in use; SetCurrent(nullptr) goes back to the system's.
    static Clipboard& Current();
    static void SetCurrent(Clipboard* clipboard);
};

// A clipboard that lives in memory only.
class MemoryClipboard final : public Clipboard {
public:
    std::string text;
    std::string GetText() override { return text; }
    bool SetText(const std::string& t) override {
        text = t;
        return true;
    }
};

}  // namespace engine
