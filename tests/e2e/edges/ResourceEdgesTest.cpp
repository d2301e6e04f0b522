// The program on a resource folder with pictures, sheets, sounds or fonts missing or damaged: it
// plays on to a full board with a plain fallback for what it could not load, names each file it
// could not use on stderr, and ends by itself with no sanitizer report.

#include "tests/e2e/edges/ProgramEdges.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using quonta::test::ProgramEdges;
using quonta::test::slurp;
namespace fs = std::filesystem;

// Every file of `folder` whose name ends in one of `endings`.
std::vector<fs::path> filesEndingIn(const fs::path& folder, std::initializer_list<const char*> endings) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        for (const char* ending : endings) {
            if (e.path().extension() == ending) found.push_back(e.path());
        }
    }
    return found;
}

void overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The first `n` bytes of the file, as if its copy had been cut short.
void cut(const fs::path& file, std::size_t n) { overwrite(file, slurp(file).substr(0, n)); }

// A PNG header that declares 200000 x 200000 pixels (0x00030D40), with almost no data behind it.
std::string hugePngHeader() {
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0x03, 0x0d, 0x40, 0, 0x03, 0x0d, 0x40, 8, 6, 0, 0, 0};
    return std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(64, '\0');
}

struct Damage {
    const char* what;
    std::function<void(const fs::path& root)> apply;
    const char* says;  // a line the program must print
};

class ResourceEdges : public ProgramEdges {
protected:
    // A copy of the shipped resources to damage.
    fs::path copyOfTheResources() {
        const fs::path root = dir / "resources";
        fs::create_directories(root);
        for (const char* part : {"res", "fonts", "en.lproj", "fr.lproj"}) {
            fs::copy(fs::path(QUONTA_SOURCE_DIR) / part, root / part, fs::copy_options::recursive);
        }
        return root;
    }
};

TEST_F(ResourceEdges, MissingOrDamagedPicturesSoundsAndFontsGiveAPlainFallbackAndAMessage) {
    const Damage damages[] = {
        {"the tile sheet's picture missing", [](const fs::path& r) { fs::remove(r / "res" / "tiles.png"); },
         "no tile sheet (res/tiles.plist); the tiles load their pictures one by one"},
        {"the tile sheet damaged", [](const fs::path& r) { overwrite(r / "res" / "tiles.plist", "<plist><dict><key>fr"); },
         "res/tiles.plist is not valid XML"},
        {"every picture cut short",
         [](const fs::path& r) {
             for (const fs::path& p : filesEndingIn(r / "res", {".png", ".jpg"})) cut(p, 64);
         },
         "image res/tiles.png could not be decoded"},
        {"a picture whose header claims 200000 x 200000 pixels",
         [](const fs::path& r) { overwrite(r / "res" / "tiles.png", hugePngHeader()); },
         "image res/tiles.png could not be decoded (its header declares 200000 x 200000 pixels, not 1 to 16384 "
         "on a side)"},
        {"every picture missing",
         [](const fs::path& r) {
             for (const fs::path& p : filesEndingIn(r / "res", {".png", ".jpg"})) fs::remove(p);
         },
         "no tile sheet (res/tiles.plist)"},
        {"every sound damaged",
         [](const fs::path& r) {
             for (const fs::path& p : filesEndingIn(r / "res", {".mp3", ".wav"})) overwrite(p, "RIFF junk, no sound");
         },
         "AudioMixer: 'res/button.mp3' cannot be decoded; it plays nothing"},
        {"every sound missing",
         [](const fs::path& r) {
             for (const fs::path& p : filesEndingIn(r / "res", {".mp3", ".wav"})) fs::remove(p);
         },
         "AudioMixer: 'res/button.mp3' was not found; it plays nothing"},
        {"every font missing",
         [](const fs::path& r) {
             for (const fs::path& p : filesEndingIn(r / "fonts", {".ttf"})) fs::remove(p);
         },
         "font fonts/OpenSans-Regular.ttf not found; the system font is used instead"},
        {"every font damaged",
         [](const fs::path& r) {
             for (const fs::path& p : filesEndingIn(r / "fonts", {".ttf"})) cut(p, 100);
         },
         "font fonts/OpenSans-Regular.ttf could not be opened"},
    };
    write("flow.txt", "wait 1\npress QUIT TUTORIAL\nwait 1\npress CAMPAIGN MODE\nwait 2\ndump play.json\n"
                      "screenshot play.png\n");
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        fs::remove_all(dir / "resources");
        fs::remove_all(dir / "data");
        fs::remove(dir / "play.json");
        d.apply(copyOfTheResources());
        // The disk driver decodes every sound, as a player's sound device would, and plays it nowhere.
        const auto o = run("--script flow.txt", "export QUONTA_RESOURCE_ROOT='" + (dir / "resources").string() +
                                                    "' SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null");
        EXPECT_TRUE(o.exited) << "killed by a signal: " << o.err;
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_NE(o.err.find(d.says), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("Sanitizer"), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("runtime error"), std::string::npos) << o.err;
        const std::string dump = slurp(dir / "play.json");
        EXPECT_NE(dump.find("\"scene\":\"HelloWorld\""), std::string::npos) << dump;
        std::size_t cells = 0;
        for (std::size_t at = 0; (at = dump.find("\"index\":", at)) != std::string::npos; ++at) ++cells;
        EXPECT_EQ(cells, 25u) << "a full board: " << dump;
        EXPECT_TRUE(fs::exists(dir / "play.png"));
    }
}

}  // namespace
