#include "game/GameTile.h"

#include "ui/Utilities.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/SelectedTile.h"

using namespace engine;

namespace {

constexpr int kPressActionTag = 7001;
constexpr int kRotateActionTag = 7002;

constexpr const char* kHintBadgeImage = "res/hint-layer.png";
constexpr float kHintFontSize = 12.f;
constexpr Color4B kHintTextColor{231, 76, 60, 255};

// The plain look of a tile whose picture is missing.
constexpr Color4B kPlainFace{236, 240, 241, 255};
constexpr Color4B kPlainGoldFace{253, 204, 86, 255};
constexpr Color4B kPlainBlockFace{52, 73, 94, 255};
constexpr Color4B kPlainYellowBlockFace{241, 196, 15, 255};
constexpr Color4B kPlainInk{44, 62, 80, 255};

// The high-contrast look: black, white, a dark grey for blocks, and one yellow.
constexpr Color4B kContrastBlack{0, 0, 0, 255};
constexpr Color4B kContrastWhite{255, 255, 255, 255};
constexpr Color4B kContrastBlock{64, 64, 64, 255};
constexpr Color4B kContrastGold{255, 204, 0, 255};

bool highContrastOn = false;

const char* operatorText(Op op) {
    switch (op) {
        case OpPlus: return "+";
        case OpMinus: return "-";
        case OpMultiply: return "x";
        case OpNone: break;
    }
    return nullptr;
}

const char* directionWord(StoneDirections side) {
    switch (side) {
        case StoneUp: return "up";
        case StoneLeft: return "left";
        case StoneBottom: return "bottom";
        case StoneRight: return "right";
    }
    return nullptr;
}

}  // namespace

GameTile::GameTile(const QuontaNode& cell, const std::string& markerImage)
    : node_(cell), markerImage_(markerImage) {}

GameTile::~GameTile() = default;

// [SECTION] Tile sheet

bool GameTile::loadTileSheet() {
    static bool missing = false;  // tried and failed: logged once, not on every tile
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    if (cache.isSpriteFramesWithFileLoaded(kTileSheet)) return true;
    if (missing) return false;
    missing = cache.addSpriteFramesWithFile(kTileSheet) == 0;
    return !missing;
}

bool GameTile::showPicture(Sprite& sprite, const std::string& file) {
    loadTileSheet();
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(file)) {
        sprite.setSpriteFrame(frame);
        return true;
    }
    return sprite.setTexture(file);
}

// [SECTION] Making tiles

GameTile* GameTile::createTileFromNode(const QuontaNode& cell, const std::string& markerImage) {
    const std::string picture = fileNameFromNode(cell, TileNormal, false);
    if (picture.empty()) return nullptr;
    auto* tile = new GameTile(cell, markerImage);
    tile->autorelease();
    if (!showPicture(*tile, picture)) return nullptr;  // the pool takes the unused tile
    if (!highContrastOn) return tile;
    // The picture gives the size; the pool takes the pictured tile.
    auto* flat = new GameTile(cell, markerImage);
    flat->autorelease();
    flat->makeHighContrastLook(tile->getContentSize());
    return flat;
}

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
    const char* op = node_.isNumber() ? nullptr : operatorText(node_.op);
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
        // A black frame, so the white face stands out on a white screen too.
        const Size size = getContentSize();
        const float t = 3.f, in = 2.f, w = size.width - 2 * in, h = size.height - 2 * in;
        selectionFrame_ = Node::create();
        const Rect bars[] = {{in, in, w, t}, {in, in + h - t, w, t}, {in, in, t, h}, {in + w - t, in, t, h}};
        for (const Rect& r : bars) {
            LayerColor* bar = LayerColor::create(kContrastBlack, r.size.width, r.size.height);
            bar->setPosition(r.origin);
            selectionFrame_->addChild(bar);
        }
        addChild(selectionFrame_, 0);
    }
    if (selectionFrame_) selectionFrame_->setVisible(selected);
}

GameTile* GameTile::createPlainTile(const QuontaNode& cell, const std::string& markerImage, Size size) {
    auto* tile = new GameTile(cell, markerImage);
    tile->autorelease();
    tile->makePlainLook(size);
    return tile;
}

