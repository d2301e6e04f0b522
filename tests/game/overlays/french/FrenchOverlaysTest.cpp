// The overlays on a French device, with the strings files the game ships. The translation table
// loads once per process, so French has this program to itself. French puts a no-break space
// (U+00A0) before "?" and "!".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EngineResourceReader.h"
#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayer.h"
#include "game/GameEndScene.h"
#include "game/GameOver.h"
#include "tests/game/overlays/PictureFrame.h"
#include "tests/support/RecordingAudioEngine.h"

namespace {

class FrenchOverlays : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Device::setLanguageCode("fr");
        connectLocalizedStrings();
    }
    static void TearDownTestSuite() { engine::Device::setLanguageCode(""); }
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::SettingsStore::openSharedInMemory();
        engine::SettingsStore::getInstance().setInt(StoredKeys::HIGH_SCORE_KEY, 150);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::SettingsStore::openSharedInMemory();
    }
    engine::Scene* scene = nullptr;
    engine::test::RecordingAudioEngine audio;
};

TEST_F(FrenchOverlays, GameOverSpeaksFrench) {
    GameLevel level(7);
    level.missions[2].progress = 3;
    GameOver* overlay = GameOver::create();
    overlay->setScoreAndLevel(1234, 56, level);
    EXPECT_EQ(overlay->getText()->getString(),
              "SCORE: 1234. TOURS:  56\n\nObjectifs restants:\n" + level.missions[0].stringRepresentation() + "\n" +
                  level.missions[1].stringRepresentation() + "\nFaites neuf 10 fois de suite. (30%)\n" +
                  level.missions[3].stringRepresentation() +
                  "\n\nVoulez-vous utiliser un objet pour continuer à jouer\u00A0?");
    EXPECT_EQ(overlay->getUseItemButton()->getTitleText(), "UTILISER UN OBJET");
    EXPECT_EQ(overlay->getNewGameButton()->getTitleText(), "NOUVELLE PARTIE");

    overlay->setScoreAndLevel(10, 2, GameLevel(14));
    EXPECT_EQ(overlay->getText()->getString(),
              "SCORE: 10. TOURS:  2\nRECORD: 150\n\nVoulez-vous utiliser un objet pour continuer à jouer\u00A0?");
}

TEST_F(FrenchOverlays, TheConfirmationAsksInFrench) {
    EndGameConfirmLayer* confirm = EndGameConfirmLayer::create("");
    confirm->setCurrentScore(120);
    const std::string text = confirm->getText()->getString();
    EXPECT_EQ(text.rfind("Voulez-vous vraiment commencer une nouvelle partie\u00A0?\n", 0), 0u) << text;
    EXPECT_NE(text.find("120"), std::string::npos);
    EXPECT_NE(text.find("150"), std::string::npos);
    EXPECT_NE(text.find("\nVotre score actuel est de 120.\nVotre meilleur score était de 150."), std::string::npos)
        << "the score lines are translated too";
    EXPECT_EQ(confirm->getConfirmButton()->getTitleText(), "OUI");
    EXPECT_EQ(confirm->getSecondButton()->getTitleText(), "PLUS TARD");

    GameLevel level(1);
    confirm->setGameLevel(level);
    EXPECT_EQ(confirm->getText()->getString().rfind("Objectifs restants:\n", 0), 0u);

    EndGameConfirmLayer* completed = EndGameConfirmLayer::create("level-1-completed.jpg");
    EXPECT_EQ(completed->getConfirmButton()->getTitleText(), "NIVEAU SUIVANT");
    EXPECT_EQ(completed->getSecondButton()->getTitleText(), "PARTAGER AVEC DES AMIS");
}

TEST_F(FrenchOverlays, TheClosingSceneSaysGoodbyeInFrench) {
    engine::Scene* closing = GameEndScene::createScene([] { return engine::Scene::create(); });
    EXPECT_EQ(GameEndScene::fromScene(closing)->getLabel()->getString(), "FIN");
    EXPECT_EQ(GameEndScene::textForTouchCount(1), "NOUS ESPÉRONS\nQUE VOUS\nAVEZ AIMÉ\u00A0!");
    EXPECT_EQ(GameEndScene::textForTouchCount(3), "MERCI\nD’AVOIR JOUÉ");
}

TEST_F(FrenchOverlays, PicturesOfTheLongestFrenchButtons) {
    engine::Director::getInstance().reset();
    overlay_test::PictureFrame frame;
    ASSERT_TRUE(frame.isReady());
    engine::HeadlessHost& host = frame.host();
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* board = engine::Scene::create();
    board->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    director.runWithScene(board);

    GameOver* overlay = GameOver::create();
    overlay->setScoreAndLevel(1234, 56, GameLevel(2));
    board->addChild(overlay, 1000);
    overlay->showWithAnimation(true);
    host.advance(0.5f);
    frame.save("game-over-fr");
    overlay->removeFromParent();

    EndGameConfirmLayer* completed = EndGameConfirmLayer::create("level-2-completed.jpg");
    completed->setCelebratory(true);
    completed->setText("Level 2 COMPLETED\n\nCongratulations! Here are 10 gold coins for you!");
    board->addChild(completed, 1000);
    completed->showWithAnimation(true);
    host.advance(0.5f);
    frame.save("level-completed-fr");
    // The longest title still fits inside its button.
    const engine::ui::Button* share = completed->getSecondButton();
    EXPECT_LE(share->getTitleRenderer()->getContentSize().width * share->getTitleRenderer()->getScaleX(),
              share->getContentSize().width);
}

}  // namespace
