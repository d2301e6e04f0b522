#pragma once
// The settings store of a desktop program an end-to-end test is about to start: written in the
// program's data folder before it runs, then closed again, so the test's own process keeps an
// in-memory store.

#include <string>

#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"

namespace quonta::test {

// A returning player: the tutorial and the campaign levels' goals are seen and the next launch
// opens `page` ("CAMPAIGN_PAGE_KEY", "ENDLESS_PAGE_KEY" or the title's key), with sound and music
// on as a first launch leaves them.
inline void prepareReturningPlayer(const std::string& dataFolder, const char* page = StoredKeys::CAMPAIGN_PAGE_KEY) {
    engine::SettingsStore::openShared(dataFolder);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
    store.setBool(StoredKeys::PLAY_SOUND_KEY, true);
    store.setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
    store.setString(StoredKeys::LAST_PAGE_KEY, page);
    for (int level = 1; level <= 13; ++level) store.setBool(StoredKeys::levelGoalsSeenKey("", level), true);
    store.flush();
    engine::SettingsStore::openSharedInMemory();
}

// Runs `use` on the store of a program's data folder (before the program starts, or after it
// ended, as its next launch reads it) and returns what `use` returns; the test's own process is
// back on an in-memory store afterwards.
template <class Use>
auto withProgramStore(const std::string& dataFolder, Use use) {
    engine::SettingsStore::openShared(dataFolder);
    auto value = use(engine::SettingsStore::getInstance());
    engine::SettingsStore::openSharedInMemory();
    return value;
}

}  // namespace quonta::test
