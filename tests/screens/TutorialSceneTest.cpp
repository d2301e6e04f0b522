/*
 * Checks the tutorial twice: first its list of pages against the art they name, then the running
 * screen as a player swipes through it and quits. The fixture's open() shows the screen through
 * the shared base class, the swipe helpers drag and then wait for the page to settle, and the
 * small readers tell which dots are lit and which frame a page shows. Pages are indexed from 0 in
 * the code, while dots and frames are reported from 1. Reading frames over several seconds also
 * moves the clock, so the order of calls within a test matters.
 */
#include "screens/TutorialScene.h"

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "tests/screens/ScreensTest.h"

namespace {

using bridge::test::RecordingHost;
using screens_test::ScreensTest;

TEST(TutorialPage, EveryAnimatedPageFindsAllItsFramesInItsSheet) {
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setContentScaleFactor(screens_test::kArtScale);
    const std::vector<TutorialPage> pages = TutorialPage::pages();
    ASSERT_EQ(pages.size(), 5u);
    // The two still pages count as one frame here, although they name no frames and the running
    // screen keeps an empty frame list for them.
    const std::vector<int> frameCounts{4, 7, 7, 1, 1};
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (size_t i = 0; i < pages.size(); ++i) {
        const TutorialPage& page = pages[i];
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(page.frameCount, frameCounts[i]);
        EXPECT_FALSE(page.text.empty());
        if (!page.animated) {
            EXPECT_TRUE(page.frameNames().empty());
            // The RefPtr keeps the sprite for the check and lets it go at the end of the block.
            engine::RefPtr<engine::Sprite> still(engine::Sprite::create(page.image));
            EXPECT_NE(still, nullptr) << page.image << " is missing";
            continue;
        }
        EXPECT_EQ(page.frameName(1), "tutorial" + std::to_string(i + 1) + "-1.png");
        // The frame cache is shared by the process, so a sheet that is already loaded is as good
        // as one that adds its frames now.
        EXPECT_EQ(cache.addSpriteFramesWithFile(page.sheetFrameList()) > 0 ||
                      cache.isSpriteFramesWithFileLoaded(page.sheetFrameList()),
                  true)
            << page.sheetFrameList() << " gives no frames";
        engine::Size first;
        for (const std::string& name : page.frameNames()) {
            engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name << " is not in " << page.sheetFrameList();
            // The first frame sets the size that the rest are held to; until then the size is
            // still the empty default.
            if (first == engine::Size()) first = frame->getOriginalSize();
            EXPECT_EQ(frame->getOriginalSize(), first) << name << ": every frame of a page has one size";
        }
    }
    engine::Director::getInstance().reset();
}

class Tutorial : public ScreensTest {
protected:
    // Comes back null when the running scene is no tutorial, so a test that depends on it should
    // assert first.
    TutorialScene* open(const std::string& nextPage = "") {
        show(TutorialScene::createSceneWithNextPage(nextPage));
        return TutorialScene::fromScene(running());
    }
    // Swipes one page on: the finger goes from the right to the left of the screen. The page
    // turns when the finger lifts; this returns half a second later.
    void swipeToNextPage() {
        drag(engine::Vec2(250, 240), engine::Vec2(120, 240));
        step(30);  // the page turn (0.3 s) ends
    }
    void swipeToPreviousPage() {
        drag(engine::Vec2(70, 240), engine::Vec2(200, 240));
        step(30);
    }
    // Returns the numbers of all lit dots, so comparing with a single number also proves that the
    // other dots are dark.
    static std::vector<int> litDots(const TutorialScene* tutorial) {
        std::vector<int> lit;
        for (int i = 0; i < tutorial->getPageCount(); ++i)
            if (tutorial->isDotLit(i)) lit.push_back(i + 1);
        return lit;
    }
    // The frame (1-based) page `index`'s sprite shows, 0 when none of its own.
    static int frameShown(const TutorialScene* tutorial, int index) {
        const SpriteAndAnimation& page = tutorial->getAnimations().at(index);
        for (size_t k = 0; k < page.frames.size(); ++k)
            if (page.sprite->isFrameDisplayed(page.frames[k].get())) return int(k) + 1;
        return 0;
    }
    // The frames page `index` shows now and then every second, `seconds` times in all.
    std::vector<int> framesOverSeconds(const TutorialScene* tutorial, int index, int seconds) {
        std::vector<int> shown;
        for (int s = 0; s < seconds; ++s) {
            // Reads first and steps afterwards: six seconds give readings at 0 to 5 seconds from
            // now, and the clock ends a full second after the last one.
            shown.push_back(frameShown(tutorial, index));
            step(60);
        }
        return shown;
    }
};

TEST_F(Tutorial, HoldsFiveCaptionedPagesThreeOfThemAnimatedFromTheirSheets) {
    TutorialScene* tutorial = open();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->getPageCount(), 5);
    EXPECT_EQ(tutorial->getPageView()->getPageCount(), 5u);
    EXPECT_FLOAT_EQ(tutorial->getPageView()->getCustomScrollThreshold(), 0.3f);
    const std::vector<size_t> frames{4, 7, 7, 0, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const SpriteAndAnimation& page = tutorial->getAnimations().at(i);
        EXPECT_EQ(page.frames.size(), frames[size_t(i)]);
        // Only the first three pages have a sprite to animate, so the later tests must not ask the
        // others for one.
        EXPECT_EQ(page.sprite != nullptr, i < 3);
        if (page.sprite) {
            // The art's 516 x 422 pixels at the game's scale.
            EXPECT_NEAR(page.sprite->getContentSize().width, 516 / screens_test::kArtScale, 0.01);
            EXPECT_EQ(page.sprite->getAnchorPoint(), engine::Vec2());
        }
        EXPECT_NE(tutorial->getDot(i), nullptr);
    }
    EXPECT_EQ(litDots(tutorial), std::vector<int>{1});
    EXPECT_EQ(tutorial->getQuitButton()->getTitleText(), "QUIT TUTORIAL");
    EXPECT_GT(tutorial->getPageIndicator()->getPosition().y, tutorial->getQuitButton()->getPosition().y)
        << "the dots sit above QUIT";
    EXPECT_EQ(host->calls(), (std::vector<bridge::test::HostCall>{RecordingHost::backgroundColor(255, 255, 255, 255),
                                                                  RecordingHost::hideRateAndShare()}));
}

