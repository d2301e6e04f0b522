/*
 * Connects the strings lookup to the engine: one reader for the files and one callback for the
 * device language. A read first resolves the name to a full path, and a name that does not resolve
 * ends as nullopt without any file being opened.
 */
#include "core/EngineResourceReader.h"

#include <algorithm>

#include "bridge/LocalizedString.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

EngineResourceReader::EngineResourceReader() : EngineResourceReader(engine::FileUtils::getInstance()) {}

bool EngineResourceReader::hasSearchPath(const std::string& folder) const {
    const std::vector<std::string>& paths = files_.getSearchPaths();
    return std::find(paths.begin(), paths.end(), folder) != paths.end();
}

void EngineResourceReader::addSearchPath(const std::string& folder) { files_.addSearchPath(folder, false); }

std::optional<std::string> EngineResourceReader::read(const std::string& fileName) {
    const std::string path = files_.fullPathForFilename(fileName);
    if (path.empty()) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::log("strings: no '%s' for this language; texts stay in English", fileName.c_str());
        }
        return std::nullopt;
    }
    return files_.getStringFromFile(path);
}

// The static pointer is initialised once, so a repeated call connects the same reader again, and
// its record of having logged a missing file survives.
void connectLocalizedStrings() {
    // Lives for the process: the table may consult it on any later lookup.
    static EngineResourceReader* const reader = new EngineResourceReader();
    LocalizedString::connect(reader, [] { return engine::Device::getLanguageCode(); });
}
