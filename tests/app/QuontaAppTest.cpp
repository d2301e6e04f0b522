/*
 * Launches QuontaApp with a temporary settings store, a recording audio engine and routes that
 * note their names, then checks which first scene was built, what was stored and which sound calls
 * were made. The store and the audio engine are not handed to the app, so a test must create both,
 * and write its settings, before it calls launch(). The director is a process-wide singleton,
 * which is why it is reset around each test and again between launches inside one test. The last
 * test goes through makeQuontaApplication and a headless host instead, so it meets the real
 * tutorial scene.
 */
#include "app/QuontaApp.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "bridge/LocalizedString.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/GameTile.h"
#include "engine/ui/Button.h"
#include "screens/TutorialScene.h"
#include "tests/support/TempSettingsStore.h"
#include "ui/AlertLayer.h"
#include "tests/support/RecordingAudioEngine.h"

using engine::Director;
using engine::test::RecordingAudioEngine;
using Strings = std::vector<std::string>;

namespace {

constexpr char kMusic[] = "res/backgroundmusic.wav";

// A fresh director, store and recording audio engine for each launch, and a table whose every
// route builds an empty scene and notes which route it was.
class Launch : public ::testing::Test {
protected:
    // The constructor body runs after the members below exist and the destructor body runs before
    // they go. A scene dropped by either reset therefore still finds the settings and the audio
    // engine in place.
    Launch() { Director::getInstance().reset(); }
    ~Launch() override { Director::getInstance().reset(); }

    // Each route captures this fixture, so the table must not outlive the test. Tests that need a
    // special scene call set() again on the returned table to replace one route.
    SceneRoutes recordingRoutes() {
        SceneRoutes routes;
        const std::pair<SceneRoute, const char*> named[] = {
            {SceneRoute::SceneRouteTutorial, "tutorial"},
            {SceneRoute::SceneRouteTitle, "title"},
            {SceneRoute::SceneRouteCampaign, "campaign"},
            {SceneRoute::SceneRouteEndless, "endless"},
        };
        for (const auto& [route, name] : named) {
            routes.set(route, [this, name = std::string(name)] {
                built.push_back(name);
                // Counts the calls made to the fixture's own audio engine up to the moment the
                // scene is built, which lets a test tell sound work done before the scene from
                // work done after it. A later route overwrites the number.
                callsBeforeScene = audio.calls().size();
                return engine::Scene::create();
            });
        }
        return routes;
    }
    // The track name is compared as well, so another piece of music playing would not pass.
    bool musicPlays() const { return audio.isBackgroundMusicPlaying() && audio.currentMusic() == kMusic; }

