#pragma once
// A widget that lays elements (text runs, pictures, nodes, line breaks) out in lines, left to
// right and top-down. While it ignores custom sizes (the default) lines break only at explicit
// breaks and the widget takes the size of the text; with a custom size the lines wrap at its
// width: text breaks after a space where it can (the space is dropped), a word longer than a
// whole line breaks between characters, and a picture or node that does not fit the rest of a
// line starts the next one. Within a line pieces sit on the line's bottom edge; lines are
// `verticalSpace` points apart. The first line's top is the widget's top edge (lines that do
// not fit a custom height run on below y = 0).
//
// Laying out is deferred like a Layout's (before the next draw or frame update); formatText()
// does it at once, after which the measurements below are current. Main thread only.

#include <string>
#include <vector>

#include "engine/ui/RichElement.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class RichText : public Widget {
public:
    // One laid-out line in the widget's space: its top edge, height and the width it fills.
    struct Line {
        float top = 0.f;
        float height = 0.f;
        float width = 0.f;
    };

    static RichText* create();

    // [SECTION] Elements (retained; a null element is ignored)
    void pushBackElement(RichElement* element);
    // At `index` (clamped to the element count).
    void insertElement(RichElement* element, size_t index);
    void removeElement(size_t index);
    void removeElement(RichElement* element);
    size_t getElementCount() const { return elements_.size(); }
    // Points between lines.
    void setVerticalSpace(float points);
    float getVerticalSpace() const { return verticalSpace_; }
    // Replaces the measuring seam (borrowed; null restores the Label measurer).
    void setTextMeasurer(TextMeasurer* measurer);

    // [SECTION] Laying out and measuring
    // Lays the elements out now if anything changed (always when `evenIfClean`).
    void formatText(bool evenIfClean = false);
    // The size the laid-out text covers: the widest line by the lines' total height.
    Size getFormattedSize() const { return formattedSize_; }
    // The lines, top first.
    const std::vector<Line>& getLines() const { return lines_; }
    size_t getLineCount() const { return lines_.size(); }
    // The nodes drawing the elements after layout, in element order (a text element split over
    // lines has one per line). Their parent sits at the widget's origin, so their bounding boxes
    // are in the widget's space. Borrowed: valid until the next layout.
    const std::vector<Node*>& getElementRenderers() const { return renderers_; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return formattedSize_; }
    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    RichText();
    ~RichText() override;
    void onSizeChanged() override;

private:
    struct Piece {
        Node* node;
        Size size;
    };
    void requestFormat();
    void layoutElements();
    void addText(const RichElementText& element, std::vector<std::vector<Piece>>& lines, float& left, float maxWidth);
    void addNode(Node* node, Size size, std::vector<std::vector<Piece>>& lines, float& left, float maxWidth);
    Node* makeTextRun(const RichElementText& element, const std::string& text);

    std::vector<RefPtr<RichElement>> elements_;
    Node* container_;                  // owned as a child: the parent of every renderer
    std::vector<Node*> renderers_;     // borrowed from container_'s children
    std::vector<Line> lines_;
    Size formattedSize_;
    TextMeasurer* measurer_ = nullptr; // borrowed, see setTextMeasurer
    float verticalSpace_ = 0.f;
    float lastTextLineHeight_ = 0.f;
    bool dirty_ = true;
    bool formatting_ = false;
};

}  // namespace engine::ui
