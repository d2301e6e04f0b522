#pragma once
// A fresh folder under the system's temporary folder, owned by one test: made when the object is
// and removed with all it holds when the object goes, its permissions restored first so that a
// test which made it read-only still leaves nothing behind. A folder that cannot be made fails
// the test (path() is then empty), so no test runs against a shared or missing folder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace quonta::test {

class TempFolder {
public:
    // `tag` names the folder ("/tmp/quonta-<tag>-XXXXXX") so a leftover says which test made it.
    explicit TempFolder(std::string_view tag = "test") {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / ("quonta-" + std::string(tag) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        } else {
            ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        }
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        const auto all = std::filesystem::perms::owner_all;
        std::filesystem::permissions(path_, all, std::filesystem::perm_options::add, ignored);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            std::filesystem::permissions(it->path(), all, std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace quonta::test
