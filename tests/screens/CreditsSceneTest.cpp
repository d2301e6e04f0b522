/*
 * Checks the credits page from the outside: what it lists, and how it answers a tap, a drag and a
 * touch on a link. A test shows the page as the running scene, built from the standard content or
 * from a small one of its own, and then injects touches. Results are read from the scene now
 * running, from the names in `built` and from the calls kept by `host`. Opening the page makes
 * host calls too, so a test that wants just those of a tap clears `host` first.
 */
#include "screens/CreditsScene.h"

#include <set>
#include <string>
#include <vector>

#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "tests/screens/ScreensTest.h"
#include "ui/MyRichText.h"

namespace {

using bridge::test::RecordingHost;
using screens_test::ScreensTest;

class Credits : public ScreensTest {
protected:
    // The page is looked up again from the running scene, so the pointer is good just as long as
    // that scene lives. Opening a second page replaces the first.
    CreditsScene* open(const CreditsContent& content = CreditsContent::standard()) {
        show(CreditsScene::createSceneWithContent(content));
        return CreditsScene::fromScene(running());
    }
    // A point on the page with no text: to the right of the title "CREDITS".
    static engine::Vec2 emptySpace(const CreditsScene* credits) {
        const MyRichText* text = credits->getRichText();
        const auto& first = text->getLines().at(0);
        // Computed in the text's own space, where y grows upward: 40 points past the end of the
        // first line and half its height below its top. A top of 400 and a height of 20 give y =
        // 390.
        return text->convertToWorldSpace(engine::Vec2(first.width + 40, first.top - first.height / 2));
    }
    static engine::Vec2 centreOfNode(const engine::Node* node) { return centreOf(node); }
    // True while the credits run and no scene change is on its way.
    bool stillOnCredits(const CreditsScene* credits) const {
        return CreditsScene::fromScene(running()) == credits && built.empty();
    }
};

TEST_F(Credits, ListEveryOpenProjectWithItsLicenceAndAddressAndLinkEachAddress) {
    const CreditsContent content = CreditsContent::standard();
    std::set<std::string> named;
    for (const CreditSection& section : content.sections)
        for (const CreditEntry& entry : section.entries) {
            // A set, so the counts below can be 0 or 1: they tell whether a project is named, not
            // how often.
            named.insert(entry.name);
            // An entry without an address is a plain name and needs no licence note.
            if (entry.url.empty()) continue;
            EXPECT_EQ(entry.url.rfind("https://", 0), 0u) << entry.name;
            EXPECT_FALSE(entry.note.empty()) << entry.name << " has no licence";
        }
    for (const char* project : {"SDL2", "SDL_image", "SDL_ttf", "SDL_mixer", "SQLite", "TinyXML-2", "GoogleTest",
                                "Google Benchmark", "Open Sans", "Lato", "DejaVu Sans", "SoX"}) {
        EXPECT_EQ(named.count(project), 1u) << project;
    }

    CreditsScene* credits = open(content);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->getColor(), engine::Color3B(44, 62, 80));
    std::set<std::string> urls;
    for (const auto& [tag, link] : credits->getLinks()) {
        engine::ui::Button* button = credits->getLinkButton(tag);
        ASSERT_NE(button, nullptr) << link.name;
        EXPECT_EQ(button->getTitleText(), link.name);
        EXPECT_EQ(button->getTitleColor(), engine::Color3B(255, 218, 127));
        urls.insert(link.url);
    }
    // The links are ordered by tag, so the first one holds the lowest.
    EXPECT_EQ(credits->getLinks().begin()->first, 1) << "tags count from 1";
    EXPECT_EQ(credits->getLinks().size(), 17u);
    // With the anchor at the button's top right corner, the position (300, 460) leaves 20 points
    // to both edges of the 320 x 480 page.
    EXPECT_EQ(credits->getCloseButton()->getAnchorPoint(), engine::Vec2(1, 1));
    EXPECT_EQ(credits->getCloseButton()->getPosition(), engine::Vec2(300, 460));
    // The whole list is compared, in order, so one more call while the page opens would fail here.
    // The last three colour numbers are the page colour checked above.
    EXPECT_EQ(host->calls(), (std::vector<bridge::test::HostCall>{RecordingHost::backgroundColor(255, 44, 62, 80),
                                                                  RecordingHost::hideRateAndShare()}));
}

TEST_F(Credits, AShortTapOnEmptySpaceCrossFadesToTheTitle) {
    CreditsScene* credits = open();
    tap(emptySpace(credits));
    // Looked at straight after the tap, while the fade is still the running scene. `runningName`
    // sees through it to the scene coming in.
    auto* fade = dynamic_cast<engine::TransitionCrossFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
    EXPECT_EQ(runningName(), "title");
    EXPECT_EQ(built, std::vector<std::string>{"title"});
}

TEST_F(Credits, TheCloseButtonCrossFadesToTheTitle) {
    CreditsScene* credits = open();
    tap(centreOf(credits->getCloseButton()));
    EXPECT_NE(dynamic_cast<engine::TransitionCrossFade*>(running()), nullptr);
    EXPECT_EQ(runningName(), "title");
}

