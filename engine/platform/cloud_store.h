#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A small key-value store shared between the player's machines. The game keeps one string per
// key; an empty or missing string means there is nothing stored under it.
class CloudStore {
public:
    virtual ~CloudStore() = default;

    // Missing keys read as the empty string.
    virtual std::string GetString(std::string_view key) const = 0;
    // False when the value could not be stored (the log says why).
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool IsInitialised() const = 0;
    // The completion runs on the main thread, possibly before Initialise returns.
    virtual void Initialise(std::function<void(bool success)> onDone) = 0;
    virtual void Synchronise() = 0;
};

// The desktop store: one file per key in a folder. Point it at a folder that a sync service
// shares between machines and the saves follow the player. Every write is atomic, so the other
// side never sees half a value.
class FolderCloudStore : public CloudStore {
public:
    explicit FolderCloudStore(std::filesystem::path folder);

    std::string GetString(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool IsInitialised() const override { return initialised_; }
    void Initialise(std::function<void(bool success)> onDone) override;
    void Synchronise() override {}

    const std::filesystem::path& Folder() const { return folder_; }
    // Keys become file names, so only plain names are accepted.
    static bool ValidKey(std::string_view key);

private:
    std::filesystem::path PathOf(std::string_view key) const;

    std::filesystem::path folder_;
    bool initialised_ = false;
};

}  // namespace engine
