// Every file the manifest lists exists and loads with the engine's own loaders (pictures decode at
// their listed size, sheets hold their frames, particle files build an emitter, sounds play, fonts
// open), and every shipped asset is listed, so the manifest and the tree cannot drift apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/StringsFile.h"
#include "engine/backend/Platform.h"
#include "engine/base/Ref.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

namespace fs = std::filesystem;

// Manifest paths are relative to this folder and are compared as plain strings with the result of
// fs::relative, so "./res/a.png" in a manifest would not match the file res/a.png.
const fs::path kRoot = QUONTA_SOURCE_DIR;

// One tab-separated manifest line. What the columns mean depends on the kind: a picture has its
// size first, and a sheet has its frame names, joined by commas, in the third column.
struct Entry {
    std::string path;
    std::string kind;
    std::vector<std::string> columns;  // everything after path and kind
    std::string manifest;
};

// Empty parts in the middle are kept, but one after a trailing separator is dropped: "a,,b" gives
// three parts and "a,b," gives two. An empty line gives none.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::vector<Entry> readManifests() {
    std::vector<Entry> entries;
    // The order of directory entries is unspecified, so no test may rely on the order of
    // manifests. A missing folder throws here.
    for (const auto& file : fs::directory_iterator(kRoot / "tools/assets/manifest")) {
        if (file.path().extension() != ".tsv") continue;
        std::ifstream in(file.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> parts = split(line, '\t');
            // This check also guards the `begin() + 2` below, which would run past the end with
            // fewer than two parts. The failure is not fatal, so the remaining lines are still
            // read.
            if (parts.size() < 2) {
                ADD_FAILURE() << file.path().filename() << ": malformed line: " << line;
                continue;
            }
            // A line with just a path and a kind gets an empty `columns`, so tests must check its
            // size before indexing it.
            entries.push_back({parts[0], parts[1], {parts.begin() + 2, parts.end()},
                               file.path().filename().string()});
        }
    }
    return entries;
}

class AssetManifest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. With the resource root set, the tests can
    // hand manifest paths to the engine's loaders unchanged.
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::backend::initialise()) << engine::backend::lastError();
        engine::FileUtils::getInstance().setResourceRoot(kRoot.string());
    }
    // The caches are shared by the whole process, so without this a later test could be served
    // what an earlier one loaded. The tests don't release the objects they create either, hence
    // the drain at the end.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::current().drain();
    }
    // GoogleTest builds a new fixture for each test, so the manifests are read again every time
    // and a malformed line fails each test of this suite.
    std::vector<Entry> entries = readManifests();
};

TEST_F(AssetManifest, ListsEveryKindTheGameLoads) {
    std::set<std::string> kinds;
    for (const Entry& e : entries) kinds.insert(e.kind);
    // Equality works both ways: a new kind must be added here, and a kind that loses its last
    // entry fails. The latter keeps the loops below, which skip other kinds, from passing without
    // checking anything.
    EXPECT_EQ(kinds, (std::set<std::string>{"font", "licence", "music", "particle", "picture", "sheet", "sound",
                                             "strings"}));
}

TEST_F(AssetManifest, EveryShippedAssetIsListedOnce) {
    // A multiset, because a set would silently merge the duplicates that the next check looks for.
    std::multiset<std::string> listed;
    for (const Entry& e : entries) listed.insert(e.path);
    for (const std::string& path : listed) EXPECT_EQ(listed.count(path), 1u) << path << " is listed twice";

    std::set<std::string> shipped;
    // An asset folder added to the game must be added here too, or its listed files are reported
    // as missing.
    for (const char* folder : {"res", "fonts", "en.lproj", "fr.lproj"}) {
        for (const auto& f : fs::recursive_directory_iterator(kRoot / folder)) {
            if (!f.is_regular_file()) continue;
            shipped.insert(fs::relative(f.path(), kRoot).string());
        }
    }
    for (const std::string& path : shipped) EXPECT_TRUE(listed.count(path)) << path << " ships but is not listed";
    for (const std::string& path : listed) EXPECT_TRUE(shipped.count(path)) << path << " is listed but missing";
}