TEST_F(Credits, ADragOfAnyLengthOnlyScrolls) {
    // The lengths start at a single point, to show that the slightest move already keeps a touch
    // from counting as a tap.
    for (float length : {1.f, 4.f, 60.f, 300.f}) {
        SCOPED_TRACE("a drag of " + std::to_string(length) + " points");
        CreditsScene* credits = open();
        // Starts 200 points below the title line, which leaves room for the upward drag: the one
        // of 300 ends 100 points above that line.
        const engine::Vec2 from = emptySpace(credits) - engine::Vec2(0, 200);
        drag(from, from + engine::Vec2(0, length), 3);
        // Gives a scene change started by mistake the time to show.
        step(60);
        EXPECT_TRUE(stillOnCredits(credits));
        EXPECT_FALSE(credits->getScrollView()->isMoved()) << "the next touch starts at rest";
        // The short drags need not scroll visibly. For the long ones, the container's y is at its
        // minimum at the top of the page and grows as the page scrolls on.
        if (length >= 60) {
            EXPECT_GT(credits->getScrollView()->getInnerContainerPosition().y,
                      credits->getScrollView()->getMinContainerPosition().y)
                << "the page has scrolled on from its top";
        }
    }
}

TEST_F(Credits, ATapOnALinkHandsItsAddressToTheHostAndStays) {
    CreditsScene* credits = open();
    const auto& [tag, link] = *credits->getLinks().begin();
    // The three points are equal, so the touch has not moved.
    auto touchAt = [](engine::Vec2 p) { return engine::Touch(1, p, p, p); };
    const engine::Vec2 onLink = centreOf(credits->getLinkButton(tag));
    EXPECT_FALSE(credits->scrollViewShouldHandleTouch(credits->getScrollView(), touchAt(onLink)))
        << "a touch that starts on a link is the link's";
    EXPECT_TRUE(credits->scrollViewShouldHandleTouch(credits->getScrollView(), touchAt(emptySpace(credits))));
    // Drops the calls made on opening, so the list below holds the tap's call and no other.
    host->clear();
    tap(centreOf(credits->getLinkButton(tag)));
    EXPECT_EQ(host->calls(), std::vector<bridge::test::HostCall>{RecordingHost::openedURL(link.url)});
    step(30);
    EXPECT_TRUE(stillOnCredits(credits));
}

TEST_F(Credits, ANameWithoutAnAddressIsBoldTextNotAButton) {
    CreditsContent content;
    content.title = "CREDITS";
    // Of the names here, "Linked" and the closing "Home" have addresses. They take tags 1 and 2,
    // while "Someone" and "Plain" take none and leave no gap in the count.
    content.sections = {{"CREATED BY", {{"Someone", "", ""}}, true},
                        {"THANKS TO", {{"Linked", "https://example.org/", "a note"}, {"Plain", "", ""}}}};
    content.closingLine = "Bye";
    content.closingLink = {"Home", "https://example.org/home", ""};
    CreditsScene* credits = open(content);
    ASSERT_EQ(credits->getLinks().size(), 2u);
    EXPECT_EQ(credits->getLinks().at(1).name, "Linked");
    EXPECT_EQ(credits->getLinks().at(2).url, "https://example.org/home");
    for (engine::Node* node : credits->getRichText()->getRichTextNodes()) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
            EXPECT_TRUE(button->getTitleText() == "Linked" || button->getTitleText() == "Home") << button->getTitleText();
        }
    }
    engine::Label* plain = nullptr;
    for (engine::Node* node : credits->getRichText()->getRichTextNodes()) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label && label->getString() == "Plain") plain = label;
    }
    ASSERT_NE(plain, nullptr) << "the name is a run of text";
    EXPECT_EQ(plain->getFontFile(), "fonts/OpenSans-Bold.ttf");
    EXPECT_EQ(plain->getColor(), engine::Color3B(255, 255, 255));
    host->clear();
    // The label takes no touch of its own, so the tap falls through to the page, which leaves for
    // the title.
    tap(centreOf(plain));
    EXPECT_TRUE(host->calls().empty()) << "no link opens";
    EXPECT_EQ(runningName(), "title") << "a tap on it is a tap on the page";
}

TEST_F(Credits, OnAScreenTallerThanTheTextTheContentIsTheScreenWithTheTextInItsMiddle) {
    CreditsContent content;
    content.title = "CREDITS";
    content.closingLine = "Short.";
    content.closingLink = {"Home", "https://example.org/", ""};
    CreditsScene* credits = open(content);
    MyScrollView* view = credits->getScrollView();
    // Text shorter than the screen does not shrink the container: it keeps the view's size, so
    // there is nothing to scroll.
    EXPECT_EQ(view->getInnerContainerSize(), view->getContentSize());
    EXPECT_EQ(view->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(centreOf(credits->getRichText()), engine::Vec2(160, 240));
    // 280 of the 320 points, which leaves 20 on either side.
    EXPECT_FLOAT_EQ(credits->getRichText()->getContentSize().width, 280.f);
}

TEST_F(Credits, WithNoTitleScreenToGoToATapStays) {
    routes.routes = SceneRoutes();
    CreditsScene* credits = open();
    tap(emptySpace(credits));
    step(30);
    EXPECT_EQ(CreditsScene::fromScene(running()), credits);
}

}  // namespace