    TempSettingsStore settings;
    RecordingAudioEngine audio;
    Strings built;
    size_t callsBeforeScene = 0;
};

// [First scene]

TEST_F(Launch, FirstSceneFollowsTheTutorialFlagAndTheLastPage) {
    struct Case {
        bool seenTutorial;
        std::optional<std::string> lastPage;  // nullopt: never written
        const char* scene;
        bool music;
    };
    // The music column is true exactly where the title is expected. A stored page counts only on
    // an exact match: "CAMPAIGN_PAGE_KEY" opens the campaign, while the same text with a trailing
    // space falls back to the title.
    const Case cases[] = {
        {false, std::nullopt, "tutorial", false},
        {false, "ENDLESS_PAGE_KEY", "tutorial", false},  // only the tutorial flag marks a first launch
        {true, std::nullopt, "title", true},
        {true, "", "title", true},
        {true, "TITLE_PAGE_KEY", "title", true},
        {true, "ENDLESS_PAGE_KEY", "endless", false},
        {true, "CAMPAIGN_PAGE_KEY", "campaign", false},
        {true, "campaign_page_key", "title", true},      // exact, case-sensitive
        {true, "CAMPAIGN_PAGE_KEY ", "title", true},
        {true, "GOLD_RUSH_PAGE_KEY", "title", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastPage.value_or("(never written)") + (c.seenTutorial ? ", seen" : ", first"));
        // These locals take the place of the fixture's store and audio engine for one row, so
        // settings and calls from the row before cannot leak in.
        TempSettingsStore store;
        RecordingAudioEngine sound;
        Director::getInstance().reset();
        // Every row past the tutorial has the music switch on, so a silent campaign or endless
        // game is due to the scene and not to the switch. First-launch rows leave both keys
        // unwritten.
        if (c.seenTutorial) {
            store.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
            store.store().setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
        }
        if (c.lastPage) store.store().setString(StoredKeys::LAST_PAGE_KEY, *c.lastPage);
        // The list belongs to the fixture and would otherwise grow from row to row: the second row
        // would hold two "tutorial" entries and fail.
        built.clear();
        {
            QuontaApp app(recordingRoutes());
            ASSERT_TRUE(app.launch());
            EXPECT_EQ(built, Strings{c.scene});
            EXPECT_NE(Director::getInstance().getRunningScene(), nullptr);
            EXPECT_EQ(sound.isBackgroundMusicPlaying() && sound.currentMusic() == kMusic, c.music);
        }
    }
}

TEST_F(Launch, FirstLaunchStoresTheSwitchesOnDiskBeforeTheTutorialStarts) {
    SceneRoutes routes = recordingRoutes();
    bool onDiskBeforeScene = false;
    // The route itself is the probe: it runs inside launch() just when the scene is wanted, so
    // what it reads from disk shows what had been flushed by then. The flag it sets by reference
    // is declared before the app and outlives it.
    routes.set(SceneRoute::SceneRouteTutorial, [&] {
        engine::SettingsStore disk;  // a second reader of the same file sees only what was flushed
        disk.open(settings.folder());
        onDiskBeforeScene = disk.getBool(StoredKeys::PLAY_SOUND_KEY) &&
                            disk.getBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY) &&
                            disk.getBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY);
        return engine::Scene::create();
    });
    QuontaApp app(std::move(routes));
    ASSERT_TRUE(app.launch());
    EXPECT_TRUE(onDiskBeforeScene);
    // Nothing may stay staged after launch, or a later flush would still be needed to save part of
    // the first-run settings.
    EXPECT_EQ(settings.store().stagedCount(), 0u);
    for (const auto& call : audio.calls()) EXPECT_NE(call.op, "playBackgroundMusic") << "no music on the tutorial";
}

TEST_F(Launch, AStoreThatCannotBeReadIsNoFirstRunAndTheGameStartsAgainOnceItReads) {
    settings.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
    settings.store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
    settings.store().setInt(StoredKeys::NUM_OF_STARS_KEY, 37);
    // The values must be in the file before it is locked, since the rest of the test depends on
    // them being there but out of reach.
    ASSERT_TRUE(settings.store().flush());
    engine::SettingsStore::openSharedInMemory();  // the game is not running yet
    // Another program holds the file for itself, with commits in its WAL: nothing can read it.
    const std::string file = settings.folder() + "/" + engine::SettingsStore::kFileName;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In exclusive mode SQLite keeps its lock after the transaction ends, but takes it only on
    // first access. The UPDATE therefore does two jobs: it acquires the lock and leaves a commit,
    // 38 instead of 37, that can be recognised later.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; UPDATE settings SET value = 38 WHERE key = 'NUM_OF_STARS_KEY';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::SettingsStore::openShared(settings.folder());
    ASSERT_TRUE(settings.store().hasUnreadFile());

    QuontaApp app(recordingRoutes());
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(built, Strings{"title"}) << "not the tutorial of a first run";
    EXPECT_FALSE(settings.store().hasKey(StoredKeys::HAS_SEEN_TUTORIAL_KEY)) << "no first-run settings written";
    int alerts = 0;
    // The cast gives null for other children, so the comparison adds 1 for each alert and 0 for
    // the rest.
    for (engine::Node* child : Director::getInstance().getRunningScene()->getChildren())
        alerts += dynamic_cast<AlertLayer*>(child) != nullptr;
    EXPECT_EQ(alerts, 1) << "the player is told the progress cannot be read";

    // Closing the connection releases the lock, so the next flush can reach the file.
    sqlite3_close(other);
    settings.store().setBool(StoredKeys::PLAY_SOUND_KEY, false);  // the player's first change
    EXPECT_TRUE(settings.store().flush());
    EXPECT_EQ(built, (Strings{"title", "campaign"})) << "the stored page starts afresh";
    // 38 is the other program's value. Reading 37 or nothing here would mean that its commit had
    // been lost or overwritten when the store took up the file again.
    EXPECT_EQ(settings.store().getInt(StoredKeys::NUM_OF_STARS_KEY), 38);
}

