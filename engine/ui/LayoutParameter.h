#pragma once
// How a widget asks its parent Layout to place it. A linear parameter (vertical and horizontal
// layouts) holds margins and a gravity across the stacking direction; a relative parameter
// (relative layouts) holds margins and an alignment to the parent or to a named sibling.
// Margins are in design points; a positive margin moves the widget away from the edge it names.
// Parameters are reference counted; a widget retains the one it is given.

#include <string>

#include "engine/base/Ref.h"

namespace engine::ui {

struct Margin {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin&) const = default;
};

class LayoutParameter : public Ref {
public:
    enum class Type { LayoutParameterNone, LayoutParameterLinear, LayoutParameterRelative };

    // An autoreleased parameter that only carries margins.
    static LayoutParameter* create();

    Type getLayoutType() const { return type_; }
    void setMargin(const Margin& margin) { margin_ = margin; }
    const Margin& getMargin() const { return margin_; }
    // A new autoreleased parameter equal to this one.
    virtual LayoutParameter* clone() const;

protected:
    explicit LayoutParameter(Type type) : type_(type) {}
    Type type_;
    Margin margin_;
};

class LinearLayoutParameter : public LayoutParameter {
public:
    // Across the stacking direction: left/right/centre in a vertical layout, top/bottom/centre
    // in a horizontal one. None behaves as left (vertical) or top (horizontal).
    enum class Gravity {
        GravityNone, GravityLeft, GravityTop, GravityRight, GravityBottom,
        GravityCenterVertical, GravityCenterHorizontal,
    };

    static LinearLayoutParameter* create();

    void setGravity(Gravity gravity) { gravity_ = gravity; }
    Gravity getGravity() const { return gravity_; }
    LayoutParameter* clone() const override;

private:
    LinearLayoutParameter() : LayoutParameter(Type::LayoutParameterLinear) {}
    Gravity gravity_ = Gravity::GravityNone;
};

class RelativeLayoutParameter : public LayoutParameter {
public:
    // Parent alignments place the widget inside the parent; "Location" alignments place it
    // beside the sibling named by setRelativeToWidgetName (above, left of, right of, below),
    // lined up with that sibling's edge or centre.
    enum class Align {
        AlignNone,
        ParentTopLeft, ParentTopCenterHorizontal, ParentTopRight,
        ParentLeftCenterVertical, CenterInParent, ParentRightCenterVertical,
        ParentLeftBottom, ParentBottomCenterHorizontal, ParentRightBottom,
        LocationAboveLeftAlign, LocationAboveCenter, LocationAboveRightAlign,
        LocationLeftOfTopAlign, LocationLeftOfCenter, LocationLeftOfBottomAlign,
        LocationRightOfTopAlign, LocationRightOfCenter, LocationRightOfBottomAlign,
        LocationBelowLeftAlign, LocationBelowCenter, LocationBelowRightAlign,
    };

    static RelativeLayoutParameter* create();

    void setAlign(Align align) { align_ = align; }
    Align getAlign() const { return align_; }
    // The name siblings use to refer to this widget.
    void setRelativeName(const std::string& name) { relativeName_ = name; }
    const std::string& getRelativeName() const { return relativeName_; }
    // The sibling a Location alignment refers to (its relative name).
    void setRelativeToWidgetName(const std::string& name) { relativeTo_ = name; }
    const std::string& getRelativeToWidgetName() const { return relativeTo_; }
    LayoutParameter* clone() const override;

private:
    RelativeLayoutParameter() : LayoutParameter(Type::LayoutParameterRelative) {}
    Align align_ = Align::AlignNone;
    std::string relativeName_;
    std::string relativeTo_;
};

}  // namespace engine::ui
