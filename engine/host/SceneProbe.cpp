/*
 * Takes a snapshot of what a player could see and press: the scene, the overlays above it and the
 * buttons of the front-most one. The tree is walked in drawing order, first to find the top-most
 * modal node and then to collect the touchable widgets under it. Searches, the readable listing
 * and the JSON text all work from that snapshot, so they do not notice later changes to the scene.
 */
#include "engine/host/SceneProbe.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {

// Calls `visit` on `node` and its visible subtree in drawing order (children below zero first,
// then the node, then the rest), the order in which the front-most comes last.
template <typename Visit>
void walkDrawn(Node& node, const Visit& visit) {
    // A hidden node hides its whole subtree, so a visible button inside a hidden panel is not
    // reported.
    if (!node.isVisible()) return;
    const std::vector<Node*> children = node.getChildren();  // a copy: visitors do not change the tree
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walkDrawn(*children[i], visit);
    visit(node);
    for (; i < children.size(); ++i) walkDrawn(*children[i], visit);
}

std::string oneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    // A value such as -0.04 rounds to "-0.0"; dropping the sign keeps dumps of the same picture
    // equal.
    return std::string(text) == "-0.0" ? "0.0" : text;
}

}  // namespace

std::string SceneProbe::className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "engine::ui::Button" becomes "Button".
    if (size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

SceneProbe SceneProbe::of(Scene* running) {
    SceneProbe probe;
    Director& director = Director::getInstance();
    probe.input = director.getEventDispatcher().isEnabled();
    probe.animating = director.getActionManager().hasActiveActions() || director.getScheduler().hasActiveTimers();
    // With no scene running, the input and animation flags are still filled in.
    if (!running) return probe;
    Scene* scene = running;
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        probe.inTransition = true;
        // During a transition the incoming scene is described; without one, the transition itself
        // stands in.
        if (transition->getInScene()) scene = transition->getInScene();
    }
    probe.scene = className(*scene);
    // A plain Scene says nothing by its class, so its first child that is not modal lends its
    // name. typeid matches the exact class, so subclasses keep their own.
    if (typeid(*scene) == typeid(Scene)) {
        for (Node* child : scene->getChildren()) {
            if (!child->isModal()) {
                probe.scene = className(*child);
                break;
            }
        }
    }

    Node* reachable = scene;
    walkDrawn(*scene, [&](Node& node) {
        if (!node.isModal() || &node == scene) return;
        probe.overlays.push_back(className(node));
        // Overwritten at each modal node, so the last one drawn, which is the front-most, remains.
        // Without overlays it stays the scene.
        reachable = &node;
    });
    // The button list stays empty during a transition, so find() returns null until it is over.
    if (probe.inTransition) return probe;

    walkDrawn(*reachable, [&](Node& node) {
        auto* widget = dynamic_cast<ui::Widget*>(&node);
        if (!widget || !widget->isTouchEnabled() || !widget->isRunning()) return;
        auto* button = dynamic_cast<ui::Button*>(widget);
        std::string title = button ? button->getTitleText() : std::string();
        // The node name stands in for a missing title. A button with neither is still listed, but
        // another widget is not, as nothing could refer to it.
        if (title.empty()) title = node.getName();
        if (title.empty() && !button) return;
        const Size size = node.getContentSize();
        // Two opposite corners in world space give the size with scaling included; a mirrored node
        // swaps them, hence fabs below.
        const Vec2 low = node.convertToWorldSpace(Vec2()), high = node.convertToWorldSpace(Vec2(size.width, size.height));
        probe.buttons.push_back({title, widget->isEnabled(),
                                 node.convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)),
                                 Size(std::fabs(high.x - low.x), std::fabs(high.y - low.y)), &node});
    });
    return probe;
}

SceneProbe SceneProbe::ofRunningScene() { return of(Director::getInstance().getRunningScene()); }

const ProbedButton* SceneProbe::find(const std::string& title) const {
    // Searches from the front, so of two buttons with the same title the one drawn last wins.
    // Disabled buttons are found too, and the pointer is valid only while this probe's list is
    // unchanged.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (it->title == title) return &*it;
    }
    return nullptr;
}

std::string SceneProbe::listing() const {
    std::string out;
    for (const ProbedButton& b : buttons) {
        if (!out.empty()) out += ", ";
        // Quoting shows where a title begins and ends, as in "Play", "Shop" (disabled).
        out += jsonString(b.title);
        if (!b.enabled) out += " (disabled)";
    }
    return out.empty() ? "none" : out;
}

// Returns members without the enclosing braces, so the caller can add fields of its own to the
// same object.
std::string SceneProbe::jsonMembers() const {
    std::string out = "\"scene\":" + jsonString(scene) + ",\"overlays\":[";
    for (size_t i = 0; i < overlays.size(); ++i) out += (i ? "," : "") + jsonString(overlays[i]);
    out += "],\"buttons\":[";
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ProbedButton& b = buttons[i];
        out += std::string(i ? "," : "") + "{\"title\":" + jsonString(b.title) +
               ",\"enabled\":" + (b.enabled ? "true" : "false") + ",\"x\":" + oneDecimal(b.centre.x) +
               ",\"y\":" + oneDecimal(b.centre.y) + "}";
    }
    return out + "]";
}

std::string SceneProbe::activityMembers() const {
    return std::string("\"input\":") + (input ? "true" : "false") + ",\"animating\":" + (animating ? "true" : "false");
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // Read as unsigned so that UTF-8 bytes pass through unchanged; as negative chars they would
    // fall under the 0x20 test.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace engine