TEST_F(AssetManifest, PicturesDecodeAtTheirListedSize) {
    int checked = 0;
    for (const Entry& e : entries) {
        if (e.kind != "picture") continue;
        engine::Texture* texture = engine::TextureCache::getInstance().addImage(e.path);
        ASSERT_NE(texture, nullptr) << e.path;
        // The size is the first column. The check is fatal because the next lines index it.
        ASSERT_FALSE(e.columns.empty()) << e.path << ": no pixel size listed";
        // Compared as text, so the manifest must spell the size exactly like "512x256", without
        // spaces or leading zeros.
        std::string expected = std::to_string(texture->pixelWidth()) + "x" + std::to_string(texture->pixelHeight());
        EXPECT_EQ(expected, e.columns[0]) << e.path;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(AssetManifest, SheetsHoldEveryListedFrame) {
    for (const Entry& e : entries) {
        if (e.kind != "sheet") continue;
        // The frame names are the third column. As `split` drops an empty last part, a sheet line
        // that ends in a tab with no names after it has two columns and stops here.
        ASSERT_GE(e.columns.size(), 3u) << e.path;
        auto& frames = engine::SpriteFrameCache::getInstance();
        EXPECT_GT(frames.addSpriteFramesWithFile(e.path), 0u) << e.path;
        for (const std::string& name : split(e.columns[2], ','))
            EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << e.path << " lacks frame " << name;
    }
}

TEST_F(AssetManifest, ParticleFilesBuildAnEmitter) {
    for (const Entry& e : entries) {
        if (e.kind != "particle") continue;
        engine::ParticleSystem* system = engine::ParticleSystem::create(e.path);
        ASSERT_NE(system, nullptr) << e.path;
        EXPECT_GT(system->getTotalParticles(), 0) << e.path;
    }
}

TEST_F(AssetManifest, SoundsPlayThroughTheAudioEngine) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const Entry& e : entries) {
        if (e.kind != "sound") continue;
        EXPECT_NE(audio.playEffect(e.path), 0u) << e.path;
        // Stopped before the next file, so that effects do not pile up while the loop runs.
        audio.stopAllEffects();
    }
}

TEST_F(AssetManifest, MusicPlaysAsBackgroundMusic) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const Entry& e : entries) {
        if (e.kind != "music") continue;
        audio.playBackgroundMusic(e.path);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << e.path;
        // Without this stop, a track still playing could make the check pass for the next file.
        audio.stopBackgroundMusic();
    }
}

TEST_F(AssetManifest, FontLicencesShipBesideTheFonts) {
    for (const Entry& e : entries) {
        if (e.kind != "licence") continue;
        std::optional<std::string> text = engine::FileUtils::getInstance().getStringFromFile(e.path);
        ASSERT_TRUE(text) << e.path;
        // Leaving out the first letter accepts both "License" and "license".
        EXPECT_NE(text->find("icense"), std::string::npos) << e.path;
    }
}

TEST_F(AssetManifest, FontsOpen) {
    for (const Entry& e : entries) {
        if (e.kind != "font") continue;
        // The backend is called directly here, not through the engine's resource lookup, so it
        // gets the full path.
        engine::backend::Font* font = engine::backend::openFontFile((kRoot / e.path).string(), 24, 0);
        ASSERT_NE(font, nullptr) << e.path << ": " << engine::backend::lastError();
        int width = 0, height = 0;
        EXPECT_TRUE(engine::backend::measureText(font, "QUONTA 9", &width, &height)) << e.path;
        EXPECT_GT(width, 0) << e.path;
        // This font is in none of the caches that TearDown empties, so the test has to close it
        // itself.
        engine::backend::closeFont(font);
    }
}

TEST_F(AssetManifest, StringsFilesParseToEntries) {
    for (const Entry& e : entries) {
        if (e.kind != "strings") continue;
        std::optional<std::string> bytes = engine::FileUtils::getInstance().getStringFromFile(e.path);
        ASSERT_TRUE(bytes) << e.path;
        // Exactly 100 entries would fail. The bound catches a file that is found but yields little
        // or nothing when parsed.
        EXPECT_GT(StringsFile::parse(*bytes).size(), 100u) << e.path;
    }
}

}  // namespace
