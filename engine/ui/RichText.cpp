/*
 * Turns a list of elements into lines of positioned nodes under one container. Setters mark the
 * layout dirty, and formatText() runs it later from a timer, from onEnter() or from visit(),
 * whichever comes first, or at once when called directly. layoutElements() works in two passes:
 * addText() and addNode() first distribute pieces over lines while `left` tracks the room
 * remaining, then the lines are measured and placed from the top down. The second pass has to wait
 * because the top edge can depend on the total height.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

namespace {
constexpr const char* kFormatTimer = "engine.ui.richtext";

// Length in bytes of the UTF-8 character starting at `text[i]` (1 for a stray byte).
size_t charLength(const std::string& text, size_t i) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xE2 >> 4 is 0xE, so 3 bytes. A continuation byte matches no
    // pattern and counts as 1, and the min() keeps a sequence cut off at the end inside the
    // string.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, text.size() - i);
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

RichText* RichText::create() {
    auto* text = new RichText();
    text->autorelease();
    return text;
}

RichText::RichText() : container_(Node::create()) {
    Node::addChild(container_, 0);
    // The widget is not running yet, so this leaves dirty_ set without scheduling a timer.
    ignoreContentAdaptWithSize(true);
}

RichText::~RichText() = default;

// [SECTION] Elements

void RichText::pushBackElement(RichElement* element) { insertElement(element, elements_.size()); }

void RichText::insertElement(RichElement* element, size_t index) {
    if (!element) return;
    index = std::min(index, elements_.size());
    elements_.insert(elements_.begin() + long(index), RefPtr<RichElement>(element));
    requestFormat();
}

void RichText::removeElement(size_t index) {
    if (index >= elements_.size()) return;
    elements_.erase(elements_.begin() + long(index));
    requestFormat();
}

void RichText::removeElement(RichElement* element) {
    auto it = std::find(elements_.begin(), elements_.end(), element);
    if (it != elements_.end()) removeElement(size_t(it - elements_.begin()));
}

void RichText::setVerticalSpace(float points) {
    verticalSpace_ = points;
    requestFormat();
}

void RichText::setTextMeasurer(TextMeasurer* measurer) {
    measurer_ = measurer;
    requestFormat();
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    requestFormat();
}

void RichText::onSizeChanged() {
    Widget::onSizeChanged();
    // A new width wraps differently; a new height only moves the lines.
    if (!formatting_) requestFormat();
}

void RichText::requestFormat() {
    dirty_ = true;
    // One pending timer serves any number of changes, so ten edits in a row cost one layout.
    // Outside a running scene nothing is scheduled, because onEnter() will do the work.
    if (formatting_ || !isRunning() || isScheduled(kFormatTimer)) return;
    scheduleOnce([this](float) { formatText(); }, 0.f, kFormatTimer);
}

void RichText::onEnter() {
    Widget::onEnter();
    formatText();
}

void RichText::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // Catches changes made after the timer had its turn, so a stale layout is not drawn. A hidden
    // widget stays dirty until it is shown.
    if (dirty_ && isVisible()) formatText();
    Widget::visit(renderer, parentToWorld, parentDirty);
}

// [SECTION] Laying out

void RichText::formatText(bool evenIfClean) {
    // The formatting_ test stops a nested call from clearing the lines while they are being built.
    if (formatting_ || (!dirty_ && !evenIfClean)) return;
    RefPtr<RichText> keep(this);
    formatting_ = true;
    layoutElements();
    dirty_ = false;
    formatting_ = false;
}

Node* RichText::makeTextRun(const RichElementText& element, const std::string& text) {
    Label* label = Label::createWithTTF(text, element.getFontName(), element.getFontSize());
    label->setColor(element.getColor());
    label->setOpacity(element.getOpacity());
    label->setAnchorPoint(Vec2());
    return label;
}

void RichText::addNode(Node* node, Size size, std::vector<std::vector<Piece>>& lines, float& left, float maxWidth) {
    // With 30 points left, a node 50 wide opens a new line. On an empty line it is placed even if
    // too wide, since another line would offer no more room; `left` then goes negative and the
    // next piece wraps.
    if (size.width > left && !lines.back().empty()) {
        lines.emplace_back();
        left = maxWidth;
    }
    lines.back().push_back({node, size});
    left -= size.width;
}

void RichText::addText(const RichElementText& element, std::vector<std::vector<Piece>>& lines, float& left,
                       float maxWidth) {
    TextMeasurer& m = measurer_ ? *measurer_ : TextMeasurer::labels();
    const std::string& font = element.getFontName();
    float size = element.getFontSize();
    float lineHeight = m.lineHeight(font, size);
    // Remembered across elements: an explicit break that closes an empty line gives it this
    // height.
    lastTextLineHeight_ = lineHeight;
    auto put = [&](const std::string& run) {
        float w = m.width(run, font, size);
        lines.back().push_back({makeTextRun(element, run), Size(w, lineHeight)});
        left -= w;
    };
    auto newLine = [&] {
        lines.emplace_back();
        left = maxWidth;
    };
    std::string rest = element.getText();
    // Each pass places the whole rest, places a part of it, or moves to an empty line, so the loop
    // ends. Empty text adds no piece.
    while (!rest.empty()) {
        if (m.width(rest, font, size) <= left) {
            put(rest);
            return;
        }
        // The longest run that ends before a space and fits (the widths grow with the run).
        std::vector<size_t> breaks;
        // Records the first space of each group: "ab  cd ef" gives 2 and 6. A leading space is
        // left out, as breaking there would place nothing.
        for (size_t i = 0; i < rest.size(); ++i)
            if (rest[i] == ' ' && i > 0 && rest[i - 1] != ' ') breaks.push_back(i);
        size_t lo = 0, hi = breaks.size();
        // Binary search that leaves in lo the number of breaks that fit. At 10 points a character
        // and 50 left, the prefixes for 2 and 6 are 20 and 60 wide, so lo ends at 1 and the cut is
        // at 2.
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (m.width(rest.substr(0, breaks[mid]), font, size) <= left) lo = mid + 1;
            else hi = mid;
        }
        size_t cut = lo > 0 ? breaks[lo - 1] : 0;
        if (cut == 0) {
            // The same text is tried again with a full line's width before a word is split.
            if (!lines.back().empty()) {
                newLine();
                continue;
            }
            // A word wider than a whole line: as many characters as fit, at least one.
            std::vector<size_t> ends;
            // Cutting only at character ends keeps multi-byte UTF-8 sequences whole.
            for (size_t i = 0; i < rest.size(); i += charLength(rest, i)) ends.push_back(i + charLength(rest, i));
            lo = 0;
            hi = ends.size();
            while (lo < hi) {
                size_t mid = (lo + hi) / 2;
                if (m.width(rest.substr(0, ends[mid]), font, size) <= left) lo = mid + 1;
                else hi = mid;
            }
            // Taking the first character even when it is too wide guarantees progress; a cut of 0
            // would repeat forever.
            cut = ends[lo > 0 ? lo - 1 : 0];
        }
        put(trimRight(rest.substr(0, cut)));
        size_t next = cut;
        while (next < rest.size() && rest[next] == ' ') ++next;
        // Drops the spaces at the break as well, so the next line does not start indented.
        rest.erase(0, next);
        // After the final run the line stays open for the next element to continue on.
        if (!rest.empty()) newLine();
    }
}

void RichText::layoutElements() {
    // Custom nodes survive the removal because their elements retain them, and they are added
    // again below. The borrowed renderer pointers are dropped with the old children.
    container_->removeAllChildren(false);
    renderers_.clear();
    lines_.clear();
    lastTextLineHeight_ = 0.f;
    bool wrap = !isIgnoreContentAdaptWithSize() && getContentSize().width > 0.f;
    // A width of zero counts as no limit; wrapping at it would put each character on its own line.
    // With infinity no piece ever exceeds `left`.
    float maxWidth = wrap ? getContentSize().width : std::numeric_limits<float>::infinity();
    float left = maxWidth;
    std::vector<std::vector<Piece>> lines(1);
    std::vector<float> breakHeights(1, 0.f);  // height of a line that holds only a break
    for (const RefPtr<RichElement>& element : elements_) {
        switch (element->getType()) {
            case RichElement::Type::ElementText:
                addText(static_cast<const RichElementText&>(*element), lines, left, maxWidth);
                break;
            case RichElement::Type::ElementImage: {
                const auto& image = static_cast<const RichElementImage&>(*element);
                Sprite* sprite = Sprite::create(image.getFilePath());
                if (!sprite) {
                    log("RichText: cannot load picture \"%s\"; skipped", image.getFilePath().c_str());
                    break;
                }
                sprite->setAnchorPoint(Vec2());
                sprite->setColor(image.getColor());
                sprite->setOpacity(image.getOpacity());
                addNode(sprite, sprite->getContentSize(), lines, left, maxWidth);
                break;
            }
            case RichElement::Type::ElementCustom: {
                Node* node = static_cast<const RichElementCustomNode&>(*element).getCustomNode();
                if (node->getParent() && node->getParent() != container_) node->removeFromParent(false);
                node->setAnchorPoint(Vec2());
                Size s = node->getContentSize();
                // The content size is unscaled, so the scale is applied to reserve the space the
                // node really covers.
                addNode(node, Size(s.width * node->getScaleX(), s.height * node->getScaleY()), lines, left, maxWidth);
                break;
            }
            case RichElement::Type::ElementNewLine:
                // Used only if the line turns out empty. After text 20 high, the first of two
                // breaks ends the text line and the second ends a blank line that is 20 high.
                // Before any text the height is 0.
                breakHeights.back() = lastTextLineHeight_;
                lines.emplace_back();
                breakHeights.push_back(0.f);
                left = maxWidth;
                break;
        }
        while (breakHeights.size() < lines.size()) breakHeights.push_back(0.f);
    }
    // Drop an empty last line unless a break asked for it.
    if (lines.size() > 1 && lines.back().empty() && elements_.back()->getType() != RichElement::Type::ElementNewLine)
        lines.pop_back();

    float total = 0.f, widest = 0.f;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line line;
        for (const Piece& p : lines[i]) {
            line.height = std::max(line.height, p.size.height);
            line.width += p.size.width;
        }
        if (lines[i].empty()) line.height = breakHeights[i];
        lines_.push_back(line);
        // Spacing counts between lines only: two lines of 20 with a space of 5 make 45.
        total += line.height + (i > 0 ? verticalSpace_ : 0.f);
        widest = std::max(widest, line.width);
    }
    // `lines` starts with one empty line, which would otherwise be reported as a line of a widget
    // without elements.
    if (elements_.empty()) lines_.clear(), total = 0.f;
    formattedSize_ = Size(widest, total);
    // Has to follow the assignment above, since getVirtualRendererSize() returns formattedSize_,
    // and precede the reading of the content height below.
    updateContentSizeWithVirtualRenderer();

    float top = isIgnoreContentAdaptWithSize() ? formattedSize_.height : getContentSize().height;
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i].top = top;
        // y grows upwards. Lines of 20 and 30 with a space of 5 start at top = 55: the first has
        // its bottom at 35, the second its top at 30 and its bottom at 0.
        float bottom = top - lines_[i].height;
        float x = 0.f;
        for (const Piece& p : lines[i]) {
            p.node->setPosition(x, bottom);
            // A node used by two elements is added once and ends up at the later position.
            if (p.node->getParent() != container_) container_->addChild(p.node);
            renderers_.push_back(p.node);
            x += p.size.width;
        }
        top = bottom - verticalSpace_;
    }
}

}  // namespace engine::ui
