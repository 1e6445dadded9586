#pragma once
#include <functional>
#include <string>

namespace engine {

// The platform's game services: the player's account that the cloud copy of the save belongs
// to. A phone signs in to its store's services; the desktop signs in to a local profile, the
// user of the machine, at once and without a network. Completions run on the main thread,
// possibly before Authenticate returns.
class GameServicesPlatform {
public:
    virtual ~GameServicesPlatform() = default;
    virtual bool IsAvailable() = 0;
    virtual bool IsAuthenticated() = 0;
    // `onDone(success, error)`; the error text is empty on success.
    virtual void Authenticate(std::function<void(bool success, const std::string& error)> onDone) = 0;
    virtual void SignOut() = 0;
    // The signed-in player's name as the services show it; empty when signed out.
    virtual std::string PlayerName() = 0;

    // The services in use; SetCurrent(nullptr) goes back to the local profile.
    static GameServicesPlatform& Current();
    static void SetCurrent(GameServicesPlatform* services);
};

// The desktop's services: a profile named after the user of the machine.
class LocalProfile final : public GameServicesPlatform {
public:
    bool IsAvailable() override { return true; }
    bool IsAuthenticated() override { return signedIn_; }
    void Authenticate(std::function<void(bool success, const std::string& error)> onDone) override;
    void SignOut() override { signedIn_ = false; }
    std::string PlayerName() override;

private:
    bool signedIn_ = false;
};

}  // namespace engine
