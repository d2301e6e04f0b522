#pragma once
// A widget with a picture for each state (normal, pressed, disabled) and an optional title.
// Missing state pictures fall back to the normal one; without a pressed picture the button
// zooms while pressed when the pressed action is on. The natural size is the normal picture's
// (or the title's when there is no picture). Without nine-slice a custom size stretches the
// pictures; with nine-slice (which also turns custom sizes on) their corners keep their size.
// The title (a Label, made when first needed) sits at the centre; with scale-to-fit it shrinks
// so that it fits inside the button less the title padding.

#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/NineSliceImage.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static constexpr float kDefaultTitleFontSize = 14.f;
    static constexpr float kDefaultZoomScale = 0.1f;   // +10 % while pressed

    // An autoreleased button without pictures or title.
    static Button* create();
    // Pictures for the states (empty names: none). Missing pictures log a line each.
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::TextureLocal);

    // [SECTION] Pictures (false when the picture cannot be loaded; the state keeps what it had)
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::TextureLocal);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::TextureLocal);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::TextureLocal);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::TextureLocal);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // For all three pictures (see NineSliceImage).
    void setCapInsets(const Rect& insets);
    // The natural size of the normal picture (zero without one).
    Size getNormalTextureSize() const { return normal_->getNaturalSize(); }
    // The pictures' nodes (children of the button), borrowed for the button's life.
    NineSliceImage* getRendererNormal() const { return normal_; }
    NineSliceImage* getRendererClicked() const { return pressed_; }
    NineSliceImage* getRendererDisabled() const { return disabled_; }

    // [SECTION] Title
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(Color3B color);
    Color3B getTitleColor() const { return titleColor_; }
    void setTitleFontSize(float points);
    float getTitleFontSize() const { return titleFontSize_; }
    // A TrueType file; empty for the system font.
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void enableTitleOutline(Color4B color, float width);
    // Shrinks the title to fit the button less `padding` points on each side (never enlarges).
    void setTitleScaleToFit(bool on, float padding = 4.f);
    // The title's label, or null before any title was set. Borrowed for the button's life.
    Label* getTitleRenderer() const { return title_; }

    // [SECTION] Pressing
    // Zoom on press (only when there is no pressed picture).
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    Size getVirtualRendererSize() const override;

protected:
    Button();
    ~Button() override;

    void adaptRenderers() override;
    // Centres the title (and applies scale-to-fit); runs after every size or title change.
    virtual void updateTitleLocation();
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    // Fits one picture to the content size.
    void adaptPicture(NineSliceImage* picture);

private:
    Label* ensureTitle();
    bool load(NineSliceImage* picture, const std::string& name, TextureResType type);
    void showState();
    void pictureChanged();

    NineSliceImage* normal_;    // owned as children
    NineSliceImage* pressed_;
    NineSliceImage* disabled_;
    Label* title_ = nullptr;    // owned as a child once made
    std::string titleFontName_;
    float titleFontSize_ = kDefaultTitleFontSize;
    Color3B titleColor_{255, 255, 255};
    bool scale9_ = false;
    bool zoomOnPress_ = false;
    bool zoomed_ = false;
    bool scaleTitleToFit_ = false;
    float titlePadding_ = 4.f;
    float zoomScale_ = kDefaultZoomScale;
};

}  // namespace engine::ui
