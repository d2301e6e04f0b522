// The backend's phone-facing pieces: the app's own folder and reading packaged files through
// SDL's streams (the package's assets on Android).
#include <SDL.h>

#include "engine/backend/Platform.h"

namespace engine::backend {

std::string appDataFolder() {
#ifdef __ANDROID__
    const char* internal = SDL_AndroidGetInternalStoragePath();
    return internal ? std::string(internal) + "/" : std::string();
#else
    char* pref = SDL_GetPrefPath("quonta", "quonta");
    std::string folder = pref ? pref : "";
    SDL_free(pref);
    return folder;
#endif
}

bool readStreamFile(const std::string& path, std::vector<uint8_t>* out) {
    out->clear();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    bool ok = size >= 0 && size <= Sint64{1} << 30;  // nothing the game ships comes near 1 GB
    if (ok) {
        out->resize(size_t(size));
        ok = size == 0 || SDL_RWread(rw, out->data(), 1, size_t(size)) == size_t(size);
    }
    SDL_RWclose(rw);
    if (!ok) out->clear();
    return ok;
}

bool streamFileExists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

}  // namespace engine::backend
