/*
 * Makes scenes of the director's win size and keeps transitionFinished_ in step with the enter and
 * exit callbacks, passing each on to Node.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

Scene::Scene() { setContentSize(Director::getInstance().getWinSize()); }

Scene::~Scene() = default;

void Scene::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    Node::onEnterTransitionDidFinish();
}

void Scene::onExitTransitionDidStart() {
    transitionFinished_ = false;
    Node::onExitTransitionDidStart();
}

void Scene::onExit() {
    // Cleared here too, for an exit without a transition.
    transitionFinished_ = false;
    Node::onExit();
}

}  // namespace engine
