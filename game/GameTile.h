#pragma once
// The sprite of one board cell. A tile copies its cell when it is made, and the cell picks the
// picture: "res/7.png", "res/7-star.png" for gold, "res/x.png" for an operator, "res/stone-left.png"
// for a block (with "-yellow" while the chain being built would remove it). Beyond the picture a
// tile shows its press (it grows above its neighbours), its selection (a marker laid over it), a
// block's quarter turns as it falls, and the numbered hint badge. The cell inside a tile is never
// changed: the scene's board holds the truth, and a tile made later shows the cell as it is then.
// Sizes in design points, angles in degrees clockwise, delays and durations in seconds.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "rules/QuontaNode.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine
class SelectedTile;

enum GameTileState : int {
    TileNormal = 0,
    TileSelected = 1,
};

class GameTile : public engine::Sprite {
public:
    // Scale of a pressed tile, and the local z-order that lifts it above its neighbours.
    static constexpr float kPressedScale = 1.2f;
    static constexpr int kRaisedZOrder = 100;

    // [SECTION] Making tiles
    // An autoreleased tile showing `cell`, state TileNormal; `markerImage` names the selection
    // marker's picture ("" for the default). Null when the cell's picture cannot be loaded.
    static GameTile* createTileFromNode(const QuontaNode& cell, const std::string& markerImage);
    // An autoreleased tile that needs no picture: the cell drawn as a plain square of `size` with
    // its digit or operator (a block as a dark square with a light dot on its dot side). The
    // scene uses it where a picture is missing, so the board never has a hole.
    static GameTile* createPlainTile(const QuontaNode& cell, const std::string& markerImage,
                                     engine::Size size);

    // The picture of a number or operator cell ("" when the cell is neither, or is damaged);
    // a block gives its block picture. The game always passes TileNormal.
    static std::string fileNameFromNode(const QuontaNode& cell, GameTileState state, bool yellow);
    // The picture of a block whose dot is on `side` ("" for a side outside 0..3).
    static std::string fileNameForStoneNode(StoneDirections side, bool yellow);

    // [SECTION] Tile sheet
    // The sheet holding every tile and marker picture as a frame named by the picture's file, so
    // the whole board draws from one texture (one draw call).
    static constexpr const char* kTileSheet = "res/tiles.plist";
    // Loads the tile sheet once (again after the frame cache was emptied); false when it is
    // missing, and the tiles then load their picture files one by one (logged the first time).
    static bool loadTileSheet();
    // Shows picture `file` on `sprite`: its frame of the tile sheet, or the file itself when the
    // sheet has no such frame. False (picture unchanged) when neither can be loaded.
    static bool showPicture(engine::Sprite& sprite, const std::string& file);

    // The cell as it was when the tile was made.
    const QuontaNode& getNode() const { return node_; }
    // True for a tile drawn without a picture.
    bool isPlain() const { return plainBackground_ != nullptr; }

    // [SECTION] High contrast
    // While on, every tile made is drawn flat in black, white and yellow, where shape as well as
    // colour tells the cells apart: a number is a black square, an operator a white diamond, a
    // block a hollow square with its dot and no digit, gold a number with a yellow notch in its
    // corner, and a selected tile turns white in a thick black frame with a black bar under its sign
    // (no marker over it). Tiles made before keep their look.
    static void setHighContrast(bool on);
    static bool isHighContrast();
    // The face and ink a high-contrast tile draws `cell` with (selected or not), for contrast checks.
    struct Colours {
        engine::Color4B face, ink;
    };
    static Colours highContrastColours(const QuontaNode& cell, bool selected);
    // The yellow of a gold tile's notch and of a block the chain would remove.
    static engine::Color4B highContrastGold();
    // The hint badge's face and its number's colour.
    static engine::Color4B highContrastBadgeFace();
    static engine::Color4B highContrastBadgeInk();
    // True for a tile drawn in the high-contrast look.
    bool isHighContrastLook() const { return highContrast_; }
    // The chosen tile's black frame and bar (null before its first selection or in the pictured
    // look). Borrowed: a child of this tile for the tile's life.
    engine::Node* getSelectionFrame() const { return selectionFrame_; }

