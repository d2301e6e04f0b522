#pragma once
// A campaign play screen on a board the test chooses, with stepped time and injected touches.
// The director is set up as the game sets it up on a 540 x 960 screen (320 x 480 design area, no
// border, art scale 750 / 320); the settings store lives in a fresh temporary folder; sound is on
// and recorded; host calls are recorded; the refill and the penalty draw from a seeded source.
// The board is handed over the way the game itself finds one: as the saved game of the campaign.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "campaign/GameLevel.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/SceneProbe.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "core/GameRandom.h"
#include "game/HelloWorld.h"
#include "game/SavedGame.h"
#include "rules/Board.h"
#include "tests/support/RecordingAudioEngine.h"
#include "tests/support/RecordingHost.h"
#include "tests/game/BoardRows.h"
#include "tests/support/TempSettingsStore.h"

namespace play {

class PlayFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    PlayFixture() {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        store().setBool(StoredKeys::PLAY_SOUND_KEY, true);
        store().setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
        // The first-time coins alert and goals would cover the board; these tests are about the board.
        store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
        for (int level = 1; level <= 13; ++level) store().setBool(StoredKeys::levelGoalsSeenKey("", level), true);
        store().flush();
        GameRandom::useSeed(2024);
    }

    ~PlayFixture() override {
        screen = nullptr;
        engine::Director::getInstance().reset();
        host_.reset();
        GameRandom::useSystemSources();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    // Sets the director up as the game does for a `width` x `height` pixel frame; with `render`
    // frames are drawn offscreen (for pictures), otherwise nothing is drawn.
    // The screen stays chosen for later starts (a director reset forgets the view, not this).
    void setUpScreen(int width = 540, int height = 960, bool render = false) {
        config_.pixelWidth = width;
        config_.pixelHeight = height;
        config_.render = render;
        host_.reset();
        host_ = std::make_unique<engine::HeadlessHost>(config_);
        engine::Director& director = engine::Director::getInstance();
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director.setContentScaleFactor(750.f / 320.f);
    }

    // Stores `board` as the campaign's saved game, then opens the play screen on it.
    void start(const Board& board, int score = 0, int turns = 0, int level = 1, int gold = 0, int silver = 0) {
        SavedGame(store(), "").save(board, score, turns, GameLevel(level), gold, silver);
        startStored();
    }

    // Opens the play screen on whatever the store holds.
    void startStored() {
        setUpScreen(config_.pixelWidth, config_.pixelHeight, config_.render);
        engine::Scene* scene = HelloWorld::createScene();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        screen = HelloWorld::fromScene(scene);
        ASSERT_NE(screen, nullptr);
        step(1);
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) host_->step();
    }
    void wait(float seconds) { host_->advance(seconds); }

    // The world point of the centre of the tile at `index`.
    engine::Vec2 tileCentre(int index) const {
        return screen->getBoardNode()->convertToWorldSpace(screen->getTilePosition(index));
    }
    engine::Vec2 totalCentre() const {
        engine::ui::Text* label = screen->getRunningTotalLabel();
        engine::Size s = label->getContentSize();
        return label->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }

    void touch(engine::TouchPhase phase, engine::Vec2 point) {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, 0, point);
    }
    // A press and release on `point`, a frame apart, and one more frame for what they start.
    void tapAt(engine::Vec2 point) {
        touch(engine::TouchPhase::TouchBegan, point);
        step(1);
        touch(engine::TouchPhase::TouchEnded, point);
        step(1);
    }
    void tap(int index) { tapAt(tileCentre(index)); }
    void tapAll(std::initializer_list<int> indexes) {
        for (int i : indexes) tap(i);
    }
    void tapTotal() { tapAt(totalCentre()); }
    // Taps what a player would tap: the button (or row) shown with `title` on the top-most overlay.
    bool press(const std::string& title) {
        const engine::SceneProbe probe = engine::SceneProbe::ofRunningScene();
        const engine::ProbedButton* button = probe.find(title);
        EXPECT_NE(button, nullptr) << "no \"" << title << "\" among " << probe.listing();
        if (!button) return false;
        tapAt(button->centre);
        return true;
    }

    // Steps until the board has settled after a turn (touch is back) or `seconds` have passed.
    void settle(float seconds = 3.f) {
        for (int frame = 0; frame < int(seconds * 60) && !screen->isTouchEnabled(); ++frame) step(1);
    }

    engine::HeadlessHost& host() { return *host_; }

    engine::test::RecordingAudioEngine audio;
    bridge::test::RecordingHost hostCalls;
    HelloWorld* screen = nullptr;  // borrowed: the running scene's play screen

private:
    TempSettingsStore settings_;  // the shared store, in a folder of this test
    engine::HeadlessHostConfig config_{540, 960, false};
    std::unique_ptr<engine::HeadlessHost> host_;
};

}  // namespace play
