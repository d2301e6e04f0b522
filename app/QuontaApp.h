#pragma once
// The game's application object: the one start-up path of every host (desktop window, headless
// runner, Android activity). At launch it preloads the sound effects, wires the translated texts,
// sets the frame interval (1/60 s) and the 320 × 480 design area (no border), picks the content
// scale factor from the frame's pixel size, writes the first-run settings, and starts the first
// scene: the tutorial on the first launch, else the page named by "LAST_PAGE_KEY" (endless or
// campaign play screen), else the title screen with its music. A store that is there but cannot
// be read (see SettingsStore::hasUnreadFile) is no first run: the title opens under an alert that
// says so, and once the store reads the page it names starts afresh. Leaving the foreground stops the
// frame loop and pauses the music; returning resumes both. Main thread only.

#include <memory>
#include <string>

#include "core/SceneRoutes.h"
#include "engine/platform/Application.h"

class QuontaApp final : public engine::Application {
public:
    // Starts its first scenes from `routes` (see SceneRoutes for the stand-ins) and installs them
    // as the process-wide table for as long as it lives.
    explicit QuontaApp(SceneRoutes routes);
    ~QuontaApp() override;
    QuontaApp(const QuontaApp&) = delete;
    QuontaApp& operator=(const QuontaApp&) = delete;

    engine::SurfaceAttributes getSurfaceAttributes() const override;
    // False only when no scene at all could be built (no factory, no fallback, all failing).
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The table the first scene and every later route are taken from.
    SceneRoutes& routes() { return routes_; }

    // Pixels of art per design point for a frame of that many pixels: the art is drawn for a
    // 750 × 1434 screen, so the width ratio 750 / 320 is used, except on frames that are wide for
    // their height, which take the height ratio 1434 / 480.
    static float contentScaleFactorForFrame(float widthPixels, float heightPixels);
    // The route of a launch after the first, for the stored "LAST_PAGE_KEY" value (exact,
    // case-sensitive): endless, campaign, or the title screen for anything else.
    static SceneRoute routeForLastPage(const std::string& lastPage);

private:
    // Called when a store that could not be read at launch has been read: the page it names
    // replaces the running scene.
    void startAgainFromTheStore();

    SceneRoutes routes_;
    bool listensToTheStore_ = false;
};

// The game as every host starts it: the application object with the game's scenes registered and
// `fallback` (may be empty) for routes whose scene does not exist yet.
std::unique_ptr<QuontaApp> makeQuontaApplication(SceneRoutes::Factory fallback);
