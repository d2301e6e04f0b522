#include "screens/TitleScreenLogo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Which sets are flat, and which are shown, as letters: P plain, F first word, S second word.
std::string flatSets(const std::array<TitleLogoTile, 3>& sets) {
    std::string out;
    for (int i = 0; i < 3; ++i) if (sets[i].isFlat()) out += "PFS"[i];
    return out;
}
std::string shownSets(const std::array<TitleLogoTile, 3>& sets) {
    std::string out;
    for (int i = 0; i < 3; ++i) if (sets[i].visible) out += "PFS"[i];
    return out;
}

}  // namespace

TEST(TitleScreenLogo, FlipsThePlainTilesAndTheTwoWordsInTurnEveryNineSeconds) {
    const struct {
        double seconds;
        const char* flat;
        const char* shown;
    } cases[] = {
        {0.0, "P", "P"},  {1.99, "P", "P"}, {2.25, "", "P"},  {2.5, "", "F"},  {2.75, "", "F"},
        {3.0, "F", "F"},  {3.99, "F", "F"}, {4.25, "", "F"},  {4.5, "", "S"},  {5.5, "S", "S"},
        {6.25, "", "S"},  {6.5, "", "P"},   {6.75, "", "P"},  {7.0, "P", "P"}, {8.99, "P", "P"},
        // The next cycles repeat the first: the plain tiles stay 4 s between them.
        {9.0, "P", "P"},  {11.25, "", "P"}, {12.5, "F", "F"}, {93.5, "F", "F"}, {-1.0, "P", "P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto sets = TitleScreenLogo::at(c.seconds);
        EXPECT_EQ(flatSets(sets), c.flat);
        EXPECT_EQ(shownSets(sets), c.shown);
    }
}

TEST(TitleScreenLogo, NeverShowsTwoSetsAtOnceAndTurnsOnlyThroughEdgeOn) {
    for (int frame = 0; frame <= 60 * 20; ++frame) {
        const double t = frame / 60.0;
        const auto sets = TitleScreenLogo::at(t);
        int shown = 0;
        for (const TitleLogoTile& tile : sets) {
            if (tile.visible) ++shown;
            EXPECT_GE(tile.rotationX, -90.f) << t;
            EXPECT_LE(tile.rotationX, 90.f) << t;
            // A hidden tile waits edge-on, ready to flip in.
            if (!tile.visible) {
                EXPECT_EQ(tile.rotationX, -90.f) << t;
            }
        }
        EXPECT_EQ(shown, 1) << "at " << t << " s";
    }
}

TEST(TitleScreenLogo, TurnsLinearlyOverHalfASecond) {
    EXPECT_FLOAT_EQ(TitleScreenLogo::at(2.25)[TitleLogoPlain].rotationX, 45.f);      // flipping out
    EXPECT_FLOAT_EQ(TitleScreenLogo::at(2.625)[TitleLogoFirstWord].rotationX, -67.5f);  // flipping in
    EXPECT_FLOAT_EQ(TitleScreenLogo::at(6.75)[TitleLogoPlain].rotationX, -45.f);     // back in
}
