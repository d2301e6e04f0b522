#pragma once
// The process-wide settings store opened in a fresh temporary folder for one test, so no test
// reads another's values or the player's data. On destruction the store goes back to memory and
// the folder is removed.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"

class TempSettingsStore {
public:
    TempSettingsStore() {
        char pattern[] = "/tmp/quonta-app-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr) << "cannot make a temporary folder";
        folder_ = made ? made : "";
        EXPECT_TRUE(engine::SettingsStore::openShared(folder_)) << folder_;
    }
    ~TempSettingsStore() {
        engine::SettingsStore::openSharedInMemory();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempSettingsStore(const TempSettingsStore&) = delete;
    TempSettingsStore& operator=(const TempSettingsStore&) = delete;

    engine::SettingsStore& store() const { return engine::SettingsStore::getInstance(); }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};
