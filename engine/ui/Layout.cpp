/*
 * Positions the widget children of a container by its layout type, and can fill its background and
 * clip its drawing. A new type or a size change marks it dirty through requestDoLayout, and the
 * pending timer, the next visit or entering the scene then runs forceDoLayout. That calls
 * doLayout, which resolves percent sizes before the pass for the type reads them. dirty_ records
 * that a pass is owed, and inLayout_ stops a pass from starting inside another. Coordinates grow
 * upward from the layout's bottom-left corner, so vertical stacking starts at the height and
 * counts down.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {
// Key of the deferred pass. The same key schedules it and detects that it is already pending, so
// many changes in one frame share one callback.
constexpr const char* kLayoutTimer = "engine.ui.layout";

// Margins live in the base parameter class, so a parameter of another kind still contributes its
// margins here. No parameter means zero margins.
Margin marginOf(const Widget* w) {
    const LayoutParameter* p = w->getLayoutParameter();
    return p ? p->getMargin() : Margin();
}

// The cast yields null both for a missing parameter and for one that is not linear, and both count
// as no gravity.
LinearLayoutParameter::Gravity gravityOf(const Widget* w) {
    auto* p = dynamic_cast<const LinearLayoutParameter*>(w->getLayoutParameter());
    return p ? p->getGravity() : LinearLayoutParameter::Gravity::GravityNone;
}
}  // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->autorelease();
    return layout;
}

Layout::Layout() { setAnchorPoint(Vec2()); }

Layout::~Layout() = default;

void Layout::setLayoutType(Type type) {
    if (type_ == type) return;
    type_ = type;
    requestDoLayout();
}

// The flag is set before the early return, so a request made while not running is kept and served
// by onEnter, which finds the layout dirty.
void Layout::requestDoLayout() {
    dirty_ = true;
    if (inLayout_ || !isRunning() || isScheduled(kLayoutTimer)) return;
    // If a visit lays out first, dirty_ is already false when this fires and the call does
    // nothing.
    scheduleOnce([this](float) { forceDoLayout(false); }, 0.f, kLayoutTimer);
}

void Layout::forceDoLayout(bool evenIfClean) {
    if (inLayout_ || (!dirty_ && !evenIfClean)) return;
    // Code run by a child during the pass may drop the last outside reference to this layout.
    // Holding one here keeps the flag writes below valid.
    RefPtr<Layout> keep(this);
    inLayout_ = true;
    doLayout();
    // Cleared after the pass, not before: moving and resizing children can call requestDoLayout
    // again, and those requests are absorbed here instead of leaving the layout dirty for every
    // visit.
    dirty_ = false;
    inLayout_ = false;
}

void Layout::onEnter() {
    Widget::onEnter();
    forceDoLayout(false);
}

// Percent sizes, right and top alignment and centring all derive from the layout's own size, so a
// new size makes the old positions stale.
void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    requestDoLayout();
}

std::vector<Widget*> Layout::layoutChildren() const {
    std::vector<Widget*> widgets;
    for (Node* child : getChildren())
        if (auto* w = dynamic_cast<Widget*>(child)) widgets.push_back(w);
    return widgets;
}

void Layout::doLayout() {
    // Work on retained copies: a child's size change may run code that edits the children.
    std::vector<Widget*> children = layoutChildren();
    std::vector<RefPtr<Widget>> keep(children.begin(), children.end());
    Size size = getContentSize();
    // Runs for every type, absolute included, and must come before the switch, because the passes
    // below read each child's content size to stack or align it.
    for (Widget* child : children) child->updateSizeAndPosition(size);
    switch (type_) {
        case Type::LayoutAbsolute: break;
        case Type::LayoutVertical: layoutLinearVertical(children); break;
        case Type::LayoutHorizontal: layoutLinearHorizontal(children); break;
        case Type::LayoutRelative: layoutRelative(children); break;
    }
}

// Keeps `top` as the upper edge of the free space and moves it down past each child. With height
// 100 and a child of height 20, anchor 0.5, top margin 5 and bottom margin 3, y is 100 - 10 - 5 =
// 85, and the next child starts from 85 - 10 - 3 = 72. Nothing stops the stack at zero, so
// children that do not fit continue below the layout.
void Layout::layoutLinearVertical(const std::vector<Widget*>& children) {
    Size size = getContentSize();
    float top = size.height;
    using G = LinearLayoutParameter::Gravity;
    for (Widget* child : children) {
        Margin m = marginOf(child);
        Size cs = child->getContentSize();
        Vec2 ap = child->getAnchorPoint();
        float y = top - (1.f - ap.y) * cs.height - m.top;
        float x = ap.x * cs.width + m.left;
        switch (gravityOf(child)) {
            case G::GravityRight: x = size.width - (1.f - ap.x) * cs.width - m.right; break;
            case G::GravityCenterHorizontal:
                // Centres the box, then shifts it by the difference of the margins: width 100,
                // child width 40, anchor 0, left margin 10 and right margin 0 give 30 + 10 = 40.
                // Equal margins cancel out.
                x = (size.width - cs.width) * 0.5f + ap.x * cs.width + m.left - m.right;
                break;
            default: break;
        }
        child->setPosition(x, y);
        top = y - ap.y * cs.height - m.bottom;
    }
}

// Mirrors the vertical pass with `left` as the running edge. A first child of width 30, anchor
// 0.5, left margin 4 and right margin 2 lands at x = 19, and the next starts from 19 + 15 + 2 =
// 36.
void Layout::layoutLinearHorizontal(const std::vector<Widget*>& children) {
    Size size = getContentSize();
    float left = 0.f;
    using G = LinearLayoutParameter::Gravity;
    for (Widget* child : children) {
        Margin m = marginOf(child);
        Size cs = child->getContentSize();
        Vec2 ap = child->getAnchorPoint();
        float x = left + ap.x * cs.width + m.left;
        float y = size.height - (1.f - ap.y) * cs.height - m.top;
        // Gravities meant for the other axis fall to the default and keep the top alignment
        // computed above.
        switch (gravityOf(child)) {
            case G::GravityBottom: y = ap.y * cs.height + m.bottom; break;
            case G::GravityCenterVertical:
                y = (size.height - cs.height) * 0.5f + ap.y * cs.height + m.bottom - m.top;
                break;
            default: break;
        }
        child->setPosition(x, y);
        left = x + (1.f - ap.x) * cs.width + m.right;
    }
}

void Layout::layoutRelative(const std::vector<Widget*>& children) {
    using A = RelativeLayoutParameter::Align;
    Size size = getContentSize();
    struct Item {
        Widget* widget;
        const RelativeLayoutParameter* param;
        bool placed;
    };
    std::vector<Item> items;
    // A child whose parameter is missing or not relative gets a null param. It then counts as
    // unaligned, keeps its position, and cannot be found by name.
    for (Widget* child : children)
        items.push_back({child, dynamic_cast<const RelativeLayoutParameter*>(child->getLayoutParameter()), false});
    // Separates two failures: `known` false means no child has the name, so waiting is pointless,
    // while `known` true with a null result means the sibling exists but has no final position
    // yet. With duplicate names the first child in order wins.
    auto findPlaced = [&](const std::string& name, bool* known) -> Widget* {
        *known = false;
        for (const Item& item : items) {
            if (!item.param || item.param->getRelativeName() != name) continue;
            *known = true;
            return item.placed ? item.widget : nullptr;
        }
        return nullptr;
    };
    // Takes the wanted bottom-left corner of the box and adds the anchor's share of the size, so
    // the callers can ignore anchors.
    auto place = [](Widget* w, float left, float bottom) {
        Size cs = w->getContentSize();
        Vec2 ap = w->getAnchorPoint();
        w->setPosition(left + ap.x * cs.width, bottom + ap.y * cs.height);
    };
    // Siblings may depend on siblings: place whatever is ready, pass after pass.
    for (size_t pass = 0; pass <= items.size(); ++pass) {
        // A child placed earlier in this loop is already visible to later ones, so a chain listed
        // in dependency order finishes in one pass. Listed in reverse, it settles one more link
        // per pass.
        for (Item& item : items) {
            if (item.placed) continue;
            Widget* w = item.widget;
            A align = item.param ? item.param->getAlign() : A::AlignNone;
            Margin m = item.param ? item.param->getMargin() : Margin();
            Size cs = w->getContentSize();
            float cw = cs.width, ch = cs.height;
            // Relies on the enum order: every value from LocationAboveLeftAlign on needs a
            // sibling. A null param gives AlignNone, so the code after this branch can use
            // item.param unchecked.
            bool relative = align >= A::LocationAboveLeftAlign;
            if (!relative) {
                float cx = (size.width - cw) * 0.5f, cy = (size.height - ch) * 0.5f;
                // These are the bottom and left coordinates of the child's box, not the edges they
                // are named after: height 100, child height 20 and top margin 5 give top = 75.
                float top = size.height - ch - m.top, right = size.width - cw - m.right;
                switch (align) {
                    case A::AlignNone: break;
                    case A::ParentTopLeft: place(w, m.left, top); break;
                    case A::ParentTopCenterHorizontal: place(w, cx, top); break;
                    case A::ParentTopRight: place(w, right, top); break;
                    case A::ParentLeftCenterVertical: place(w, m.left, cy); break;
                    case A::CenterInParent: place(w, cx, cy); break;
                    case A::ParentRightCenterVertical: place(w, right, cy); break;
                    case A::ParentLeftBottom: place(w, m.left, m.bottom); break;
                    case A::ParentBottomCenterHorizontal: place(w, cx, m.bottom); break;
                    case A::ParentRightBottom: place(w, right, m.bottom); break;
                    default: break;
                }
                item.placed = true;
                continue;
            }
            bool known = false;
            Widget* sibling = findPlaced(item.param->getRelativeToWidgetName(), &known);
            bool lastPass = pass == items.size();
            // The extra last pass breaks cycles. If two children name each other, both wait
            // through passes 0 and 1; in pass 2 the first is logged and stays put but counts as
            // placed, so the second aligns to it.
            if (!sibling && known && !lastPass) continue;  // wait for the sibling
            if (!sibling) {
                log("Layout: no placed sibling named \"%s\" to align to; left where it is",
                    item.param->getRelativeToWidgetName().c_str());
                item.placed = true;
                continue;
            }
            Size ss = sibling->getContentSize();
            Vec2 sap = sibling->getAnchorPoint();
            // Takes the anchor back out to get the sibling's left and bottom edges: position 50,
            // anchor 0.5 and width 20 give 40.
            float sl = sibling->getPosition().x - sap.x * ss.width;
            float sb = sibling->getPosition().y - sap.y * ss.height;
            float sw = ss.width, sh = ss.height;
            // The gap comes from the moved child's own margin on the side facing the sibling. For
            // a sibling with bottom 40 and height 20, a child with bottom margin 5 sits above at
            // 65.
            float above = sb + sh + m.bottom, below = sb - ch - m.top;
            float leftOf = sl - cw - m.right, rightOf = sl + sw + m.left;
            switch (align) {
                case A::LocationAboveLeftAlign: place(w, sl + m.left, above); break;
                case A::LocationAboveCenter: place(w, sl + (sw - cw) * 0.5f, above); break;
                case A::LocationAboveRightAlign: place(w, sl + sw - cw - m.right, above); break;
                case A::LocationLeftOfTopAlign: place(w, leftOf, sb + sh - ch - m.top); break;
                case A::LocationLeftOfCenter: place(w, leftOf, sb + (sh - ch) * 0.5f); break;
                case A::LocationLeftOfBottomAlign: place(w, leftOf, sb + m.bottom); break;
                case A::LocationRightOfTopAlign: place(w, rightOf, sb + sh - ch - m.top); break;
                case A::LocationRightOfCenter: place(w, rightOf, sb + (sh - ch) * 0.5f); break;
                case A::LocationRightOfBottomAlign: place(w, rightOf, sb + m.bottom); break;
                case A::LocationBelowLeftAlign: place(w, sl + m.left, below); break;
                case A::LocationBelowCenter: place(w, sl + (sw - cw) * 0.5f, below); break;
                case A::LocationBelowRightAlign: place(w, sl + sw - cw - m.right, below); break;
                default: break;
            }
            item.placed = true;
        }
        if (std::all_of(items.begin(), items.end(), [](const Item& i) { return i.placed; })) break;
    }
}

// [SECTION] Drawing

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    // Catches changes made since the last pass so children are drawn in their new places. A hidden
    // layout returns earlier and stays dirty.
    if (dirty_) forceDoLayout(false);
    if (!clipping_) {
        Widget::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    Size s = getContentSize();
    Vec2 a = toWorld.apply({0.f, 0.f}), b = toWorld.apply({s.width, s.height});
    // A negative scale can put the second corner left of or below the first, so the minimum and
    // absolute difference keep the rectangle's size positive.
    Rect clip(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    renderer.pushClipRect(clip);
    Widget::visit(renderer, parentToWorld, parentDirty);
    // Must match the push above, or the clip would stay in force for nodes drawn later.
    renderer.popClipRect();
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (backgroundType_ != BackGroundColorType::BackGroundColorSolid) return;
    // Opacities multiply as fractions of 255 and round down: 200 with a displayed opacity of 128
    // gives 25600 / 255 = 100.
    auto alpha = uint8_t(unsigned(backgroundOpacity_) * getDisplayedOpacity() / 255u);
    Color3B dc = getDisplayedColor();
    Color4B c(uint8_t(unsigned(backgroundColor_.r) * dc.r / 255u), uint8_t(unsigned(backgroundColor_.g) * dc.g / 255u),
              uint8_t(unsigned(backgroundColor_.b) * dc.b / 255u), alpha);
    renderer.fillRect(nodeToWorld, getContentSize(), c);
}

}  // namespace engine::ui
