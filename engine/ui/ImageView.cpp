/*
 * Keeps one picture child at the view's origin and stretches it to the content size, which is why
 * loading updates that size before fitting the child.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Log.h"

namespace engine::ui {

// An empty name fails without a log line, so callers can pass one to mean no picture.
bool loadPicture(NineSliceImage* image, const std::string& name, TextureResType type, const char* who) {
    if (name.empty()) return false;
    bool ok = type == TextureResType::TexturePlist ? image->setSpriteFrameName(name) : image->setTexture(name);
    if (!ok) log("%s: cannot load picture \"%s\"", who, name.c_str());
    return ok;
}

ImageView* ImageView::create() {
    auto* view = new ImageView();
    view->autorelease();
    return view;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    // On failure the view is simply dropped; it was autoreleased, so the pool frees it.
    return view->loadTexture(name, type) ? view : nullptr;
}

ImageView::ImageView() : renderer_(NineSliceImage::create()) {
    // The corner anchor lets position (0, 0) in adaptRenderers cover the whole view.
    renderer_->setAnchorPoint(Vec2());
    addChild(renderer_, -1);
    ignoreContentAdaptWithSize(true);
}

ImageView::~ImageView() = default;

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    if (!loadPicture(renderer_, name, type, "ImageView")) return false;
    updateContentSizeWithVirtualRenderer();
    adaptRenderers();
    return true;
}

void ImageView::setScale9Enabled(bool enabled) {
    renderer_->setScale9Enabled(enabled);
    sizeForScale9(enabled);
}

Size ImageView::getVirtualRendererSize() const { return renderer_->getNaturalSize(); }

void ImageView::adaptRenderers() {
    renderer_->setContentSize(getContentSize());
    renderer_->setPosition(0.f, 0.f);
}

}  // namespace engine::ui
