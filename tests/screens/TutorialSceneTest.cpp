/*
 * Runs the tutorial in stepped frames, 60 to a second, and checks its page data, the building of
 * one page a frame, its animations, its swipes and where QUIT leads. open() shows a tutorial with
 * its first page built; tests that need the others call buildEveryPage() or step far enough. For
 * the damaged-picture test a resource source that hides or shortens chosen files takes the place
 * of the installed one for as long as it lives. Page indexes count from 0 in calls, while lit dots
 * and shown frames are reported from 1.
 */
#include "screens/TutorialScene.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/StreamResourceSource.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "tests/screens/ScreensTest.h"

namespace {

using bridge::test::RecordingHost;
using screens_test::ScreensTest;

// Uses no fixture, so it sets the art scale on the director itself and resets the director before
// and after, leaving nothing of it to other tests.
TEST(TutorialPage, EveryAnimatedPageFindsAllItsFramesInItsSheet) {
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setContentScaleFactor(screens_test::kArtScale);
    const std::vector<TutorialPage> pages = TutorialPage::pages();
    // Stops here on a wrong count, since the loop indexes frameCounts by page.
    ASSERT_EQ(pages.size(), 5u);
    // A still page counts as one frame here, although it has no frame names and, once built in the
    // scene, no animation frames.
    const std::vector<int> frameCounts{4, 7, 7, 1, 1};
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (size_t i = 0; i < pages.size(); ++i) {
        const TutorialPage& page = pages[i];
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(page.frameCount, frameCounts[i]);
        EXPECT_FALSE(page.text.empty());
        // Still pages have no sheet, so it is enough that their picture loads.
        if (!page.animated) {
            EXPECT_TRUE(page.frameNames().empty());
            engine::RefPtr<engine::Sprite> still(engine::Sprite::create(page.image));
            EXPECT_NE(still, nullptr) << page.image << " is missing";
            continue;
        }
        // Both numbers count from 1: the first page's first frame is "tutorial1-1.png".
        EXPECT_EQ(page.frameName(1), "tutorial" + std::to_string(i + 1) + "-1.png");
        // Adding a sheet may give no new frames when an earlier test already loaded it, so a sheet
        // that is loaded counts as found too.
        EXPECT_EQ(cache.addSpriteFramesWithFile(page.sheetFrameList()) > 0 ||
                      cache.isSpriteFramesWithFileLoaded(page.sheetFrameList()),
                  true)
            << page.sheetFrameList() << " gives no frames";
        engine::Size first;
        for (const std::string& name : page.frameNames()) {
            engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name << " is not in " << page.sheetFrameList();
            // A default Size stands for no size seen yet, so the first frame sets the size that
            // the rest must match.
            if (first == engine::Size()) first = frame->getOriginalSize();
            EXPECT_EQ(frame->getOriginalSize(), first) << name << ": every frame of a page has one size";
        }
    }
    engine::Director::getInstance().reset();
}

// The game's resources as installed, except some files: missing, or cut short after their
// first bytes as a damaged copy would be. Installed while alive.
class DamagedResources final : public engine::ResourceSource {
public:
    // Installs itself as soon as it is made, so declare it before opening the scene that should
    // feel the damage.
    DamagedResources(std::set<std::string> missing, std::set<std::string> damaged)
        : missing_(std::move(missing)), damaged_(std::move(damaged)) {
        // A shared pointer made from an empty one and a raw address owns nothing. FileUtils can
        // hold it without ever deleting this object, which lives on the test's stack.
        engine::FileUtils::getInstance().setResourceSource(std::shared_ptr<const engine::ResourceSource>(
            std::shared_ptr<const engine::ResourceSource>(), this));
    }
    // The installed pointer does not keep this object alive, so it has to be taken out before the
    // object goes.
    ~DamagedResources() override { engine::FileUtils::getInstance().setResourceSource(nullptr); }
    // A damaged file still counts as present; the damage appears when it is read.
    bool isFile(const std::string& path) const override { return !missing_.count(path) && real_.isFile(path); }
    std::optional<std::vector<uint8_t>> read(const std::string& path) const override {
        if (missing_.count(path)) return std::nullopt;
        auto bytes = real_.read(path);
        // Taking the smaller size keeps resize from lengthening a short file with zeros: 5000
        // bytes become 100, while 40 stay 40.
        if (bytes && damaged_.count(path)) bytes->resize(std::min<size_t>(bytes->size(), 100));
        return bytes;
    }

private:
    // Members are set up before the constructor's body runs, so the real source is ready by the
    // time this object is installed.
    engine::StreamResourceSource real_{engine::FileUtils::getInstance().getResourceRoot() + "/"};
    std::set<std::string> missing_, damaged_;
};

class Tutorial : public ScreensTest {
protected:
    TutorialScene* open(const std::string& nextPage = "") {
        // show() changes scenes without a transition, so the tutorial itself is the running scene
        // by the next line. Use the returned pointer only while that scene runs; another open()
        // puts a new one in its place.
        show(TutorialScene::createSceneWithNextPage(nextPage));
        return TutorialScene::fromScene(running());
    }
    // Runs frames until every page is built (one a frame after the first frame), at most ten.
    static void buildEveryPage(const TutorialScene* tutorial) {
        // Four frames are enough after open(). The limit makes a page that is never built end in a
        // failed check, not in an endless loop.
        for (int i = 0; i < 10 && !tutorial->areAllPagesBuilt(); ++i) step();
    }
    // The widgets on page `index` (its picture and caption), in order.
    static std::vector<engine::Node*> pageContent(const TutorialScene* tutorial, int index) {
        engine::ui::Widget* page = tutorial->getPageView()->getPage(size_t(index));
        // A page exists in the page view before it is built, but is empty. Building gives it one
        // holder, and the picture and caption are that holder's children.
        if (page->getChildren().empty()) return {};
        return page->getChildren().front()->getChildren();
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
    static std::vector<int> litDots(const TutorialScene* tutorial) {
        std::vector<int> lit;
        for (int i = 0; i < tutorial->getPageCount(); ++i)
            if (tutorial->isDotLit(i)) lit.push_back(i + 1);
        return lit;
    }
    // The frame (1-based) page `index`'s sprite shows, 0 when none of its own.
    static int frameShown(const TutorialScene* tutorial, int index) {
        const SpriteAndAnimation& page = tutorial->getAnimations().at(index);
        // Compares the sprite with each of the page's frames and stops at the first match, turning
        // the 0-based position into a 1-based frame.
        for (size_t k = 0; k < page.frames.size(); ++k)
            if (page.sprite->isFrameDisplayed(page.frames[k].get())) return int(k) + 1;
        return 0;
    }
    // The frames page `index` shows now and then every second, `seconds` times in all.
    std::vector<int> framesOverSeconds(const TutorialScene* tutorial, int index, int seconds) {
        // Looks first and steps afterwards, so the first entry is the present frame, and the clock
        // ends a full second past the last entry.
        std::vector<int> shown;
        for (int s = 0; s < seconds; ++s) {
            shown.push_back(frameShown(tutorial, index));
            step(60);
        }
        return shown;
    }
};

TEST_F(Tutorial, HoldsFiveCaptionedPagesThreeOfThemAnimatedFromTheirSheets) {
    TutorialScene* tutorial = open();
    ASSERT_NE(tutorial, nullptr);
    buildEveryPage(tutorial);
    ASSERT_EQ(tutorial->getPageCount(), 5);
    EXPECT_EQ(tutorial->getPageView()->getPageCount(), 5u);
    EXPECT_FLOAT_EQ(tutorial->getPageView()->getCustomScrollThreshold(), 0.3f);
    // Unlike frameCount in the page data, which is 1 for a still page, a built still page holds no
    // frames and no animated sprite.
    const std::vector<size_t> frames{4, 7, 7, 0, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const SpriteAndAnimation& page = tutorial->getAnimations().at(i);
        EXPECT_EQ(page.frames.size(), frames[size_t(i)]);
        EXPECT_EQ(page.sprite != nullptr, i < 3);
        // In points the width is 516 x 320 / 750, or 220.16.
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
    // The exact list of host calls: a white background, then the rate and share buttons hidden,
    // and nothing else.
    EXPECT_EQ(host->calls(), (std::vector<bridge::test::HostCall>{RecordingHost::backgroundColor(255, 255, 255, 255),
                                                                  RecordingHost::hideRateAndShare()}));
}

TEST_F(Tutorial, TheFirstFrameHoldsTheFirstPageAloneAndTheOthersFollowOneAFrame) {
    TutorialScene* tutorial = open();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isPageBuilt(0));
    EXPECT_EQ(pageContent(tutorial, 0).size(), 2u) << "the first page shows its animation and caption";
    // The pages are all in the view from the start, but the later ones stay empty, so opening
    // costs one page's pictures.
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(tutorial->isPageBuilt(i)) << "page " << i + 1;
        EXPECT_TRUE(pageContent(tutorial, i).empty()) << "page " << i + 1 << " decodes nothing yet";
    }
    for (int i = 1; i < 5; ++i) {
        // Each step builds exactly the next page: page 2 on the first step, page 5 on the fourth,
        // and that is when areAllPagesBuilt() turns true.
        step();
        EXPECT_TRUE(tutorial->isPageBuilt(i)) << "page " << i + 1;
        EXPECT_EQ(tutorial->areAllPagesBuilt(), i == 4);
        EXPECT_EQ(pageContent(tutorial, i).size(), 2u) << "page " << i + 1 << " has its picture and caption";
    }
    EXPECT_EQ(tutorial->getAnimations().at(1).frames.size(), 7u);
    EXPECT_EQ(litDots(tutorial), std::vector<int>{1}) << "building pages turns none";
}

TEST_F(Tutorial, APageTurnedToOrDraggedIntoViewBeforeItsTurnIsBuiltAtOnce) {
    TutorialScene* tutorial = open();
    // No frame is stepped between this call and the check, so the turn itself has to build page 4.
    tutorial->getPageView()->setCurrentPageIndex(3);
    EXPECT_TRUE(tutorial->isPageBuilt(3)) << "turned to: built before the frame draws it";
    EXPECT_EQ(litDots(tutorial), std::vector<int>{4});

    // From page 4 a finger drags page 5 into view on the third frame, when building in order
    // would only reach page 3.
    TutorialScene* dragged = open();
    dragged->getPageView()->setCurrentPageIndex(3);
    touch(engine::TouchPhase::TouchBegan, engine::Vec2(250, 240));
    step();
    touch(engine::TouchPhase::TouchMoved, engine::Vec2(200, 240));
    // Moving the finger builds nothing by itself; page 5 is built in the next frame, once the view
    // has followed the finger.
    EXPECT_FALSE(dragged->isPageBuilt(4));
    step();
    EXPECT_TRUE(dragged->isPageBuilt(4)) << "the page coming into view";
    touch(engine::TouchPhase::TouchEnded, engine::Vec2(120, 240));
    step(30);
    EXPECT_EQ(dragged->getPageView()->getCurrentPageIndex(), 4);
    EXPECT_EQ(pageContent(dragged, 4).size(), 2u);
}

TEST_F(Tutorial, APictureMissingOrDamagedOnALaterPageLeavesThatPageItsCaptionAndSaysWhichFile) {
    const struct {
        const char* missing;
        const char* damaged;
        int page;  // 1-based
        const char* logged;
    } cases[] = {
        {"", "res/tutorial-2-sprite.png", 2, "tutorial: page 2 has no animation (res/tutorial-2-sprite)"},
        {"res/tutorial-3-sprite.png", "", 3, "tutorial: page 3 has no animation (res/tutorial-3-sprite)"},
        {"", "res/tutorial-score.png", 4, "res/tutorial-score.png"},
        {"res/tutorial4.png", "", 5, "res/tutorial4.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("page ") + std::to_string(c.page));
        // Made anew inside the loop, so one case's damage is taken out before the next case
        // installs its own.
        const DamagedResources resources({c.missing}, {c.damaged});
        // Starts before the scene opens, so that a file read too early would be caught by the
        // first check of the log.
        engine::LogCapture log;
        TutorialScene* tutorial = open();
        // The place matters. Before open() the previous case's tutorial could still hold these
        // textures, and after buildEveryPage() the pages would already have taken them from the
        // cache.
        engine::TextureCache::getInstance().removeUnusedTextures();  // read again, not as the last case left it
        EXPECT_FALSE(log.contains(c.logged)) << "not read before its page is built";
        buildEveryPage(tutorial);
        EXPECT_TRUE(log.contains(c.logged)) << "the log names the file";
        const int index = c.page - 1;
        EXPECT_TRUE(tutorial->isPageBuilt(index));
        // For pages 4 and 5 this holds even when the picture is fine, as they have no animated
        // sprite; there the count of the content below shows that the picture is missing.
        EXPECT_EQ(tutorial->getAnimations().at(index).sprite, nullptr);
        const std::vector<engine::Node*> content = pageContent(tutorial, index);
        ASSERT_EQ(content.size(), 1u) << "the caption alone";
        EXPECT_NE(dynamic_cast<engine::ui::Text*>(content.front()), nullptr);
        // The damage stays on its own page: the other four keep both picture and caption.
        for (int i = 0; i < 5; ++i) {
            if (i == index) continue;
            EXPECT_EQ(pageContent(tutorial, i).size(), 2u) << "page " << i + 1 << " is whole";
        }
        tutorial->getPageView()->scrollToPage(index);
        step(30);
        EXPECT_EQ(litDots(tutorial), std::vector<int>{c.page}) << "the page is reached as any other";
    }
}

TEST_F(Tutorial, FirstPageRunsItsFourFramesOneASecondOverAndOver) {
    TutorialScene* tutorial = open();
    // Half a second in, each look falls in the middle of a frame's second and not on the change
    // between two frames. Six looks pass the fourth frame and start over: 1, 2, 3, 4, 1, 2.
    step(30);
    EXPECT_EQ(framesOverSeconds(tutorial, 0, 6), (std::vector<int>{1, 2, 3, 4, 1, 2}));
    // Page 2 is built by now, so its sprite exists and simply has no action running.
    EXPECT_EQ(tutorial->getAnimations().at(1).sprite->getNumberOfRunningActions(), 0u) << "only page 1 runs";
}

TEST_F(Tutorial, SwipingFromPageOneToFourStopsPageOneAndLightsTheFourthDotOnly) {
    TutorialScene* tutorial = open();
    // At 1.5 seconds the first page is past its first frame, so a stop that put it back to the
    // start would be told apart from one that holds it.
    step(90);  // page 1 is on its second frame
    for (int i = 0; i < 3; ++i) swipeToNextPage();
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 3);
    EXPECT_EQ(litDots(tutorial), std::vector<int>{4});
    // Covers the three animated pages; page 4, now in view, has no sprite to run.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tutorial->getAnimations().at(i).sprite->getNumberOfRunningActions(), 0u) << "page " << i + 1;
    }
    const int stoppedOn = frameShown(tutorial, 0);
    // Two seconds would move a running animation on by two frames.
    step(120);
    EXPECT_EQ(frameShown(tutorial, 0), stoppedOn) << "a stopped page keeps the frame it was on";
}

