#pragma once
// A fresh folder for one settings-store test, removed afterwards, with the store file's path and
// the files moved aside in it; and the small file helpers those tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace store_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class StoreFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dir = temp.path();
    }
    fs::path file() const { return dir / engine::SettingsStore::kFileName; }
    // The store files moved aside (their journals left out).
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    quonta::test::TempFolder temp{"settings"};
    fs::path dir;
};

}  // namespace store_test
