#pragma once
#include <map>
#include <string>

#include "engine/platform/cloud_store.h"

namespace engine {

// The cloud store of tests: values in memory, and the initialisation outcome set by hand.
class MemoryCloudStore : public CloudStore {
public:
    std::string GetString(std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::string() : it->second;
    }
    bool SetString(std::string_view key, std::string_view value) override {
        if (refuseWrites) return false;
        ++writes;
        values[std::string(key)] = std::string(value);
        lastWrite = writesInBackground ? WriteState::Pending : WriteState::Stored;
        return true;
    }
    WriteState LastWrite(std::string_view) const override { return lastWrite; }
    std::string LastWriteError(std::string_view) const override {
        return lastWrite == WriteState::Failed ? "the test made it fail" : "";
    }
    bool IsInitialised() const override { return initialised; }
    void Initialise(std::function<void(bool success)> onDone) override {
        if (deferCompletion) {
            pending = std::move(onDone);
            return;
        }
        initialised = initialiseSucceeds;
        if (onDone) onDone(initialised);
    }
    void Synchronise() override { ++synchronises; }

    // Finishes an initialisation held back by deferCompletion.
    void Complete() {
        initialised = initialiseSucceeds;
        if (auto done = std::move(pending)) done(initialised);
        pending = nullptr;
    }

    std::map<std::string, std::string> values;
    bool initialised = false;
    bool initialiseSucceeds = true;
    bool deferCompletion = false;
    bool refuseWrites = false;
    // Accepted writes report Pending until the test sets lastWrite to what became of them.
    bool writesInBackground = false;
    WriteState lastWrite = WriteState::Stored;
    int writes = 0;
    int synchronises = 0;

private:
    std::function<void(bool)> pending;
};

}  // namespace engine
