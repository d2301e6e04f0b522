#pragma once
// What a script sees of the running screen without knowing the game, for `dump` and `press`:
// - scene: the class of the running scene when it is a class of its own, else the class of the
//   scene's first child that is not modal (the screen's layer, as createScene() builds it).
//   During a transition, the incoming scene's. Namespaces are dropped ("TitleScreen").
// - overlays: the class of every modal node (Node::isModal) on screen, bottom to top.
// - buttons: what a player can reach now, on the top-most overlay (the whole scene without
//   one): every visible, touch-enabled Button, and every other touch-enabled widget that has a
//   name, in drawing order. Each has its title (the shown text; for one without text, its node
//   name, which the screens set), whether it is enabled, and its centre in design points.
//   None while a transition runs (input is off then).
// - input: whether the director's event dispatcher passes touches and keys on at all.
// - animating: whether some action or timer will run on the next frame, so the screen may still
//   change without input (a screen with input off and nothing animating waits forever).
// Main thread only.

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Node;
class Scene;

struct ProbedButton {
    std::string title;
    bool enabled = true;
    Vec2 centre;  // world design points
    Size size;    // world design points
    Node* node = nullptr;  // borrowed: valid until the scene graph next changes
};

struct SceneProbe {
    std::string scene;                   // empty when nothing runs
    std::vector<std::string> overlays;   // bottom to top
    std::vector<ProbedButton> buttons;   // drawing order: the front-most last
    bool inTransition = false;
    bool input = true;
    bool animating = false;

    static SceneProbe of(Scene* running);
    static SceneProbe ofRunningScene();
    // The class name of `node` without namespaces ("HelloWorld" for ::HelloWorld).
    static std::string className(const Node& node);

    // The front-most button with this title, or null.
    const ProbedButton* find(const std::string& title) const;
    // The titles, quoted and comma separated, disabled ones marked: "OK", "CANCEL" (disabled).
    std::string listing() const;
    // The members "scene", "overlays" and "buttons" of a JSON object, without the braces.
    std::string jsonMembers() const;
    // The members "input" and "animating", likewise.
    std::string activityMembers() const;
};

// `text` as a JSON string literal, quotes included.
std::string jsonString(const std::string& text);

}  // namespace engine