TEST_F(Tutorial, ComingBackToPageTwoStartsItsSevenFramesAgainFromTheFirst) {
    TutorialScene* tutorial = open();
    swipeToNextPage();
    // Page 2 must be well past its first frame when it is left, or starting again could not be
    // told from carrying on.
    step(150);  // page 2 runs on to its third frame
    swipeToNextPage();
    swipeToPreviousPage();
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(litDots(tutorial), std::vector<int>{2});
    // The swipe back left half a second after the turn, so the looks again fall mid-frame. The
    // eighth shows the seven frames coming round to the first.
    EXPECT_EQ(framesOverSeconds(tutorial, 1, 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(tutorial->getAnimations().at(2).sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(Tutorial, AShortSwipeTurnsThePageAndAHeldFingerDoesNot) {
    TutorialScene* tutorial = open();
    // Moves the finger 2 points to the left in two steps.
    drag(engine::Vec2(160, 240), engine::Vec2(158, 240), 2);
    step(30);
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1) << "2 points is past the 0.3 point threshold";
    // Begins and ends at the same point, so there is no distance to compare with the threshold and
    // the page stays.
    touch(engine::TouchPhase::TouchBegan, engine::Vec2(160, 240));
    step();
    touch(engine::TouchPhase::TouchEnded, engine::Vec2(160, 240));
    step(30);
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
}

TEST_F(Tutorial, QuitLeadsAtOnceToThePageItWasOpenedFor) {
    // The three known page keys lead to their own scenes; an empty or unknown key falls back to
    // the title.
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
        audio->clear();
        // Both recordings are emptied after opening, so they hold what QUIT did in this case and
        // nothing from the one before.
        built.clear();
        tap(centreOf(tutorial->getQuitButton()));
        EXPECT_EQ(running()->getName(), c.scene) << "no transition: the next scene runs in the same frame";
        EXPECT_EQ(built, std::vector<std::string>{c.scene});
        // Sound is on from SetUp, so the empty list means QUIT asks for no effect, not that
        // effects are muted.
        EXPECT_TRUE(audio->effectsPlayed().empty()) << "QUIT plays no button sound";
    }
}

TEST_F(Tutorial, QuitTappedTwiceInOneFrameBuildsOneScene) {
    TutorialScene* tutorial = open(StoredKeys::CAMPAIGN_PAGE_KEY);
    // The handler is called directly because both calls have to come before the next frame, while
    // the tutorial is still the running scene. The second must build nothing.
    for (int i = 0; i < 2; ++i) tutorial->didTapDoneButtonCallback(nullptr, engine::ui::TouchEventType::TouchEventEnded);
    step();
    EXPECT_EQ(built, std::vector<std::string>{"campaign"});
    EXPECT_EQ(running()->getName(), "campaign");
}

TEST_F(Tutorial, QuitWithNoSceneToGoToStaysOnTheTutorial) {
    // An empty table has no maker for any route, not even the title that QUIT falls back to.
    routes.routes = SceneRoutes();
    TutorialScene* tutorial = open();
    tap(centreOf(tutorial->getQuitButton()));
    // Compares the pointer itself, so a newly made tutorial would not pass for the one that was
    // open.
    EXPECT_EQ(TutorialScene::fromScene(running()), tutorial);
}

}  // namespace
