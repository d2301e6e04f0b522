/*
 * Builds each event as one complete JSON line and flushes it at once, so lines already written
 * outlast a crash of the program. Fields carry their own leading comma, which lets callers join
 * them freely after the event name.
 */
#include "bot/BotLog.h"

#include <cerrno>
#include <cstring>

#include "engine/host/SceneProbe.h"

namespace bot {

BotLog::~BotLog() {
    if (file_) std::fclose(file_);
}

bool BotLog::open(const std::string& path, std::string* error) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    // After a failed open the handle is null, so later writes do nothing and the destructor has
    // nothing to close.
    if (!file_ && error) *error = std::strerror(errno);
    return file_ != nullptr;
}

void BotLog::write(const std::string& event, const std::string& members) {
    if (!file_) return;
    const std::string line = "{\"event\":" + engine::jsonString(event) + members + "}\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

std::string BotLog::field(const std::string& key, long long value) {
    return "," + engine::jsonString(key) + ":" + std::to_string(value);
}

std::string BotLog::field(const std::string& key, const std::string& text) {
    return "," + engine::jsonString(key) + ":" + engine::jsonString(text);
}

std::string BotLog::goals(const std::vector<LoggedGoal>& goals) {
    std::string out = ",\"goals\":[";
    for (size_t i = 0; i < goals.size(); ++i) {
        if (i) out += ",";
        // The name comes first without a comma because field() adds one before each later member.
        out += "{\"name\":" + engine::jsonString(goals[i].name) + field("done", goals[i].done) +
               field("target", goals[i].target) + "}";
    }
    return out + "]";
}

}  // namespace bot
