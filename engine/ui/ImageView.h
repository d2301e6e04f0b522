#pragma once
// A widget that shows one picture, from an image file or a sprite frame of a loaded sheet. It
// takes the picture's natural size until nine-slice is turned on or custom sizes are used
// (ignoreContentAdaptWithSize(false)); then the picture is stretched, or nine-sliced, over the
// content size. A picture that cannot be loaded logs one line and leaves the view as it was.

#include <string>

#include "engine/ui/NineSliceImage.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// Where a picture name is looked up: an image file, or a frame of SpriteFrameCache.
enum class TextureResType : uint8_t { TextureLocal, TexturePlist };

class ImageView : public Widget {
public:
    // An autoreleased view with no picture.
    static ImageView* create();
    // An autoreleased view of the picture; null (with a log line) when it cannot be loaded.
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::TextureLocal);

    // Shows the picture; false (picture unchanged, one log line) when it cannot be loaded.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::TextureLocal);
    // Turning slicing on makes the view keep its size (its natural size, unless one was set).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return renderer_->isScale9Enabled(); }
    // Design points of the picture, origin top-left (see NineSliceImage).
    void setCapInsets(const Rect& insets) { renderer_->setCapInsets(insets); }
    const Rect& getCapInsets() const { return renderer_->getCapInsets(); }
    // The node that draws the picture (a child of the view), borrowed for the view's life.
    NineSliceImage* getVirtualRenderer() const { return renderer_; }

    Size getVirtualRendererSize() const override;

protected:
    ImageView();
    ~ImageView() override;
    void adaptRenderers() override;

private:
    NineSliceImage* renderer_;  // owned as a child
};

// Loads `name` into `image` from the file or the frame cache; logs one line naming `who` on failure.
bool loadPicture(NineSliceImage* image, const std::string& name, TextureResType type, const char* who);

}  // namespace engine::ui
