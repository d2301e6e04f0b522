#pragma once
// A widget that places its widget children. Absolute layouts leave positions alone; vertical
// layouts stack children top-down in child order, horizontal ones left to right, each child
// offset by the margins of its LinearLayoutParameter; relative layouts align each child to the
// layout or to a named sibling (RelativeLayoutParameter). Percent sizes and positions of the
// children are applied first, against the layout's content size. Children that are not widgets
// are drawn but never moved. The anchor defaults to (0, 0).
//
// Laying out is deferred: changes (children entering or leaving, sizes, parameters) mark the
// layout dirty and it is laid out once before the next draw (and in the next frame's update, so
// logic without a renderer sees the same positions). forceDoLayout() does it at once.
//
// It may fill its content rectangle with a solid colour (straight alpha through the background
// opacity) and clip its children to that rectangle (axis-aligned; also cuts touches away).

#include <cstdint>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Layout : public Widget {
public:
    enum class Type : uint8_t { LayoutAbsolute, LayoutVertical, LayoutHorizontal, LayoutRelative };
    enum class BackGroundColorType : uint8_t { BackGroundColorNone, BackGroundColorSolid };

    // An autoreleased absolute layout of size zero.
    static Layout* create();

    void setLayoutType(Type type);
    Type getLayoutType() const { return type_; }

    // [SECTION] Background
    void setBackGroundColorType(BackGroundColorType type) { backgroundType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backgroundType_; }
    void setBackGroundColor(Color3B color) { backgroundColor_ = color; }
    Color3B getBackGroundColor() const { return backgroundColor_; }
    // 0..255; multiplied with the layout's displayed opacity.
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    // [SECTION] Clipping
    virtual void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    // [SECTION] Laying out
    // Marks the layout dirty; it is laid out before the next draw or frame update.
    void requestDoLayout();
    // Lays out now if dirty (or always when `evenIfClean`).
    void forceDoLayout(bool evenIfClean = true);
    bool isLayoutDirty() const { return dirty_; }

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Layout();
    ~Layout() override;

    // Places the children. Overriders call the base version first (percent sizes, then the type).
    virtual void doLayout();
    void onSizeChanged() override;
    // The children the layout places (widget children in child order).
    std::vector<Widget*> layoutChildren() const;

private:
    void layoutLinearVertical(const std::vector<Widget*>& children);
    void layoutLinearHorizontal(const std::vector<Widget*>& children);
    void layoutRelative(const std::vector<Widget*>& children);

    Type type_ = Type::LayoutAbsolute;
    BackGroundColorType backgroundType_ = BackGroundColorType::BackGroundColorNone;
    Color3B backgroundColor_{255, 255, 255};
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
    bool dirty_ = true;
    bool inLayout_ = false;
};

}  // namespace engine::ui
