/*
 * Builds one scene with three pages of widgets, and a row of dots and a DONE button in front of
 * them. createScene() sizes each page from the visible area and puts the list's data source into
 * the scene, while the table merely borrows it. From then on the listeners do the work: they hold
 * plain pointers to widgets of the same scene, and Rows remembers the row touched last. Leaving is
 * up to the caller, whose callback DONE runs.
 */
#include "desktop/demo/WidgetDemo.h"

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace demo {

using namespace engine;
using namespace engine::ui;

namespace {

const char* const kRegular = "fonts/OpenSans-Regular.ttf";
const char* const kBold = "fonts/OpenSans-Bold.ttf";

Button* makeButton(const std::string& image, const std::string& title, float width) {
    Button* button = Button::create(image);
    // Nine-slice stretching keeps the picture's corners in shape at the different widths asked
    // for, from 100 points to nearly the whole page.
    button->setScale9Enabled(true);
    button->setContentSize(Size(width, 40));
    button->setTitleFontName(kBold);
    button->setTitleFontSize(13);
    button->setTitleText(title);
    button->setTitleScaleToFit(true, 8);
    return button;
}

Text* makeTitle(const std::string& text, Size page) {
    Text* title = Text::create(text, kBold, 18);
    title->setPosition(page.width * 0.5f, page.height - 40);
    return title;
}

// Page 1: a loading bar that the buttons move, and a button the other one turns off.
Layout* buttonsPage(Size page) {
    Layout* layout = Layout::create();
    layout->addChild(makeTitle("BUTTONS AND BARS", page));
    // The starting 40 is repeated in the text below; after that setPercent() keeps the two in
    // step.
    LoadingBar* bar = LoadingBar::create("res/fill-button-yellow.png", 40);
    // Without its picture the bar is null. The later uses test for that, so the page still opens
    // and LESS and MORE then change nothing.
    if (bar) {
        bar->setScale9Enabled(true);
        bar->setContentSize(Size(page.width - 60, 24));
        bar->setPosition(page.width * 0.5f, page.height - 90);
        layout->addChild(bar);
    }
    Text* percent = Text::create("40 %", kRegular, 14);
    percent->setPosition(page.width * 0.5f, page.height - 120);
    layout->addChild(percent);
    // Copies two plain pointers, which stay good because the bar and the text are children of the
    // same layout as the buttons whose listeners call this.
    auto setPercent = [bar, percent](float value) {
        if (bar) bar->setPercent(value);
        percent->setString(std::to_string(int(value)) + " %");
    };
    Button* less = makeButton("res/fill-button-dark-green.png", "LESS", 120);
    Button* more = makeButton("res/fill-button-green.png", "MORE", 120);
    less->setPosition(page.width * 0.5f - 70, page.height - 170);
    more->setPosition(page.width * 0.5f + 70, page.height - 170);
    less->addTouchEventListener([bar, setPercent](Widget*, TouchEventType type) {
        // Steps of 10 held at the ends: from 40, four presses reach 0 and a fifth stays there,
        // while six presses of MORE reach 100.
        if (type == TouchEventType::TouchEventEnded && bar) setPercent(std::max(0.f, bar->getPercent() - 10));
    });
    more->addTouchEventListener([bar, setPercent](Widget*, TouchEventType type) {
        if (type == TouchEventType::TouchEventEnded && bar) setPercent(std::min(100.f, bar->getPercent() + 10));
    });
    more->setPressedActionEnabled(true);
    less->setPressedActionEnabled(true);
    layout->addChild(less);
    layout->addChild(more);
    Button* toggled = makeButton("res/fill-button-blue.png", "I CAN BE TURNED OFF", page.width - 60);
    toggled->setPosition(page.width * 0.5f, page.height - 230);
    Button* toggle = makeButton("res/fill-button-red.png", "TURN IT OFF", page.width - 60);
    toggle->setPosition(page.width * 0.5f, page.height - 280);
    toggle->addTouchEventListener([toggled, toggle](Widget*, TouchEventType type) {
        if (type != TouchEventType::TouchEventEnded) return;
        // The flip comes first, because the next two lines read the new state: after the first
        // press the upper button is off and this one says "TURN IT ON".
        toggled->setEnabled(!toggled->isEnabled());
        toggled->setBright(toggled->isEnabled());
        toggle->setTitleText(toggled->isEnabled() ? "TURN IT OFF" : "TURN IT ON");
    });
    layout->addChild(toggled);
    layout->addChild(toggle);
    return layout;
}

// Page 2: a hundred rows, of which only those in sight exist. The source is a node of the scene,
// so it lives exactly as long as the table that borrows it.
class Rows : public Node, public TableViewDataSource, public TableViewDelegate {
public:
    static Rows* create() {
        auto* rows = new Rows();
        rows->autorelease();
        return rows;
    }
    // Rows 3, 10, 17 and so on up to 94 are 74 points high and the others 54. tableCellAtIndex()
    // repeats the same test to choose picture and wording, so the two conditions have to change
    // together.
    Size tableCellSizeForIndex(TableView* table, size_t index) override {
        return Size(table->getContentSize().width, index % 7 == 3 ? 74.f : 54.f);
    }
    size_t numberOfCellsInTableView(TableView*) override { return 100; }
    // Reuses a cell the table has finished with, or builds one when there is none. A reused cell
    // still carries another row's picture, text and size, so whatever depends on the index is set
    // below on each call, not in the building branch.
    TableViewCell* tableCellAtIndex(TableView* table, size_t index) override {
        TableViewCell* cell = table->dequeueCell();
        Size size = tableCellSizeForIndex(table, index);
        if (!cell) {
            cell = TableViewCell::create();
            if (ImageView* background = ImageView::create("res/item-row-blue.png")) {
                background->setScale9Enabled(true);
                background->setAnchorPoint(Vec2());
                // The tags 1000 and 1001 are how the code below finds the two children again in a
                // reused cell. If the picture failed to load there is no child 1000, the cast
                // yields null and the row shows its text alone.
                cell->addChild(background, 0, 1000);
            }
            Text* name = Text::create("", kRegular, 14);
            name->setAnchorPoint(Vec2(0, 0.5f));
            cell->addChild(name, 1, 1001);
        }
        bool rare = index % 7 == 3;
        if (auto* background = dynamic_cast<ImageView*>(cell->getChildByTag(1000))) {
            background->loadTexture(rare ? "res/item-row-yellow.png" : "res/item-row-blue.png");
            // Together with the position at x = 10 this leaves 10 points free on each side and 8
            // between rows: a 54-point row gets a 46-point background, and its text is centred at
            // 23.
            background->setContentSize(Size(size.width - 20, size.height - 8));
            background->setPosition(10, 0);
        }
        if (auto* name = dynamic_cast<Text*>(cell->getChildByTag(1001))) {
            // People count from one, so index 3 reads "Rare item 4". Before the first touch
            // touched_ is kNoIndex, which matches none of the rows.
            name->setString((rare ? "Rare item " : "Item ") + std::to_string(index + 1) +
                            (touched_ == index ? "  (touched)" : ""));
            name->setPosition(24, (size.height - 8) * 0.5f);
        }
        return cell;
    }
    // touched_ is changed before the updates because redrawing a row reads it again in
    // tableCellAtIndex(). The old row is redrawn as well to lose its mark, except at the first
    // touch, when there is none.
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        size_t previous = touched_;
        touched_ = cell->getIdx();
        table->updateCellAtIndex(touched_);
        if (previous != TableViewCell::kNoIndex) table->updateCellAtIndex(previous);
    }

private:
    size_t touched_ = TableViewCell::kNoIndex;
};

Layout* listPage(Size page, Rows* rows) {
    Layout* layout = Layout::create();
    layout->addChild(makeTitle("A LONG LIST", page));
    // The 140 points left over are split by the position below: on a page 480 high the table
    // covers 70 to 410, and the title sits above it at 440.
    TableView* table = TableView::create(rows, Size(page.width, page.height - 140));
    table->setDelegate(rows);
    table->setPosition(0, 70);
    table->setBackGroundColorType(Layout::BackGroundColorType::BackGroundColorSolid);
    table->setBackGroundColor(Color3B{30, 42, 54});
    layout->addChild(table);
    table->reloadData();
    return layout;
}

// Page 3: styled text that wraps, inside a bouncing vertical scroll view.
Layout* textPage(Size page) {
    Layout* layout = Layout::create();
    layout->addChild(makeTitle("RICH TEXT", page));
    ScrollView* scroll = ScrollView::create();
    scroll->setContentSize(Size(page.width - 40, page.height - 140));
    scroll->setPosition(20, 70);
    scroll->setBounceEnabled(true);
    RichText* text = RichText::create();
    text->ignoreContentAdaptWithSize(false);
    // The width is fixed so that the text wraps; the height is not known until formatText() has
    // run and is filled in afterwards.
    text->setContentSize(Size(page.width - 40, 0));
    text->setVerticalSpace(4);
    const Color3B white{255, 255, 255}, blue{135, 179, 233}, gold{253, 204, 86};
    for (int i = 0; i < 6; ++i) {
        text->pushBackElement(RichElementText::create(0, gold, 255, "Rule " + std::to_string(i + 1) + ". ", kBold, 16));
        text->pushBackElement(RichElementText::create(0, white, 255,
            "Tap numbers and operators to make nine before the time is up. ", kRegular, 14));
        text->pushBackElement(RichElementText::create(0, blue, 200, "There is no operator precedence: ",
                                                      "fonts/OpenSans-Italic.ttf", 14));
        text->pushBackElement(RichElementText::create(0, white, 255, "1 + 2 x 4 is 12, not 9.", kRegular, 14));
        // Even values of i are rules 1, 3 and 5, so every other rule ends with the picture.
        if (i % 2 == 0) text->pushBackElement(RichElementImage::create(0, white, 255, "res/page-indicator-current.png"));
        text->pushBackElement(RichElementNewLine::create(0));
    }
    // Must come before getFormattedSize(), since the line breaks made here decide the height that
    // sizes both the text and the scroll area.
    text->formatText();
    Size fitted = text->getFormattedSize();
    text->setContentSize(Size(page.width - 40, fitted.height));
    text->setAnchorPoint(Vec2());
    // Twenty points more than the text, which is placed 10 up, leave 10 free at either end: a text
    // 600 high scrolls in an area of 620.
    scroll->setInnerContainerSize(Size(page.width - 40, fitted.height + 20));
    text->setPosition(0, 10);
    scroll->addChild(text);
    layout->addChild(scroll);
    return layout;
}

}  // namespace

