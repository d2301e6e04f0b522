/*
 * Describes the tutorial as a list of plain values that TutorialScene turns into widgets. The
 * constructor used decides whether a page is still or animated, and `animated` then tells which of
 * the picture fields hold anything.
 */
#include "screens/TutorialPage.h"

#include "bridge/LocalizedString.h"

TutorialPage::TutorialPage(std::string image, std::string text)
    : image(std::move(image)), frameCount(1), text(std::move(text)), animated(false) {}

// `image` stays empty here. `frameCount` has to match the sheet, since the names are counted out
// from it and not read from the frame list.
TutorialPage::TutorialPage(std::string spriteSheet, std::string framePrefix, int frameCount, bool animated,
                           std::string text)
    : frameCount(frameCount),
      text(std::move(text)),
      spriteSheet(std::move(spriteSheet)),
      framePrefix(std::move(framePrefix)),
      animated(animated) {}

std::string TutorialPage::frameName(int k) const { return framePrefix + "-" + std::to_string(k) + ".png"; }

std::vector<std::string> TutorialPage::frameNames() const {
    std::vector<std::string> names;
    if (!animated) return names;
    // Counts from 1 up to and including frameCount: the first page gives tutorial1-1.png to
    // tutorial1-4.png.
    for (int k = 1; k <= frameCount; ++k) names.push_back(frameName(k));
    return names;
}

std::vector<TutorialPage> TutorialPage::pages() {
    using L = LocalizedString;
    // The order here is the order on screen. TutorialScene takes its page and dot counts from this
    // list, so a page added here needs no change there.
    return {
        TutorialPage("res/tutorial-1-sprite", "tutorial1", 4, true,
                     L::localizedString("Tap numbers and operators to make 9 before the time is up.")),
        TutorialPage("res/tutorial-2-sprite", "tutorial2", 7, true,
                     L::localizedString("There is no operator precedence. Tapping number 1, followed by +, 2, x, "
                                        "and 4 results in 12. Not 9. When you tap 1, +, and 2, you get a 3. Then "
                                        "tapping x and 4 gives you 12.")),
        TutorialPage("res/tutorial-3-sprite", "tutorial3", 7, true,
                     L::localizedString("Block cannot be tapped. Remove block by removing the neighboring tile on "
                                        "the side of its dot.")),
        TutorialPage("res/tutorial-score.png", L::localizedString("Make a long combo to get a higher score.")),
        TutorialPage("res/tutorial4.png", L::localizedString("Game is over when there are no more moves to make 9.")),
    };
}
