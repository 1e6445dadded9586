#pragma once

// The mock game-over sequence, as the animation trigger starts it from an activity's clip.
class GameOverScreen {
public:
    virtual ~GameOverScreen() = default;
    virtual void GameOver() = 0;
};

// The world scene's game-over page as the screen (minigames/game_over.cpp).
class GameOverPageScreen final : public GameOverScreen {
public:
    void GameOver() override;
};
