#pragma once
// The strings lookup's door to the game's resources: search paths and whole-file reads of the
// engine's file utilities, so a strings file resolves like every other resource, inside the
// resource root. connectLocalizedStrings() plugs it and the device language into the lookup.

#include "bridge/ResourceReader.h"

namespace engine {
class FileUtils;
}

class EngineResourceReader final : public ResourceReader {
public:
    // Reads through `files` (borrowed; it must outlive this reader).
    explicit EngineResourceReader(engine::FileUtils& files) : files_(files) {}
    // Reads through the engine's process-wide file utilities.
    EngineResourceReader();

    bool hasSearchPath(const std::string& folder) const override;
    void addSearchPath(const std::string& folder) override;
    // A missing file is normal (no translation for this language): it logs one line the first
    // time only, since the lookup retries on every text while it has no table.
    std::optional<std::string> read(const std::string& fileName) override;

private:
    engine::FileUtils& files_;
    bool reportedMissing_ = false;
};

// Makes every later text lookup read "<language>.lproj/Localizable.strings" through the engine's
// file utilities, with the language the device reports when the first text is looked up.
// Idempotent; call it before the first lookup.
void connectLocalizedStrings();