void GameTile::makePlainLook(Size size) {
    setContentSize(size);
    const float inset = 2.f;  // keeps neighbouring squares apart, as the pictures' margins do
    Color4B face = node_.isBlock() ? kPlainBlockFace : node_.isGold() ? kPlainGoldFace : kPlainFace;
    plainBackground_ = LayerColor::create(face, size.width - 2 * inset, size.height - 2 * inset);
    plainBackground_->setPosition(inset, inset);
    addChild(plainBackground_, -1);
    if (node_.isBlock()) {
        // The dot sits on the side whose neighbour removes the block.
        const float dot = size.width * 0.18f;
        LayerColor* mark = LayerColor::create(kPlainFace, dot, dot);
        Vec2 centre(size.width * 0.5f, size.height * 0.5f);
        const float reach = size.width * 0.3f;
        switch (node_.stoneDirection) {
            case StoneUp: centre.y += reach; break;
            case StoneLeft: centre.x -= reach; break;
            case StoneBottom: centre.y -= reach; break;
            case StoneRight: centre.x += reach; break;
        }
        mark->setPosition(centre.x - dot * 0.5f, centre.y - dot * 0.5f);
        addChild(mark, 0);
        return;
    }
    const char* op = node_.isNumber() ? nullptr : operatorText(node_.op);
    const std::string text = node_.isNumber() ? std::to_string(node_.number) : op ? op : "?";
    Label* label = Label::createWithTTF(text, Utilities::biryaniFont(), size.height * 0.5f);
    label->setTextColor(kPlainInk);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(label, 0);
}

std::string GameTile::fileNameFromNode(const QuontaNode& cell, GameTileState, bool yellow) {
    if (cell.isBlock()) return fileNameForStoneNode(cell.stoneDirection, yellow);
    // The stem is one character: a digit 1..9 or an operator sign.
    char stem = 0;
    if (cell.isNumber()) {
        if (cell.number > 9) return "";
        stem = static_cast<char>('0' + cell.number);
    } else {
        const char* op = operatorText(cell.op);
        if (!op) return "";
        stem = op[0];
    }
    std::string name = "res/";
    name += stem;
    if (cell.isGold()) name += "-star";
    name += ".png";
    return name;
}

std::string GameTile::fileNameForStoneNode(StoneDirections side, bool yellow) {
    const char* word = directionWord(side);
    if (!word) return "";
    std::string name = "res/stone-";
    name += word;
    if (yellow) name += "-yellow";
    name += ".png";
    return name;
}

// [SECTION] Selection

void GameTile::setState(GameTileState state) {
    state_ = state;
    removeHintLayer();
    paintHighContrastSelection(state == TileSelected);
    if (state == TileSelected) {
        if (!marker_) {
            marker_ = SelectedTile::createSelectedTile(markerImage_);
            if (marker_) {
                // The marker covers the tile as it stood before the press grew it.
                const Size tileSize = getContentSize();
                const Size cover = storedSize_.width > 0 ? storedSize_ : tileSize;
                const Size own = marker_->getContentSize();
                if (own.width > 0 && own.height > 0) {
                    marker_->setScaleX(cover.width / own.width);
                    marker_->setScaleY(cover.height / own.height);
                }
                marker_->setAnchorPoint(Vec2(0, 0));
                marker_->setPosition(0.1f, 0.1f);
                addChild(marker_, 1);
            }
        }
        if (marker_) marker_->setOpacity(255);
    } else if (marker_) {
        marker_->setOpacity(0);
    }
}

void GameTile::toggleState() { setState(state_ == TileNormal ? TileSelected : TileNormal); }

// [SECTION] Press feedback

void GameTile::setTouchBegin(bool pressed) {
    pressed_ = pressed;
    stopActionByTag(kPressActionTag);
    Action* grow = nullptr;
    if (pressed) {
        setLocalZOrder(kRaisedZOrder);
        storedSize_ = getBoundingBox().size;
        grow = ScaleTo::create(0.1f, kPressedScale);
    } else {
        setLocalZOrder(0);
        grow = ScaleTo::create(0.1f, 1.0f);
    }
    grow->setTag(kPressActionTag);
    runAction(grow);
}

