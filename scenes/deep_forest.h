#pragma once
#include <string>

// The deep forest's exploration: how far Pilco has gone and the way he took.
class DeepForest {
public:
    virtual ~DeepForest() = default;
    virtual int Exploration() = 0;
    virtual std::string Path() = 0;
    virtual void Reset() = 0;
};
