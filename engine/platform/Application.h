#pragma once
// The application delegate: the game's object that a host (desktop window, headless runner,
// Android activity) starts once per process and tells when the app leaves or returns to the
// foreground. The game subclasses it; the host creates the surface with getSurfaceAttributes(),
// then calls launch(), then enterBackground()/enterForeground() as the window or activity
// changes. The host may report the same change twice (minimise and focus loss): the delegate
// hears each change once, and nothing before launch or after a failed launch. Main thread only.

namespace engine {

// Bits per channel of the drawing surface the game asks for.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
public:
    // The one delegate alive in the process, or null. Valid until that delegate is destroyed.
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // [The game's side]
    // Asked before the drawing surface is created.
    virtual SurfaceAttributes getSurfaceAttributes() const { return {}; }
    // Sets the game up and starts its first scene; false means the game cannot run.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background (minimised, covered, paused by the system).
    virtual void applicationDidEnterBackground() = 0;
    // The app is about to return to the foreground.
    virtual void applicationWillEnterForeground() = 0;

    // [The host's side]
    // Calls applicationDidFinishLaunching() the first time and returns its answer; later calls
    // return the same answer without calling it again.
    bool launch();
    // Delivers applicationDidEnterBackground() when launched and in the foreground.
    void enterBackground();
    // Delivers applicationWillEnterForeground() when launched and in the background.
    void enterForeground();
    bool isLaunched() const { return launched_; }
    bool isInBackground() const { return inBackground_; }

protected:
    // Registers this object as the instance; only one may exist at a time.
    Application();

private:
    bool launchAttempted_ = false;
    bool launched_ = false;
    bool inBackground_ = false;
};

} // namespace engine
