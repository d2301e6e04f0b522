// The desktop game: parses the command line, finds the resources, then runs the game (or, with
// --demo, the engine demo) in a window or headless (offscreen), optionally replaying a script and
// saving a screenshot at the end.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/QuontaApp.h"
#include "bot/Bot.h"
#include "bot/BotLog.h"
#include "desktop/ScreenDump.h"
#include "core/GameRandom.h"
#include "bridge/HostCalls.h"
#include "desktop/DesktopHostCalls.h"
#include "desktop/demo/DemoScene.h"
#include "ui/OptionsPanel.h"
#include "engine/backend/Platform.h"
#include "engine/director/Director.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/ButtonFocus.h"
#include "engine/host/HeadlessHost.h"
#include "desktop/LaunchOptions.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SilentAudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using desktop::LaunchOptions;

// Where res/, fonts/ and the strings are: QUONTA_RESOURCE_ROOT when set; else beside the
// program, or in ../share/quonta from it (an installed game, wherever it is started from); else
// this source tree (a build that was not installed).
std::string resourceRoot() {
    if (const char* env = std::getenv("QUONTA_RESOURCE_ROOT"); env && *env) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& root : {exe.parent_path(), exe.parent_path().parent_path() / "share" / "quonta"}) {
            if (fs::is_directory(root / "res", ec)) return root.string();
        }
    }
    return QUONTA_SOURCE_RESOURCE_ROOT;
}

bool readScript(const std::string& path, HostScript* out) {
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "quonta: cannot read script %s (%s)\n", path.c_str(), why.c_str());
        return false;
    };
    std::error_code ec;
    if (!fs::exists(path, ec)) return refuse("no such file");
    if (!fs::is_regular_file(path, ec)) return refuse("not a regular file");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return refuse(std::strerror(errno));
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    const int why = errno;
    std::fclose(f);
    if (failed) return refuse(std::strerror(why));
    *out = HostScript::parse(text);
    if (!out->error.empty()) {
        std::fprintf(stderr, "quonta: script %s, %s\n", path.c_str(), out->error.c_str());
        return false;
    }
    return true;
}

// Writes `text` to `path` whole; false, with the reason on stderr, when it cannot.
bool writeWholeFile(const std::string& what, const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    const int why = errno;
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "quonta: %s %s could not be written (%s)\n", what.c_str(), path.c_str(), std::strerror(why));
    return ok;
}

// `dump FILE`: what every screen has (scene, overlays, buttons), then the screen's own fields.
bool writeDump(const std::string& path) { return writeWholeFile("dump", path, desktop::screenDumpJson()); }

// The bot of --bot, reading the screen through the record `dump` writes; its log opened.
struct BotRun {
    bot::BotLog log;
    std::unique_ptr<bot::Bot> player;
};

std::unique_ptr<BotRun> makeBot(const LaunchOptions& o, HostControls& host) {
    auto run = std::make_unique<BotRun>();
    if (!o.botLog.empty()) {
        std::string why;
        if (!run->log.open(o.botLog, &why)) {
            std::fprintf(stderr, "quonta: the bot's log %s cannot be written (%s)\n", o.botLog.c_str(), why.c_str());
            return nullptr;
        }
    }
    bot::BotOptions options;
    options.gamesLimit = o.botGames;
    options.seed = o.seed ? std::to_string(*o.seed) : std::string();
    options.version = QUONTA_VERSION;
    run->player = std::make_unique<bot::Bot>(options, host, desktop::screenDumpJson, run->log);
    return run;
}

// The exit code of a bot's run: its own (0 at the closing scene or after its games, 3 stuck), or
// 1 when the final screenshot could not be written.
int finishBot(const LaunchOptions& o, HostControls& host, const bot::Bot& player) {
    std::fprintf(player.exitCode() == 0 ? stdout : stderr, "quonta: bot: %s\n", player.message().empty()
                                                                                  ? "stopped before its end"
                                                                                  : player.message().c_str());
    int rc = player.hasStopped() ? player.exitCode() : 0;
    if (!o.screenshot.empty() && !host.saveScreenshot(o.screenshot)) rc = rc ? rc : 1;
    return rc;
}

// The replay's player, writing the screen's state on `dump`; null without a script.
std::unique_ptr<ScriptPlayer> makePlayer(const HostScript* script, HostControls& host) {
    if (!script) return nullptr;
    auto player = std::make_unique<ScriptPlayer>(*script, host);
    player->setDumpHandler(writeDump);
    return player;
}

// False, with the reason on stderr, when the game could not start.
bool started(bool launched) {
    if (!launched) std::fprintf(stderr, "quonta: the game could not start\n");
    return launched;
}

// The exit code once the frames have run: 1 when the script stopped on an error, or when a
// replayed screenshot or dump, or the final screenshot, could not be written.
int finish(const LaunchOptions& o, HostControls& host, const ScriptPlayer* player) {
    bool ok = !player || player->failures() == 0;
    if (player && !player->error().empty()) {
        std::fprintf(stderr, "quonta: script %s, %s\n", o.script.c_str(), player->error().c_str());
        ok = false;
    }
    if (!o.screenshot.empty()) ok = host.saveScreenshot(o.screenshot) && ok;
    return ok ? 0 : 1;
}

