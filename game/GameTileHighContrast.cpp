// The high-contrast look of a tile: shape as well as colour tells number (a black square),
// operator (a white diamond), block (a hollow square with its dot) and gold (a yellow notch) apart,
// the selection (a white square in a thick black frame, with a bar under the sign) and the hint badge (a white
// square framed in black, with its number in black).
#include "game/GameTile.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "game/HighContrastPalette.h"
#include "ui/Utilities.h"

using namespace engine;

namespace {

constexpr Color4B kContrastBlack = HighContrastPalette::kBlack;
constexpr Color4B kContrastWhite = HighContrastPalette::kWhite;
constexpr Color4B kContrastBlock = HighContrastPalette::kBlock;
constexpr Color4B kContrastGold = HighContrastPalette::kGold;

bool highContrastOn = false;

// Black bars along the inside of a `size` rectangle, `thickness` wide, `inset` from its edges.
Node* frameOf(Size size, float inset, float thickness) {
    Node* frame = Node::create();
    const float w = size.width - 2 * inset, h = size.height - 2 * inset;
    const Rect bars[] = {{inset, inset, w, thickness}, {inset, inset + h - thickness, w, thickness},
                         {inset, inset, thickness, h}, {inset + w - thickness, inset, thickness, h}};
    for (const Rect& r : bars) {
        LayerColor* bar = LayerColor::create(kContrastBlack, r.size.width, r.size.height);
        bar->setPosition(r.origin);
        frame->addChild(bar);
    }
    return frame;
}

}  // namespace

void GameTile::setHighContrast(bool on) { highContrastOn = on; }
bool GameTile::isHighContrast() { return highContrastOn; }
Color4B GameTile::highContrastGold() { return kContrastGold; }

GameTile::Colours GameTile::highContrastColours(const QuontaNode& cell, bool selected) {
    if (selected) return {kContrastWhite, kContrastBlack};
    if (cell.isBlock()) return {kContrastBlock, kContrastWhite};
    if (cell.isNumber()) return {kContrastBlack, kContrastWhite};
    return {kContrastWhite, kContrastBlack};  // an operator
}

void GameTile::makeHighContrastLook(Size size) {
    highContrast_ = true;
    setContentSize(size);
    const float inset = 2.f;
    const Colours colours = highContrastColours(node_, false);
    const Vec2 middle(size.width * 0.5f, size.height * 0.5f);
    if (node_.isNumber() || node_.isBlock()) {
        plainBackground_ = LayerColor::create(colours.face, size.width - 2 * inset, size.height - 2 * inset);
        plainBackground_->setPosition(inset, inset);
        addChild(plainBackground_, -1);
    } else {
        // An operator is a diamond: a black one under a smaller white one, so it shows on any screen.
        const float side = size.width * 0.6f, frame = 3.f;
        // Turned about its centre: a holder at the tile's middle carries the two squares.
        Node* holder = Node::create();
        holder->setPosition(middle);
        holder->setRotation(45.f);
        LayerColor* outline = LayerColor::create(kContrastBlack, side + 2 * frame, side + 2 * frame);
        outline->setPosition(-(side * 0.5f + frame), -(side * 0.5f + frame));
        plainBackground_ = LayerColor::create(colours.face, side, side);
        plainBackground_->setPosition(-side * 0.5f, -side * 0.5f);
        holder->addChild(outline, 0);
        holder->addChild(plainBackground_, 1);
        addChild(holder, -1);
    }
    if (node_.isBlock()) {
        // Hollow: a white frame inside the square, and the dot on the side that removes it.
        const float frame = 3.f, edge = inset + 4.f, w = size.width - 2 * edge, hgt = size.height - 2 * edge;
        const Rect bars[] = {{edge, edge, w, frame}, {edge, edge + hgt - frame, w, frame},
                             {edge, edge, frame, hgt}, {edge + w - frame, edge, frame, hgt}};
        for (const Rect& r : bars) {
            LayerColor* bar = LayerColor::create(kContrastWhite, r.size.width, r.size.height);
            bar->setPosition(r.origin);
            addChild(bar, 0);
        }
        const float dot = size.width * 0.22f, reach = size.width * 0.22f;
        Vec2 centre = middle;
        switch (node_.stoneDirection) {
            case StoneUp: centre.y += reach; break;
            case StoneLeft: centre.x -= reach; break;
            case StoneBottom: centre.y -= reach; break;
            case StoneRight: centre.x += reach; break;
        }
        LayerColor* mark = LayerColor::create(kContrastWhite, dot, dot);
        mark->setPosition(centre.x - dot * 0.5f, centre.y - dot * 0.5f);
        addChild(mark, 0);
        return;
    }
    if (node_.isGold()) {
        // Gold: a yellow notch in the top-right corner, where the star sits on the pictures.
        const float notch = size.width * 0.3f;
        LayerColor* corner = LayerColor::create(kContrastGold, notch, notch);
        corner->setPosition(size.width - inset - notch, size.height - inset - notch);
        addChild(corner, 0);
    }
    const char* op = node_.isNumber() ? nullptr : GameTile::operatorText(node_.op);
    const std::string text = node_.isNumber() ? std::to_string(node_.number) : op ? op : "?";
    plainLabel_ = Label::createWithTTF(text, Utilities::biryaniFont(), size.height * 0.55f);
    plainLabel_->setTextColor(colours.ink);
    plainLabel_->setPosition(middle);
    addChild(plainLabel_, 1);
}

