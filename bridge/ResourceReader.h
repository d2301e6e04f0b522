#pragma once
// The seam through which the localised-strings lookup reaches the game's resources: search
// paths relative to the resource root, and whole-file reads resolved through them. The engine's
// file utilities implement it for the game; tests implement it with bytes in memory.

#include <optional>
#include <string>

class ResourceReader {
public:
    virtual ~ResourceReader() = default;

    // True when `folder` (relative to the resource root, e.g. "fr.lproj") is already searched.
    virtual bool hasSearchPath(const std::string& folder) const = 0;
    // Appends `folder` to the end of the search paths.
    virtual void addSearchPath(const std::string& folder) = 0;
    // The bytes of the first file called `fileName` in search-path order, exactly as stored
    // (an empty file gives ""), or nullopt when none is found or it cannot be read.
    virtual std::optional<std::string> read(const std::string& fileName) = 0;
};