Scene* WidgetDemo::createScene(std::function<void()> onDone) {
    Director& director = Director::getInstance();
    Size visible = director.getVisibleSize();
    Vec2 origin = director.getVisibleOrigin();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(44, 62, 80, 255)));

    PageView* pages = PageView::create();
    pages->setContentSize(visible);
    pages->setPosition(origin);
    Rows* rows = Rows::create();
    // Added to the scene before the table gets its pointer. Nothing else here would hold the
    // autoreleased source.
    scene->addChild(rows);
    pages->addPage(buttonsPage(visible));
    pages->addPage(listPage(visible, rows));
    pages->addPage(textPage(visible));
    scene->addChild(pages, 1);

    Layout* dots = Layout::create();
    dots->setLayoutType(Layout::Type::LayoutHorizontal);
    std::vector<ImageView*> dotViews;
    float dotsWidth = 0, dotsHeight = 0;
    for (size_t i = 0; i < pages->getPageCount(); ++i) {
        ImageView* dot = ImageView::create(i == 0 ? "res/page-indicator-current.png" : "res/page-indicator.png");
        // An empty view stands in for a missing picture, so the dots keep the same indexes as the
        // pages.
        if (!dot) dot = ImageView::create();
        auto* p = LinearLayoutParameter::create();
        p->setGravity(LinearLayoutParameter::Gravity::GravityCenterVertical);
        // The gap follows each dot but the last, and the width sum below uses the same rule: three
        // dots 10 wide make 10 + 5 + 10 + 5 + 10 = 40. If the two differed, the row would sit off
        // centre.
        p->setMargin(Margin(0, 0, i + 1 < pages->getPageCount() ? 5.f : 0.f, 0));
        dot->setLayoutParameter(p);
        dots->addChild(dot);
        dotViews.push_back(dot);
        dotsWidth += dot->getContentSize().width + (i + 1 < pages->getPageCount() ? 5.f : 0.f);
        dotsHeight = std::max(dotsHeight, dot->getContentSize().height);
    }
    dots->setContentSize(Size(dotsWidth, dotsHeight));
    dots->setAnchorPoint(Vec2(0.5f, 0.5f));
    dots->setPosition(origin.x + visible.width * 0.5f, origin.y + 50);
    scene->addChild(dots, 2);
    // The vector is captured by copy, because the local one ends with createScene(). The pointers
    // in it stay good while the dots belong to the scene. Each page event sets all the dots again,
    // so it does not matter which page was shown before.
    pages->addEventListener([dotViews](PageView* sender, PageView::EventType) {
        for (size_t i = 0; i < dotViews.size(); ++i)
            dotViews[i]->loadTexture(int(i) == sender->getCurrentPageIndex() ? "res/page-indicator-current.png"
                                                                             : "res/page-indicator.png");
    });

    Button* done = makeButton("res/fill-button-dark-green.png", "DONE", 100);
    done->setPosition(origin.x + visible.width - 60, origin.y + 25);
    // The callback is copied into the listener, since it has to outlast this call. An empty one is
    // allowed: DONE then does nothing.
    done->addTouchEventListener([onDone](Widget*, TouchEventType type) {
        if (type == TouchEventType::TouchEventEnded && onDone) onDone();
    });
    scene->addChild(done, 3);
    return scene;
}

}  // namespace demo