TEST_F(Launch, TheTileSheetIsReadBeforeEveryFirstSceneButTheTutorial) {
    const struct {
        bool seenTutorial;
        const char* lastPage;
        const char* scene;
        bool sheetRead;
    } cases[] = {
        {false, "", "tutorial", false},
        {true, "", "title", true},
        {true, "CAMPAIGN_PAGE_KEY", "campaign", true},
        {true, "ENDLESS_PAGE_KEY", "endless", true},
    };
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TempSettingsStore store;
        Director::getInstance().reset();
        // The frame cache is shared by the whole process, so a sheet loaded by an earlier row or
        // test would make this row's answer meaningless.
        frames.removeSpriteFrames();
        // The flag is written even when false, so the tutorial row also shows that a stored false
        // counts as a first launch, just like a missing key.
        store.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, c.seenTutorial);
        store.store().setString(StoredKeys::LAST_PAGE_KEY, c.lastPage);
        built.clear();
        QuontaApp app(recordingRoutes());
        ASSERT_TRUE(app.launch());
        EXPECT_EQ(built, Strings{c.scene});
        EXPECT_EQ(frames.isSpriteFramesWithFileLoaded(GameTile::kTileSheet), c.sheetRead);
    }
    // After the tutorial's launch, the first tile made reads the sheet.
    Director::getInstance().reset();
    // The endless row has just loaded the sheet, so it must be removed again to show that making a
    // tile loads it by itself.
    frames.removeSpriteFrames();
    engine::RefPtr<GameTile> tile(GameTile::createTileFromNode(QuontaNode::numberCell(7), ""));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(GameTile::kTileSheet));
}

// No setting is written by hand here: the second launch relies wholly on what the first one
// stored, both for skipping the tutorial and for playing music.
TEST_F(Launch, SecondLaunchAfterTheTutorialOpensTheTitleWithMusic) {
    {
        QuontaApp first(recordingRoutes());
        ASSERT_TRUE(first.launch());
    }
    Director::getInstance().reset();
    {
        QuontaApp second(recordingRoutes());
        ASSERT_TRUE(second.launch());
    }
    EXPECT_EQ(built, (Strings{"tutorial", "title"}));
    EXPECT_TRUE(musicPlays());
}

// The title is the scene that would start music, so the switch alone accounts for the silence.
TEST_F(Launch, MusicSwitchedOffKeepsTheTitleSilent) {
    settings.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
    settings.store().setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, false);
    QuontaApp app(recordingRoutes());
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(built, Strings{"title"});
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(Launch, EffectsArePreloadedBeforeTheSceneAndTheMusicComesLast) {
    settings.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
    settings.store().setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
    QuontaApp app(recordingRoutes());
    ASSERT_TRUE(app.launch());
    Strings ops = audio.ops();
    // The exact count is asserted first because the next line takes a range of 12 from the start,
    // which would run past the end of a shorter list.
    ASSERT_EQ(ops.size(), 13u);
    EXPECT_EQ(Strings(ops.begin(), ops.begin() + 12), Strings(12, "preloadEffect"));
    // The order of calls alone does not show where the scene falls. With 12 calls recorded when it
    // was built, all the preloads precede it and the thirteenth call, the music, follows it.
    EXPECT_EQ(callsBeforeScene, 12u);
    EXPECT_EQ(ops.back(), "playBackgroundMusic");
}

