#pragma once
// Resources in memory for the strings tests: files by folder, and a record of the search paths.

#include "bridge/ResourceReader.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class FakeResourceReader : public ResourceReader {
public:
    // Files as (folder, name) -> bytes; "" is the resource root.
    std::map<std::pair<std::string, std::string>, std::string> files;
    std::vector<std::string> searchPaths{""};
    int reads = 0;

    bool hasSearchPath(const std::string& folder) const override {
        return std::find(searchPaths.begin(), searchPaths.end(), folder) != searchPaths.end();
    }
    void addSearchPath(const std::string& folder) override { searchPaths.push_back(folder); }
    std::optional<std::string> read(const std::string& fileName) override {
        ++reads;
        for (const std::string& folder : searchPaths) {
            const auto found = files.find({folder, fileName});
            if (found != files.end()) return found->second;
        }
        return std::nullopt;
    }
};
