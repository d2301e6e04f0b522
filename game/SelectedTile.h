#pragma once
// The marker laid over a selected tile: a plain sprite of the selection picture. A tile makes its
// marker on its first selection and then only shows or hides it.

#include <string>

#include "engine/scene/Sprite.h"

class SelectedTile : public engine::Sprite {
public:
    // The default marker picture, used when a mode names none.
    static constexpr const char* kDefaultImage = "res/selected.png";

    // An autoreleased marker showing `imageName` ("" for the default marker), or null when the
    // picture cannot be loaded.
    static SelectedTile* createSelectedTile(const std::string& imageName);

protected:
    SelectedTile() = default;
    ~SelectedTile() override = default;
};