void GameTile::paintHighContrastSelection(bool selected) {
    if (!highContrast_ || !plainBackground_) return;
    if (node_.isBlock()) return;
    const Colours colours = highContrastColours(node_, selected);
    plainBackground_->setColor(Color3B{colours.face.r, colours.face.g, colours.face.b});
    if (plainLabel_) plainLabel_->setTextColor(colours.ink);
    if (!selectionFrame_ && selected) {
        // A thick black frame, so the white face stands out on a white screen too, and a bar under
        // the sign, so a chosen tile reads apart by shape and not by its face alone.
        const Size size = getContentSize();
        selectionFrame_ = frameOf(size, 1.f, size.width * 0.08f);
        LayerColor* bar = LayerColor::create(kContrastBlack, size.width * 0.5f, size.height * 0.07f);
        bar->setPosition(size.width * 0.25f, size.height * 0.14f);
        selectionFrame_->addChild(bar);
        addChild(selectionFrame_, 0);
        if (!node_.isNumber()) {
            // A chosen operator's diamond stands on a white square like a chosen number's face, so
            // the square shows at night too, where the black frame alone would not.
            selectionBacking_ = LayerColor::create(kContrastWhite, size.width - 2.f, size.height - 2.f);
            selectionBacking_->setPosition(1.f, 1.f);
            addChild(selectionBacking_, -2);
        }
    }
    if (selectionBacking_) selectionBacking_->setVisible(selected);
    if (selectionFrame_) selectionFrame_->setVisible(selected);
}


Color4B GameTile::highContrastBadgeFace() { return kContrastWhite; }
Color4B GameTile::highContrastBadgeInk() { return kContrastBlack; }

Sprite* GameTile::makeHighContrastBadge(const std::string& number) {
    // A square over the lower-left corner, apart from gold's notch in the upper right.
    const float side = getContentSize().width * 0.36f, frame = 2.f;
    Sprite* badge = Sprite::create();
    badge->setContentSize(Size(side, side));
    badge->setCascadeOpacityEnabled(true);  // the badge fades in and out as one
    LayerColor* outline = LayerColor::create(kContrastBlack, side, side);
    LayerColor* face = LayerColor::create(kContrastWhite, side - 2 * frame, side - 2 * frame);
    face->setPosition(frame, frame);
    badge->addChild(outline, 0);
    badge->addChild(face, 1);
    hintLabel_ = Label::createWithTTF(number, Utilities::biryaniFont(), side * 0.8f);
    hintLabel_->setTextColor(kContrastBlack);
    hintLabel_->setPosition(side * 0.5f, side * 0.5f);
    badge->addChild(hintLabel_, 2);
    return badge;
}