    // [SECTION] Selection
    GameTileState getState() const { return state_; }
    // TileSelected shows the marker (made on the first selection, then kept); TileNormal hides
    // it. Both take the hint badge away.
    void setState(GameTileState state);
    void toggleState();
    // The marker, or null before the first selection (or when its picture is missing). Borrowed:
    // a child of this tile for the tile's life.
    SelectedTile* getSelectionMarker() const { return marker_; }  // never made in high contrast

    // [SECTION] Press feedback
    // Pressed: lifted to z 100 and grown to 1.2 in 0.1 s (the size before growing is kept for
    // the marker). Released: back to z 0 and scale 1 in 0.1 s.
    void setTouchBegin(bool pressed);
    bool isPressed() const { return pressed_; }

    // [SECTION] Blocks
    // Switches a block between its plain and its yellow picture; nothing for other cells.
    void setStoneWillBeRemoved(bool yellow);
    bool isShowingStoneWillBeRemoved() const { return yellow_; }
    // Turns the tile a quarter (clockwise or not) in 0.3 s after `delay`. The picture stays; the
    // angle carries the turn, so the caller updates the cell's direction in the board.
    void rotateStone(bool clockwise, float delay);
    // Turns the tile half round in 0.3 s with an elastic ease (a flipped block); the same angle
    // bookkeeping as rotateStone. Returns the turn's duration.
    float flipStone();
    static constexpr float kFlipSeconds = 0.3f;
    // The angle the block turns are heading to (0 for a tile that never turned).
    float getStoneRotation() const { return stoneRotation_; }
    // The side after a quarter turn in the cycle up, right, bottom, left. A side outside the
    // cycle gives up clockwise and left anticlockwise.
    static StoneDirections rotatedStoneDirection(StoneDirections side, bool clockwise);

    // [SECTION] Hint badge ("res/hint-layer.png" on the lower-left corner, with a number; in high
    // contrast a white square framed in black with its number in black)
    // Shows the badge with `number`, or only changes the number when it is shown already.
    void showHintLayerWithNumber(int number);
    // The same, fading in after `delay`, out again `delay` + 2 s later, while the tile wobbles.
    void showHintLayerWithNumber(int number, float delay);
    void removeHintLayer();
    bool hasHintLayer() const { return hintBadge_ != nullptr; }
    // The badge's number as shown ("" without a badge).
    std::string hintText() const;
    // The badge and its number; borrowed, null without a badge.
    engine::Sprite* getHintBadge() const { return hintBadge_; }
    engine::Label* getHintLabel() const { return hintLabel_; }

protected:
    GameTile(const QuontaNode& cell, const std::string& markerImage);
    ~GameTile() override;

private:
    void makePlainLook(engine::Size size);
    // "+", "-" or "x" for an operator; null otherwise.
    static const char* operatorText(Op op);
    void makeHighContrastLook(engine::Size size);
    void paintHighContrastSelection(bool selected);
    // The high-contrast hint badge showing `number` (sets hintLabel_).
    engine::Sprite* makeHighContrastBadge(const std::string& number);

    QuontaNode node_;
    std::string markerImage_;
    GameTileState state_ = TileNormal;
    bool pressed_ = false;
    bool yellow_ = false;
    engine::Size storedSize_;
    float stoneRotation_ = 0.f;
    // Children of this tile, borrowed: each lives as long as it stays a child.
    SelectedTile* marker_ = nullptr;
    engine::Sprite* hintBadge_ = nullptr;
    engine::Label* hintLabel_ = nullptr;
    engine::LayerColor* plainBackground_ = nullptr;
    engine::Label* plainLabel_ = nullptr;
    engine::Node* selectionFrame_ = nullptr;
    engine::LayerColor* selectionBacking_ = nullptr;  // a chosen operator's white square
    bool highContrast_ = false;  // drawn with the high-contrast look
};
