#pragma once
// The process-wide settings store opened in a fresh temporary folder for one test, so no test
// reads another's values or the player's data. On destruction the store goes back to memory and
// the folder is removed.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

class TempSettingsStore {
public:
    TempSettingsStore() {
        EXPECT_TRUE(engine::SettingsStore::openShared(folder_.string())) << folder_.string();
    }
    ~TempSettingsStore() { engine::SettingsStore::openSharedInMemory(); }
    TempSettingsStore(const TempSettingsStore&) = delete;
    TempSettingsStore& operator=(const TempSettingsStore&) = delete;

    engine::SettingsStore& store() const { return engine::SettingsStore::getInstance(); }
    std::string folder() const { return folder_.string(); }

private:
    quonta::test::TempFolder folder_{"app"};
};
