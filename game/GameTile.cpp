/*
 * Builds and animates the sprite of one board cell. A factory makes the tile from a cell copy and
 * gives it one of three looks: a picture, a plain drawn square or the flat high-contrast drawing.
 * Later calls branch on plainBackground_ and highContrast_ to recolour or re-picture that look.
 * Press, turn and hint effects run as engine actions on the tile, while the selection marker and
 * hint badge are children held by borrowed pointers. Pictures come from the shared frame cache
 * first and from single files second.
 */
#include "game/GameTile.h"

#include "ui/Utilities.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/SelectedTile.h"

using namespace engine;

namespace {

// Separate tags let setTouchBegin stop its own scale action while a turn or a wobble on the same
// tile runs on.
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

const char* directionWord(StoneDirections side) {
    switch (side) {
        case StoneUp: return "up";
        case StoneLeft: return "left";
        case StoneBottom: return "bottom";
        case StoneRight: return "right";
    }
    // Reached by a value outside the four sides; fileNameForStoneNode turns the null into an empty
    // name.
    return nullptr;
}

}  // namespace

GameTile::GameTile(const QuontaNode& cell, const std::string& markerImage)
    : node_(cell), markerImage_(markerImage) {}

GameTile::~GameTile() = default;

// The signs serve twice, as label text and as the stem of the picture's file name, so changing one
// here also changes which file is looked for.
const char* GameTile::operatorText(Op op) {
    switch (op) {
        case OpPlus: return "+";
        case OpMinus: return "-";
        case OpMultiply: return "x";
        case OpNone: break;
    }
    return nullptr;
}


// [SECTION] Tile sheet

bool GameTile::loadTileSheet() {
    static bool missing = false;  // tried and failed: logged once, not on every tile
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // Asking the cache first, rather than keeping a "loaded" flag, is what makes the sheet load
    // again after the cache was emptied.
    if (cache.isSpriteFramesWithFileLoaded(kTileSheet)) return true;
    if (missing) return false;
    missing = cache.addSpriteFramesWithFile(kTileSheet) == 0;
    if (missing) engine::log("no tile sheet (%s); the tiles load their pictures one by one", kTileSheet);
    return !missing;
}

bool GameTile::showPicture(Sprite& sprite, const std::string& file) {
    // The result can be ignored: without the sheet the lookup below finds no frame and the single
    // file is tried.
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
    // An empty name means the cell has no picture, for example an operator cell with OpNone; the
    // caller gets null before anything is allocated.
    if (picture.empty()) return nullptr;
    auto* tile = new GameTile(cell, markerImage);
    tile->autorelease();
    if (!showPicture(*tile, picture)) return nullptr;  // the pool takes the unused tile
    if (!isHighContrast()) return tile;
    // The picture gives the size; the pool takes the pictured tile.
    auto* flat = new GameTile(cell, markerImage);
    flat->autorelease();
    flat->makeHighContrastLook(tile->getContentSize());
    return flat;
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
    // Block is tested before gold, so a block gets the dark face whatever isGold() says.
    Color4B face = node_.isBlock() ? kPlainBlockFace : node_.isGold() ? kPlainGoldFace : kPlainFace;
    // For a 50 by 50 tile this is a 46 by 46 square at (2, 2).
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
        // A layer is placed by its lower-left corner, hence the half dot taken off. With size 50
        // and StoneUp, the dot is 9 wide, its centre is (25, 40) and its corner lands at (20.5,
        // 35.5).
        mark->setPosition(centre.x - dot * 0.5f, centre.y - dot * 0.5f);
        addChild(mark, 0);
        return;
    }
    const char* op = node_.isNumber() ? nullptr : GameTile::operatorText(node_.op);
    // A number shows its digits and an operator its sign; a cell that is neither shows "?", so the
    // square is never blank.
    const std::string text = node_.isNumber() ? std::to_string(node_.number) : op ? op : "?";
    Label* label = Label::createWithTTF(text, Utilities::biryaniFont(), size.height * 0.5f);
    label->setTextColor(kPlainInk);
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(label, 0);
}