TEST_F(Launch, NoSceneAtAllIsAFailedLaunch) {
    SceneRoutes routes;
    // The fresh store leads to the tutorial, which has no route here, and the one route that is
    // set returns null, so the table cannot yield a scene.
    routes.set(SceneRoute::SceneRouteCampaign, [] { return static_cast<engine::Scene*>(nullptr); });
    QuontaApp app(std::move(routes));
    engine::LogCapture log;
    EXPECT_FALSE(app.launch());
    EXPECT_TRUE(log.contains("no first scene"));
    EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(Launch, AFirstSceneThatHandsOverWhileBeingBuiltLetsTheOtherSceneStand) {
    settings.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
    settings.store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
    SceneRoutes routes = recordingRoutes();
    engine::Scene* closing = nullptr;
    // The route replaces the scene while launch() is still waiting for its result, then returns a
    // second scene. The launch must succeed without letting that second scene displace the first.
    routes.set(SceneRoute::SceneRouteCampaign, [&closing] {
        closing = engine::Scene::create();
        Director::getInstance().replaceScene(closing);
        return engine::Scene::create();
    });
    QuontaApp app(std::move(routes));
    engine::LogCapture log;
    ASSERT_TRUE(app.launch());
    Director::getInstance().mainLoop(1.f / 60);
    EXPECT_EQ(Director::getInstance().getRunningScene(), closing);
    // A count of 1 shows that the returned scene was dropped and not left stacked with the other.
    EXPECT_EQ(Director::getInstance().getSceneCount(), 1u);
}

TEST_F(Launch, TheApplicationsRoutesAreTheSharedTableWhileItLives) {
    {
        // Constructing the app is enough to install its table; launch() is not called. The address
        // comparison shows that the shared table is the app's own and not a copy.
        QuontaApp app(recordingRoutes());
        EXPECT_EQ(&SceneRoutes::shared(), &app.routes());
        EXPECT_NE(SceneRoutes::shared().create(SceneRoute::SceneRouteEndless), nullptr);
        EXPECT_EQ(built, Strings{"endless"});
    }
    EXPECT_EQ(SceneRoutes::shared().create(SceneRoute::SceneRouteCampaign), nullptr) << "uninstalled with the app";
}

// [View]

TEST(ContentScale, WideFramesForTheirHeightTakeTheHeightRatio) {
    const float byWidth = 750.f / 320.f, byHeight = 1434.f / 480.f;
    struct Case {
        float width, height, factor;
    };
    // In these rows the height ratio goes to frames wider than 750 and shorter than 960, or wider
    // than 1242 and shorter than 2058. For example, 1243 x 2057 takes 2.9875, but one more point
    // of height or one less of width gives 2.34375.
    const Case cases[] = {
        {1080, 1920, byWidth},  {1536, 2048, byHeight}, {800, 900, byHeight}, {1440, 2560, byWidth},
        {1242, 2048, byWidth},  {1243, 2057, byHeight}, {1243, 2058, byWidth},  // strict comparisons
        {750, 900, byWidth},    {751, 959, byHeight},   {751, 960, byWidth},   {640, 960, byWidth},
    };
    // The loop compares only against these two ratios, so they are pinned to plain numbers to
    // catch a slip in the fractions above.
    EXPECT_FLOAT_EQ(byWidth, 2.34375f);
    EXPECT_FLOAT_EQ(byHeight, 2.9875f);
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(QuontaApp::contentScaleFactorForFrame(c.width, c.height), c.factor)
            << c.width << " x " << c.height;
    }
}

