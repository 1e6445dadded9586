#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace files {
class WriteTicket;
}

// A small key-value store shared between the player's machines. The game keeps one string per
// key; an empty or missing string means there is nothing stored under it.
class CloudStore {
public:
    virtual ~CloudStore() = default;

    // Missing keys read as the empty string.
    virtual std::string GetString(std::string_view key) const = 0;
    // False when the value could not be stored (the log says why). A store that writes in the
    // background may only know later: see LastWrite.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool IsInitialised() const = 0;
    // The completion runs on the main thread, possibly before Initialise returns.
    virtual void Initialise(std::function<void(bool success)> onDone) = 0;
    virtual void Synchronise() = 0;

    // Whether the last value SetString accepted for `key` has reached the store.
    enum class WriteState { Stored, Pending, Failed };
    virtual WriteState LastWrite(std::string_view key) const { return WriteState::Stored; }
    // Why the last write of `key` failed, when it did.
    virtual std::string LastWriteError(std::string_view key) const { return {}; }
    // The size of the value under `key`, without reading it where the store can.
    virtual std::uintmax_t ValueSize(std::string_view key) const { return GetString(key).size(); }
    // Keeps the value under `key` as a new file in `folder` (named as files::WriteNewFile names
    // them). One too large to be read (`tooLarge`) is kept where the store sees fit, without
    // reading it. None when it could not be kept.
    virtual std::optional<std::filesystem::path> KeepValue(std::string_view key, const std::filesystem::path& folder,
                                                           const std::string& stem, const std::string& suffix,
                                                           bool tooLarge, std::string* error) const;
};

// The desktop store: one file per key in a folder. Point it at a folder that a sync service
// shares between machines and the saves follow the player. Every write is atomic, so the other
// side never sees half a value, and goes behind the frame when the game writes that way.
class FolderCloudStore : public CloudStore {
public:
    explicit FolderCloudStore(std::filesystem::path folder);

    std::string GetString(std::string_view key) const override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool IsInitialised() const override { return initialised_; }
    void Initialise(std::function<void(bool success)> onDone) override;
    void Synchronise() override {}
    WriteState LastWrite(std::string_view key) const override;
    std::string LastWriteError(std::string_view key) const override;
    std::uintmax_t ValueSize(std::string_view key) const override;
    std::optional<std::filesystem::path> KeepValue(std::string_view key, const std::filesystem::path& folder,
                                                   const std::string& stem, const std::string& suffix,
                                                   bool tooLarge, std::string* error) const override;

    const std::filesystem::path& Folder() const { return folder_; }
    // Keys become file names, so only plain names are accepted.
    static bool ValidKey(std::string_view key);

private:
    std::filesystem::path PathOf(std::string_view key) const;

    std::filesystem::path folder_;
    bool initialised_ = false;
    std::map<std::string, std::shared_ptr<files::WriteTicket>, std::less<>> writes_;
};

}  // namespace engine
