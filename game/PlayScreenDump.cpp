#include "game/PlayScreenDump.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/HelloWorld.h"
#include "rules/Evaluation.h"

std::string PlayScreenDump::toJson(const HelloWorld& screen) {
    const Board& board = screen.getBoardCells();
    std::string out = "{\"level\":";
    out += std::to_string(screen.getGameLevel() ? screen.getGameLevel()->levelNumber : 0);
    out += ",\"score\":" + std::to_string(screen.getScore());
    out += ",\"turns\":" + std::to_string(screen.getTurns());
    out += ",\"gold\":" + std::to_string(screen.getGoldCount());
    out += ",\"silver\":" + std::to_string(screen.getSilverCount());
    out += ",\"remainingSeconds\":" + std::to_string(screen.getRemainingSeconds());
    out += ",\"runningTotal\":" + std::to_string(totalFromAnswers(screen.getSelection(), board, true));
    out += ",\"selection\":[";
    bool first = true;
    for (int index : screen.getSelection()) {
        if (!first) out += ',';
        first = false;
        out += std::to_string(index);
    }
    out += "],\"board\":[";
    first = true;
    for (const auto& [index, cell] : board) {
        if (!first) out += ',';
        first = false;
        out += "{\"index\":" + std::to_string(index) + ",\"op\":" + std::to_string(static_cast<int>(cell.op)) +
               ",\"number\":" + std::to_string(cell.number) +
               ",\"stoneDirection\":" + std::to_string(static_cast<int>(cell.stoneDirection)) +
               ",\"spare\":" + std::to_string(cell.spare) + ",\"gold\":" + std::to_string(cell.gold) + "}";
    }
    out += "]}\n";
    return out;
}

bool PlayScreenDump::writeRunningPlayScreen(const std::string& path) {
    const HelloWorld* screen = HelloWorld::fromScene(engine::Director::getInstance().getRunningScene());
    if (!screen) {
        engine::log("dump: no play screen is running; %s not written", path.c_str());
        return false;
    }
    const std::string json = toJson(*screen);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::log("dump: cannot write %s", path.c_str());
        return false;
    }
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) engine::log("dump: %s was not written whole", path.c_str());
    return written && closed;
}
