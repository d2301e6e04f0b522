// Costs of the widget work that runs while screens are built or scrolled.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TableView.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Laying out a vertical box of n widgets with margins (a dialog has about ten).
void BM_VerticalLayout(benchmark::State& state) {
    Director::getInstance().reset();
    Layout* box = Layout::create();
    // The box has no parent to keep it alive, so the benchmark holds its own reference until the
    // release after the loop.
    box->retain();
    box->setLayoutType(Layout::Type::LayoutVertical);
    box->setContentSize(Size(300, 2000));
    // At 20 points a widget, 100 of them fill the 2000-point box before margins are counted.
    // Building them stays outside the timed loop, so layout alone is measured.
    for (int i = 0; i < state.range(0); ++i) {
        Widget* w = Widget::create();
        w->setContentSize(Size(100, 20));
        auto* p = LinearLayoutParameter::create();
        p->setMargin(Margin(100, 4, 100, 4));
        w->setLayoutParameter(p);
        box->addChild(w);
    }
    for (auto _ : state) box->forceDoLayout();
    box->release();
    Director::getInstance().reset();
}
BENCHMARK(BM_VerticalLayout)->Arg(10)->Arg(100);

// The rows are empty and equal, so the figure shows the table's own work rather than the cost of
// filling cells. A 400-point window over 54-point rows has eight or nine of the 1000 in view.
struct Rows : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return Size(320, 54); }
    size_t numberOfCellsInTableView(TableView*) override { return 1000; }
    TableViewCell* tableCellAtIndex(TableView* table, size_t) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

// One frame of a flick through a long list: the container moves 12 points, cells come and go.
void BM_TableViewScrollFrame(benchmark::State& state) {
    Director::getInstance().reset();
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Rows rows;
    TableView* table = TableView::create(&rows, Size(320, 400));
    scene->addChild(table);
    table->reloadData();
    float y = table->getMinContainerPosition().y;
    for (auto _ : state) {
        // A 54-point row takes 4.5 frames to pass at this speed, so the mean mixes frames that
        // only move with frames that also swap a cell.
        y += 12.f;
        // Jumping back to the start keeps the position in range however many iterations the
        // library chooses to run.
        if (y > 0.f) y = table->getMinContainerPosition().y;
        table->setInnerContainerPosition(Vec2(0, y));
        // Stands in for the end of a frame: objects autoreleased by the scroll go here, inside the
        // timing, instead of piling up over the run.
        AutoreleasePool::current().drain();
    }
    // Has to come before `rows` goes out of scope, because the table holds a pointer to it.
    Director::getInstance().reset();
}
BENCHMARK(BM_TableViewScrollFrame);

// Width depends on the byte count alone: the 25-byte run below measures 175 points and the 58-byte
// one 406, which is more than the 280-point page and so has to wrap.
struct FixedMeasurer : TextMeasurer {
    float width(const std::string& text, const std::string&, float) override { return 7.f * float(text.size()); }
    float lineHeight(const std::string&, float size) override { return size * 1.4f; }
};

// Formatting a credits-sized page (about 40 runs, wrapped) with line breaking only (no fonts)
// and with the real Label measurer and labels.
void richTextFormat(benchmark::State& state, TextMeasurer* measurer) {
    Director::getInstance().reset();
    RichText* text = RichText::create();
    text->retain();
    if (measurer) text->setTextMeasurer(measurer);
    // Without this the text would size itself to its content, and the 280-point width set next
    // would not make it wrap.
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(Size(280, 0));
    for (int i = 0; i < 20; ++i) {
        text->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255, "GAME TESTERS AND FRIENDS ",
                                                      "fonts/OpenSans-Italic.ttf", 12));
        text->pushBackElement(RichElementText::create(0, Color3B::WHITE, 255,
                                                      "a longer run of words that has to wrap over two lines here",
                                                      "fonts/OpenSans-Bold.ttf", 12));
    }
    for (auto _ : state) {
        text->formatText(true);
        AutoreleasePool::current().drain();
    }
    // Shows whether both measurers broke the page into a similar number of lines, without which
    // their times are hard to compare.
    state.counters["lines"] = double(text->getLineCount());
    text->release();
    Director::getInstance().reset();
}
void BM_RichTextFormatLineBreaking(benchmark::State& state) {
    FixedMeasurer m;
    richTextFormat(state, &m);
}
void BM_RichTextFormatWithFonts(benchmark::State& state) { richTextFormat(state, nullptr); }
BENCHMARK(BM_RichTextFormatLineBreaking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RichTextFormatWithFonts)->Unit(benchmark::kMicrosecond);

}  // namespace