int runHeadless(const LaunchOptions& o, Application& app, const HostScript* script) {
    HeadlessHostConfig config;
    config.pixelWidth = o.width;
    config.pixelHeight = o.height;
    // Nobody looks at a bot's frames unless a screenshot is asked for: drawing them would only
    // slow the run (the game's logic and timing are the same either way).
    config.render = !o.bot || !o.screenshot.empty();
    HeadlessHost host(config);
    if (!host.isReady() || !started(host.launch(app))) return 1;
    if (o.bot) {
        std::unique_ptr<BotRun> bot = makeBot(o, host);
        if (!bot) return 2;
        auto going = [] { return !Director::getInstance().hasEnded() && !backend::quitRequested(); };
        while ((o.frames < 0 || int(host.framesRun()) < o.frames) && going() && bot->player->beforeFrame()) host.step();
        return finishBot(o, host, *bot->player);
    }
    auto player = makePlayer(script, host);
    // SIGTERM or SIGINT ends the run between two frames, like the window's close button: the
    // game is saved on the way out and the run counts as a success.
    auto going = [] { return !Director::getInstance().hasEnded() && !backend::quitRequested(); };
    if (player) {
        while ((o.frames < 0 || int(host.framesRun()) < o.frames) && going() && player->beforeFrame()) host.step();
    }
    if (player && !player->error().empty()) return finish(o, host, player.get());
    int frames = o.frames >= 0 ? o.frames : (script ? 0 : 120);
    while (int(host.framesRun()) < frames && going()) host.step();
    return finish(o, host, player.get());
}

int runWindow(const LaunchOptions& o, Application& app, const HostScript* script) {
    DesktopHostConfig config;
    config.width = o.width;
    config.height = o.height;
    config.fitToDisplay = !o.sizeGiven;
    DesktopHost host(config);
    if (!host.open()) {
        std::fprintf(stderr, "quonta: %s; without a display, run it headless: quonta --headless --screenshot out.png\n",
                     host.error().c_str());
        return 2;
    }
    if (!started(app.launch())) return 1;
    if (o.bot) {
        std::unique_ptr<BotRun> bot = makeBot(o, host);
        if (!bot) return 2;
        host.run(o.frames, DesktopHost::FrameHook([&bot] { return bot->player->beforeFrame(); }));
        return finishBot(o, host, *bot->player);
    }
    auto player = makePlayer(script, host);
    host.run(o.frames, player.get());
    return finish(o, host, player.get());
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "quonta: %s\n%s", options.error.c_str(), LaunchOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::usage(), stdout);
        return 0;
    }
    if (options.seed) GameRandom::useSeed(static_cast<std::uint32_t>(*options.seed));
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which every writer
    // reports, instead of the signal killing the game without a word in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);

    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(resourceRoot());
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    if (!options.language.empty()) Device::setLanguageCode(options.language);
    // The bot reads the goals' English texts, as the screen shows them in English.
    else if (options.bot) Device::setLanguageCode("en");

    HostScript script;
    if (!options.script.empty() && !readScript(options.script, &script)) return 2;
    const HostScript* replay = options.script.empty() ? nullptr : &script;

    // A headless run has nobody listening: keep the sound device (and its driver's complaints on
    // machines without one) out of it unless the caller picked a driver.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // ... and with the silent driver, no device at all: no sound is decoded at launch and no
    // sound thread is waited for at exit. Another driver asked for by name (disk, to record what
    // the game plays) gets the real mixer.
    static SilentAudioEngine silent;
    if (options.headless && std::string(std::getenv("SDL_AUDIODRIVER")) == "dummy") AudioEngine::setInstance(&silent);
    if (!backend::initialise()) {
        std::fprintf(stderr, "quonta: SDL could not start (%s)\n", backend::lastError());
        return 1;
    }
    int rc = 0;
    {
        // The game reaches the window through the bridge: the desktop's host calls stand where
        // the Android activity's would, for as long as the game runs.
        DesktopHostCalls hostCalls;
        HostCalls::setInstance(&hostCalls);
        std::unique_ptr<QuontaApp> app;
        if (options.demo) {
            // The same application object with a table holding only a fallback, so whatever
            // route the stored state picks, the engine demo is what starts.
            SceneRoutes routes;
            routes.setFallback([] { return demo::DemoScene::createScene(0); });
            OptionsPanel::install();
            app = std::make_unique<QuontaApp>(std::move(routes));
        } else {
            // No fallback: a game that cannot build its first scene says so and exits, rather
            // than passing off something else as the game.
            app = makeQuontaApplication({});
        }
        // O opens the options panel, as the host's options control does on a phone.
        hostCalls.installOptionsKey();
        // Tab and Enter reach the buttons of every screen and overlay.
        ButtonFocus::shared().install();
        OptionsPanel::showKeyboardKeys(true);
        rc = options.headless ? runHeadless(options, *app, replay) : runWindow(options, *app, replay);
        Director::getInstance().reset();
        app.reset();
        HostCalls::setInstance(nullptr);
    }
    // What the game could not save is lost once the program ends: a run that lost some is not a
    // success (the store has logged why).
    SettingsStore& store = SettingsStore::getInstance();
    if (!store.flush() && store.stagedCount() > 0) {
        std::fprintf(stderr, "quonta: %zu change(s) to the saved game could not be written and are lost\n",
                     store.stagedCount());
        if (rc == 0) rc = 1;
    }
    AudioEngine::getInstance().end();  // before SDL shuts down under it
    TextRenderer::getInstance().clear();
    TextureCache::getInstance().removeAllTextures();
    backend::shutdown();
    return rc;
}
