#pragma once
// What the bot did, as JSON lines (one object per line, flushed as written) for the balance tool.
// The events and their fields (names are kept; fields may be added):
//   {"event":"start","seed":S,"version":"..."}
//   {"event":"turn","game":g,"level":L,"turn":t,"chain":"3+6","length":n,"score":s,"coins":c,"silver":v}
//   {"event":"game_over","game":g,"level":L,"turns":t,"score":s,"goals":[{"name":"...","done":x,"target":y}]}
//   {"event":"level_complete","level":L,"games":g,"turns":t,"coins":c}   (games and turns spent on it)
//   {"event":"coins","delta":d,"reason":"level|gold|gacha|item|other","coins":c,"kind":"gold|silver"}
//   {"event":"gacha","kind":"normal|rare","cost":c,"item":"name"}
//   {"event":"item_used","item":"name","level":L}
//   {"event":"hint","level":L}
//   {"event":"end","reason":"campaign_complete|games_limit|stuck","games":g,"turns":t,"frames":f}
// `coins` is the gold balance, `silver` the silver one; `game` counts games from 1 over the run,
// `turn` the turns of that game.

#include <cstdio>
#include <string>
#include <vector>

namespace bot {

struct LoggedGoal {
    std::string name;
    int done = 0;
    int target = 1;
};

class BotLog {
public:
    BotLog() = default;
    ~BotLog();
    BotLog(const BotLog&) = delete;
    BotLog& operator=(const BotLog&) = delete;

    // Opens `path` for writing (truncated); false, with `error` saying why, when it cannot.
    bool open(const std::string& path, std::string* error);
    // Writes one line: `{"event":"name"` then `members` (",\"k\":v..." already JSON), then `}`.
    void write(const std::string& event, const std::string& members);

    // Helpers for members.
    static std::string field(const std::string& key, long long value);
    static std::string field(const std::string& key, const std::string& text);
    static std::string goals(const std::vector<LoggedGoal>& goals);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace bot
