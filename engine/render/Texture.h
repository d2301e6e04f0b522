#pragma once
// A picture uploaded for drawing. Sizes are in pixels of the image file. Textures are shared
// through the TextureCache; holders keep them with RefPtr<Texture>.
// The pixel data lives in the backend; `backendHandle()` is opaque outside engine/render and
// engine/backend.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    Size pixelSize() const { return Size(float(pixelWidth()), float(pixelHeight())); }
    // Opaque handle for the renderer backend (an SDL_Texture* or a software surface).
    virtual void* backendHandle() const = 0;
};

}  // namespace engine