TEST_F(Launch, SetsTheDesignAreaFrameRateAndScaleForTheFrame) {
    Director& director = Director::getInstance();
    director.setFrameSize(1536, 2048);
    // The interval and the stats display start at values launch() must change, so the checks below
    // cannot pass on leftovers.
    director.setAnimationInterval(1.f / 30);
    director.setDisplayStats(true);
    QuontaApp app(recordingRoutes());
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(director.getWinSize().width, 320.f);
    EXPECT_EQ(director.getWinSize().height, 480.f);
    EXPECT_FLOAT_EQ(director.getAnimationInterval(), 1.f / 60);
    EXPECT_FALSE(director.isDisplayStats());
    // A 1536 x 2048 frame is wider than 1242 and shorter than 2058, so it takes the height ratio,
    // 1434 / 480.
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 2.9875f);

    const engine::SurfaceAttributes s = app.getSurfaceAttributes();
    EXPECT_EQ((std::vector<int>{s.redBits, s.greenBits, s.blueBits, s.alphaBits, s.depthBits, s.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

// [Background and foreground]

TEST_F(Launch, BackgroundPausesTimeAndMusicAndForegroundResumesOnlyWhatPlayed) {
    for (bool musicWasPlaying : {true, false}) {
        SCOPED_TRACE(musicWasPlaying ? "music playing" : "music stopped");
        TempSettingsStore store;
        RecordingAudioEngine sound;
        Director::getInstance().reset();
        store.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
        store.store().setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, musicWasPlaying);
        QuontaApp app(recordingRoutes());
        ASSERT_TRUE(app.launch());
        // Confirms the starting state, without which the pass with music stopped would prove
        // nothing about resuming.
        ASSERT_EQ(sound.isBackgroundMusicPlaying(), musicWasPlaying);

        app.enterBackground();
        EXPECT_FALSE(Director::getInstance().isAnimating());
        EXPECT_FALSE(sound.isBackgroundMusicPlaying());
        EXPECT_EQ(sound.ops().back(), "pauseBackgroundMusic");

        app.enterForeground();
        EXPECT_TRUE(Director::getInstance().isAnimating());
        EXPECT_EQ(sound.isBackgroundMusicPlaying(), musicWasPlaying);
        // Pause and resume are sent in both passes, even when nothing was playing. What differs is
        // the state afterwards: a resume must not start music that was not playing before the
        // pause.
        EXPECT_EQ(sound.ops().back(), "resumeBackgroundMusic");
    }
}

// [Hosts]

TEST_F(Launch, HeadlessHostStartsTheTutorialAtFirstLaunchInTheDevicesLanguage) {
    // The only test here that looks a text up, so the process-wide table loads in French.
    engine::Device::setLanguageCode("fr");
    bool fellBack = false;
    // The fallback still returns a scene, so a missing route would not fail the launch; the flag
    // is what reveals that it was used.
    auto app = makeQuontaApplication([&fellBack] {
        fellBack = true;
        return engine::Scene::create();
    });
    engine::HeadlessHostConfig config;
    config.render = false;
    engine::HeadlessHost host(config);
    ASSERT_TRUE(host.launch(*app));
    host.step(3);
    // The language is set again ahead of the checks because a failed ASSERT returns from the test
    // at once and would leave French in force for later tests.
    engine::Device::setLanguageCode("");
    EXPECT_FALSE(fellBack) << "the tutorial is registered, so no route needs the host's fallback";
    TutorialScene* tutorial = TutorialScene::fromScene(Director::getInstance().getRunningScene());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getNextPage(), "") << "its QUIT leads to the title screen";
    EXPECT_EQ(tutorial->getQuitButton()->getTitleText(), "QUITTER LE TUTORIEL");
    EXPECT_FLOAT_EQ(Director::getInstance().getContentScaleFactor(), 750.f / 320.f);
}

}  // namespace