// [SECTION] Blocks

void GameTile::setStoneWillBeRemoved(bool yellow) {
    if (!node_.isBlock() || yellow == yellow_) return;
    yellow_ = yellow;
    if (highContrast_) {
        const Color4B face = yellow ? kContrastGold : kContrastBlock;
        if (plainBackground_) plainBackground_->setColor(Color3B{face.r, face.g, face.b});
        return;
    }
    if (plainBackground_) {
        plainBackground_->setColor(yellow ? Color3B{kPlainYellowBlockFace.r, kPlainYellowBlockFace.g,
                                                    kPlainYellowBlockFace.b}
                                          : Color3B{kPlainBlockFace.r, kPlainBlockFace.g, kPlainBlockFace.b});
        return;
    }
    // A missing yellow picture leaves the plain one: the highlight is a courtesy, not a rule.
    showPicture(*this, fileNameForStoneNode(node_.stoneDirection, yellow));
}

void GameTile::rotateStone(bool clockwise, float delay) {
    stoneRotation_ += clockwise ? 90.f : -90.f;
    Action* turn = Sequence::create({DelayTime::create(delay), RotateTo::create(0.3f, stoneRotation_)});
    turn->setTag(kRotateActionTag);
    runAction(turn);
}

float GameTile::flipStone() {
    // The half turn joins the angle the quarter turns build on, so a later fall turns the block
    // on from where it now points.
    stoneRotation_ += 180.f;
    Action* turn = EaseElasticOut::create(RotateTo::create(kFlipSeconds, stoneRotation_), 0.5f);
    turn->setTag(kRotateActionTag);
    runAction(turn);
    return kFlipSeconds;
}

StoneDirections GameTile::rotatedStoneDirection(StoneDirections side, bool clockwise) {
    switch (side) {
        case StoneUp:
        case StoneLeft:
        case StoneBottom:
        case StoneRight:
            return clockwise ? turnedClockwise(side) : turnedAnticlockwise(side);
    }
    return clockwise ? StoneUp : StoneLeft;
}

// [SECTION] Hint badge

void GameTile::showHintLayerWithNumber(int number) {
    const std::string text = std::to_string(number);
    if (hintBadge_) {
        if (hintLabel_) hintLabel_->setString(text);
        return;
    }
    hintBadge_ = Sprite::create(kHintBadgeImage);
    if (!hintBadge_) return;  // logged by the texture cache; the hint still counts
    hintBadge_->setAnchorPoint(Vec2(0, 0));
    hintBadge_->setPosition(0, 0);
    hintLabel_ = Label::createWithTTF(text, Utilities::biryaniFont(), kHintFontSize);
    hintLabel_->setTextColor(kHintTextColor);
    hintLabel_->setAnchorPoint(Vec2(1, 1));
    const Size badge = hintBadge_->getContentSize();
    hintLabel_->setPosition(badge.width - 5, badge.height - 2);
    hintBadge_->addChild(hintLabel_);
    addChild(hintBadge_, 2);
}

void GameTile::showHintLayerWithNumber(int number, float delay) {
    showHintLayerWithNumber(number);
    setLocalZOrder(kRaisedZOrder);
    if (hintBadge_) {
        for (Node* part : {static_cast<Node*>(hintBadge_), static_cast<Node*>(hintLabel_)}) {
            part->setOpacity(0);
            part->runAction(Sequence::create({DelayTime::create(delay), FadeIn::create(0.5f),
                                              DelayTime::create(delay + 2.f), FadeOut::create(0.3f)}));
        }
    }
    auto* wobble = Sequence::create({RotateTo::create(0.1f, 5.f), RotateBy::create(0.1f, -10.f)});
    runAction(Sequence::create({DelayTime::create(delay), Repeat::create(wobble, 2),
                                EaseElasticOut::create(RotateTo::create(0.2f, 0.f))}));
}

void GameTile::removeHintLayer() {
    if (!hintBadge_) return;
    hintBadge_->removeFromParent();
    hintBadge_ = nullptr;
    hintLabel_ = nullptr;
}

std::string GameTile::hintText() const { return hintLabel_ ? hintLabel_->getString() : ""; }
