#pragma once
// The pieces a RichText is made of, in order: runs of text in one font, size and colour;
// pictures; any node; and explicit line breaks. Colours are 8-bit RGB with a separate opacity
// (0..255) applied to what the piece draws. Elements are reference counted and immutable once
// made; a custom-node element retains its node (which the rich text reparents when it lays out).

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class RichElement : public Ref {
public:
    enum class Type : uint8_t { ElementText, ElementImage, ElementCustom, ElementNewLine };

    Type getType() const { return type_; }
    int getTag() const { return tag_; }
    Color3B getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }

protected:
    RichElement(Type type, int tag, Color3B color, uint8_t opacity)
        : type_(type), tag_(tag), color_(color), opacity_(opacity) {}

private:
    Type type_;
    int tag_;
    Color3B color_;
    uint8_t opacity_;
};

class RichElementText : public RichElement {
public:
    // `fontName` is a TrueType file (empty: the system font); `fontSize` in points.
    static RichElementText* create(int tag, Color3B color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

private:
    RichElementText(int tag, Color3B color, uint8_t opacity, const std::string& text, const std::string& fontName,
                    float fontSize)
        : RichElement(Type::ElementText, tag, color, opacity), text_(text), fontName_(fontName), fontSize_(fontSize) {}
    std::string text_, fontName_;
    float fontSize_;
};

class RichElementImage : public RichElement {
public:
    // An image file; a file that cannot be loaded is skipped (one log line) when laid out.
    static RichElementImage* create(int tag, Color3B color, uint8_t opacity, const std::string& filePath);
    const std::string& getFilePath() const { return filePath_; }

private:
    RichElementImage(int tag, Color3B color, uint8_t opacity, const std::string& filePath)
        : RichElement(Type::ElementImage, tag, color, opacity), filePath_(filePath) {}
    std::string filePath_;
};

class RichElementCustomNode : public RichElement {
public:
    // Null when `node` is null. The node's size (content size times scale) is its place in the line.
    static RichElementCustomNode* create(int tag, Color3B color, uint8_t opacity, Node* node);
    Node* getCustomNode() const { return node_.get(); }

private:
    RichElementCustomNode(int tag, Color3B color, uint8_t opacity, Node* node)
        : RichElement(Type::ElementCustom, tag, color, opacity), node_(node) {}
    RefPtr<Node> node_;
};

class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, Color3B color = Color3B::WHITE, uint8_t opacity = 255);

private:
    RichElementNewLine(int tag, Color3B color, uint8_t opacity) : RichElement(Type::ElementNewLine, tag, color, opacity) {}
};

}  // namespace engine::ui