// The state has no influence on the name, and yellow matters for blocks alone.
std::string GameTile::fileNameFromNode(const QuontaNode& cell, GameTileState, bool yellow) {
    if (cell.isBlock()) return fileNameForStoneNode(cell.stoneDirection, yellow);
    // The stem is one character: a digit 1..9 or an operator sign.
    char stem = 0;
    if (cell.isNumber()) {
        // The stem holds a single character, so '0' + 7 gives '7', but 10 would run past the
        // digits into ':'.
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
    // The badge goes on every call, even when the state does not change.
    removeHintLayer();
    // Returns at once for a tile without the high-contrast look.
    paintHighContrastSelection(state == TileSelected);
    if (state == TileSelected) {
        // A high-contrast tile shows its choice itself, in black and white; no marker over it.
        if (!marker_ && !highContrast_) {
            marker_ = SelectedTile::createSelectedTile(markerImage_);
            if (marker_) {
                // The marker covers the tile as it stood before the press grew it.
                const Size tileSize = getContentSize();
                // storedSize_ is zero until the first press, and then the content size stands in.
                const Size cover = storedSize_.width > 0 ? storedSize_ : tileSize;
                const Size own = marker_->getContentSize();
                // Guards the divisions below against a marker without a size. A marker 100 wide
                // over a tile 50 wide gets scale 0.5.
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
        // Hidden by opacity and kept as a child, so the next selection reuses it instead of
        // building another.
        marker_->setOpacity(0);
    }
}

void GameTile::toggleState() { setState(state_ == TileNormal ? TileSelected : TileNormal); }

// [SECTION] Press feedback

void GameTile::setTouchBegin(bool pressed) {
    pressed_ = pressed;
    // A quick release would otherwise leave the grow action running against the shrink, both
    // writing the scale.
    stopActionByTag(kPressActionTag);
    Action* grow = nullptr;
    if (pressed) {
        setLocalZOrder(kRaisedZOrder);
        // Must be measured before the grow action runs: a resting tile of 50 gives 50 here, but 60
        // once grown.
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
    // An unchanged flag ends here, so repeated calls while a chain is built do not set the picture
    // again.
    if (!node_.isBlock() || yellow == yellow_) return;
    yellow_ = yellow;
    if (highContrast_) {
        const Color4B face = yellow ? highContrastGold() : highContrastColours(node_, false).face;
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
    // The target angle is summed at once instead of being read from the sprite, which may be
    // mid-turn. Two clockwise calls aim at 90 and then 180, even if the first is still waiting out
    // its delay.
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
    // The four sides are spelled out so that a value outside them skips the turn helpers and
    // reaches the fallback below.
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
    if (highContrast_) {
        // This call also sets hintLabel_, which the later text change and the fade rely on.
        hintBadge_ = makeHighContrastBadge(text);
        hintBadge_->setAnchorPoint(Vec2(0, 0));
        hintBadge_->setPosition(0, 0);
        addChild(hintBadge_, 2);
        return;
    }
    hintBadge_ = Sprite::create(kHintBadgeImage);
    if (!hintBadge_) return;  // logged by the texture cache; the hint still counts
    hintBadge_->setAnchorPoint(Vec2(0, 0));
    hintBadge_->setPosition(0, 0);
    hintLabel_ = Label::createWithTTF(text, Utilities::biryaniFont(), kHintFontSize);
    hintLabel_->setTextColor(kHintTextColor);
    // Anchored by its top-right corner, so a longer number grows to the left, into the badge. On a
    // 30 by 20 badge that corner sits at (25, 18).
    hintLabel_->setAnchorPoint(Vec2(1, 1));
    const Size badge = hintBadge_->getContentSize();
    hintLabel_->setPosition(badge.width - 5, badge.height - 2);
    hintBadge_->addChild(hintLabel_);
    addChild(hintBadge_, 2);
}

void GameTile::showHintLayerWithNumber(int number, float delay) {
    showHintLayerWithNumber(number);
    setLocalZOrder(kRaisedZOrder);
    // Without a badge picture the fade is skipped, but the wobble below still draws the eye to the
    // tile.
    if (hintBadge_) {
        // Badge and number each get their own fade. With a delay of 1 they wait 1 s, appear until
        // 1.5 s, hold for 3 s and are gone at 4.8 s. They stay attached at opacity 0, so
        // hasHintLayer() remains true until removeHintLayer().
        for (Node* part : {static_cast<Node*>(hintBadge_), static_cast<Node*>(hintLabel_)}) {
            part->setOpacity(0);
            part->runAction(Sequence::create({DelayTime::create(delay), FadeIn::create(0.5f),
                                              DelayTime::create(delay + 2.f), FadeOut::create(0.3f)}));
        }
    }
    // RotateTo goes to 5 degrees and RotateBy takes 10 off, ending at -5. Two rounds last 0.4 s,
    // and the last step settles at 0 in another 0.2 s.
    auto* wobble = Sequence::create({RotateTo::create(0.1f, 5.f), RotateBy::create(0.1f, -10.f)});
    runAction(Sequence::create({DelayTime::create(delay), Repeat::create(wobble, 2),
                                EaseElasticOut::create(RotateTo::create(0.2f, 0.f))}));
}

void GameTile::removeHintLayer() {
    if (!hintBadge_) return;
    hintBadge_->removeFromParent();
    hintBadge_ = nullptr;
    // The label is a child of the badge and leaves with it, so both borrowed pointers are cleared
    // together.
    hintLabel_ = nullptr;
}

std::string GameTile::hintText() const { return hintLabel_ ? hintLabel_->getString() : ""; }