TEST_F(Tutorial, FirstPageRunsItsFourFramesOneASecondOverAndOver) {
    TutorialScene* tutorial = open();
    // Half a second in, the readings fall in the middle of a frame's second and not on the change
    // between two. Four frames last until second 4, so the fifth reading, near 4.5, is frame 1
    // again.
    step(30);
    EXPECT_EQ(framesOverSeconds(tutorial, 0, 6), (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(tutorial->getAnimations().at(1).sprite->getNumberOfRunningActions(), 0u) << "only page 1 runs";
}

TEST_F(Tutorial, SwipingFromPageOneToFourStopsPageOneAndLightsTheFourthDotOnly) {
    TutorialScene* tutorial = open();
    step(90);  // page 1 is on its second frame
    for (int i = 0; i < 3; ++i) swipeToNextPage();
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 3);
    EXPECT_EQ(litDots(tutorial), std::vector<int>{4});
    // Covers the pages that were swiped past as well: each started on arrival and must have
    // stopped on leaving.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tutorial->getAnimations().at(i).sprite->getNumberOfRunningActions(), 0u) << "page " << i + 1;
    }
    const int stoppedOn = frameShown(tutorial, 0);
    // Two seconds would carry a running page two frames on, from 2 to 4 for example, and with four
    // frames that can't land on the same one again.
    step(120);
    EXPECT_EQ(frameShown(tutorial, 0), stoppedOn) << "a stopped page keeps the frame it was on";
}

TEST_F(Tutorial, ComingBackToPageTwoStartsItsSevenFramesAgainFromTheFirst) {
    TutorialScene* tutorial = open();
    swipeToNextPage();
    step(150);  // page 2 runs on to its third frame
    swipeToNextPage();
    swipeToPreviousPage();
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(litDots(tutorial), std::vector<int>{2});
    // The first reading comes half a second after the finger lifts. An animation that merely
    // carried on would show its third frame or a later one, and the eighth reading proves that the
    // seven frames wrap round.
    EXPECT_EQ(framesOverSeconds(tutorial, 1, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(tutorial->getAnimations().at(2).sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Tutorial, AShortSwipeTurnsThePageAndAHeldFingerDoesNot) {
    TutorialScene* tutorial = open();
    drag(engine::Vec2(160, 240), engine::Vec2(158, 240), 2);
    step(30);
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1) << "2 points is past the 0.3 point threshold";
    // Down and up at the same point is no travel at all, so the threshold isn't reached and the
    // page from the first swipe stays.
    touch(engine::TouchPhase::TouchBegan, engine::Vec2(160, 240));
    step();
    touch(engine::TouchPhase::TouchEnded, engine::Vec2(160, 240));
    step(30);
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
}

TEST_F(Tutorial, QuitLeadsAtOnceToThePageItWasOpenedFor) {
    const struct {
        const char* nextPage;
        const char* scene;
    } cases[] = {
        {"", "title"},
        {StoredKeys::TITLE_PAGE_KEY, "title"},
        {StoredKeys::CAMPAIGN_PAGE_KEY, "campaign"},
        {StoredKeys::ENDLESS_PAGE_KEY, "endless"},
        {"SOMETHING_ELSE", "title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("next page \"") + c.nextPage + "\"");
        TutorialScene* tutorial = open(c.nextPage);
        ASSERT_NE(tutorial, nullptr);
        EXPECT_EQ(tutorial->getNextPage(), c.nextPage);
        // Both records are emptied after the screen is open, so that they hold only what QUIT
        // causes and nothing from opening it or from the case before.
        audio->clear();
        built.clear();
        tap(centreOf(tutorial->getQuitButton()));
        EXPECT_EQ(running()->getName(), c.scene) << "no transition: the next scene runs in the same frame";
        EXPECT_EQ(built, std::vector<std::string>{c.scene});
        EXPECT_TRUE(audio->effectsPlayed().empty()) << "QUIT plays no button sound";
    }
}

TEST_F(Tutorial, QuitTappedTwiceInOneFrameBuildsOneScene) {
    TutorialScene* tutorial = open(StoredKeys::CAMPAIGN_PAGE_KEY);
    // Calls the handler directly because tap() steps frames, and the first tap would already have
    // changed the scene before the second arrived.
    for (int i = 0; i < 2; ++i) tutorial->didTapDoneButtonCallback(nullptr, engine::ui::TouchEventType::TouchEventEnded);
    step();
    EXPECT_EQ(built, std::vector<std::string>{"campaign"});
    EXPECT_EQ(running()->getName(), "campaign");
}

TEST_F(Tutorial, QuitWithNoSceneToGoToStaysOnTheTutorial) {
    // Empties the route table before the screen opens, so no destination has a builder.
    routes.routes = SceneRoutes();
    TutorialScene* tutorial = open();
    tap(centreOf(tutorial->getQuitButton()));
    // Comparing the pointers proves that the same tutorial is still running and not a new one
    // opened in its place.
    EXPECT_EQ(TutorialScene::fromScene(running()), tutorial);
}

}  // namespace
