// The game on Android. SDL's activity loads libquonta.so (JNI_OnLoad installs the host calls
// into the activity), then calls SDL_main on the thread that runs the game for the life of the
// process: everything the game does happens on that thread, and the activity's native calls are
// queued for it.

#include "app/QuontaApp.h"
#include "engine/backend/Platform.h"
#include "engine/director/Director.h"
#include "engine/host/AndroidHost.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

// The symbol SDL's activity looks up in the game's library (C linkage, exported).
extern "C" __attribute__((visibility("default"))) int SDL_main(int /*argc*/, char* /*argv*/[]) {
    using namespace engine;
    if (!backend::initialise()) return 1;
    // res/, fonts/ and the *.lproj folders are the package's assets; saves go to the app's folder.
    AndroidHost::installFileAccess(FileUtils::getInstance());
    int rc = 0;
    {
        std::unique_ptr<QuontaApp> app = makeQuontaApplication({});
        AndroidHost host;
        rc = host.run(*app);
        Director::getInstance().reset();
    }
    AudioEngine::getInstance().end();  // before SDL shuts down under it
    TextRenderer::getInstance().clear();
    TextureCache::getInstance().removeAllTextures();
    backend::shutdown();
    return rc;
}
