#pragma once

// The first day with Ruzi.
class Tutorial {
public:
    virtual ~Tutorial() = default;
    // The first routine of a new game.
    virtual void Start() = 0;
    // The steps that activities start.
    virtual void StartStep(int step) = 0;
    // The tutorial's harvest: its step, its warning and its conversation.
    virtual void Harvest() = 0;
};
