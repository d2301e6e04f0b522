#pragma once
// One page of the tutorial, as a value: a still picture with its caption, or an animation whose
// frames come from a sprite sheet. A sheet's picture is `spriteSheet` + ".png" and its frame list
// `spriteSheet` + ".plist"; frame k (1-based) is named `framePrefix` + "-k.png".

#include <string>
#include <vector>

struct TutorialPage {
    std::string image;        // the picture of a still page ("" on an animated page)
    int frameCount = 1;       // 1 on a still page
    std::string text;         // the caption, already translated
    std::string spriteSheet;  // base path of the sheet, without extension (animated pages)
    std::string framePrefix;  // name prefix of the sheet's frames (animated pages)
    bool animated = false;

    // A still page.
    TutorialPage(std::string image, std::string text);
    // An animated page of `frameCount` frames.
    TutorialPage(std::string spriteSheet, std::string framePrefix, int frameCount, bool animated, std::string text);

    // The name of frame `k` (1-based) in the sheet: "tutorial2-3.png".
    std::string frameName(int k) const;
    // Every frame name in order, 1..frameCount (empty on a still page).
    std::vector<std::string> frameNames() const;
    std::string sheetPicture() const { return spriteSheet + ".png"; }
    std::string sheetFrameList() const { return spriteSheet + ".plist"; }

    // The five pages of the tutorial in order, captions translated.
    static std::vector<TutorialPage> pages();
};
