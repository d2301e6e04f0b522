// Links the Android entry with the game's layers and checks its symbol is the one SDL's activity
// looks up by name; it does not run it (that needs a phone's screen).
#include <cstdio>
#include <dlfcn.h>

extern "C" int SDL_main(int argc, char* argv[]);

int main() {
    void* self = dlopen(nullptr, RTLD_NOW);
    void* entry = self ? dlsym(self, "SDL_main") : nullptr;
    if (entry != reinterpret_cast<void*>(&SDL_main)) {
        std::puts("SDL_main is not exported under its C name");
        return 1;
    }
    return 0;
}
