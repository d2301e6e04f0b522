/*
 * Turns the running play screen into one line of JSON and writes it to a file. The text is built
 * by appending, so the order of the statements is the order of the keys. Game values come from the
 * screen's model; tap positions come from its nodes, converted to world space. The whole text is
 * in memory before the file is opened.
 */
#include "game/PlayScreenDump.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/host/SceneProbe.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/HelloWorld.h"

namespace {

// A design-point coordinate to one decimal, so scripts can tap it and dumps stay comparable.
std::string point(float value) {
    // Rounds once, to whole tenths, then splits the integer: 12.34 gives 123, printed as 12 and 3,
    // so "12.3".
    const long tenths = std::lround(value * 10.f);
    std::string text = std::to_string(tenths / 10) + "." + std::to_string(std::labs(tenths % 10));
    // For -12.3 the quotient carries the minus sign, but -0.4 gives -4 tenths and a quotient of 0,
    // which alone would print "0.4".
    if (tenths < 0 && tenths / 10 == 0) text = "-" + text;
    return text;
}

std::string worldPoint(engine::Vec2 p) { return "\"x\":" + point(p.x) + ",\"y\":" + point(p.y); }

}  // namespace

std::string PlayScreenDump::toJson(const HelloWorld& screen) {
    const PlayModel& model = screen.getModel();
    std::string out = "{\"level\":";
    out += std::to_string(model.gameLevel ? model.gameLevel->levelNumber : 0);
    out += ",\"score\":" + std::to_string(model.score);
    out += ",\"turns\":" + std::to_string(model.turns);
    out += ",\"gold\":" + std::to_string(model.goldCount);
    out += ",\"silver\":" + std::to_string(model.silverCount);
    out += ",\"remainingSeconds\":" + std::to_string(model.remainingSeconds);
    out += ",\"runningTotal\":" + std::to_string(model.shownTotal());
    out += ",\"selection\":[";
    bool first = true;
    for (int index : model.selection) {
        if (!first) out += ',';
        first = false;
        out += std::to_string(index);
    }
    out += "]";
    // Without a label the key is left out altogether, not written as null.
    if (const engine::Node* total = screen.getRunningTotalLabel()) {
        const engine::Size size = total->getContentSize();
        out += ",\"runningTotalAt\":{" +
               worldPoint(total->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f))) + "}";
    }
    out += ",\"board\":[";
    first = true;
    for (const auto& [index, cell] : model.board) {
        if (!first) out += ',';
        first = false;
        out += "{\"index\":" + std::to_string(index) + ",\"op\":" + std::to_string(static_cast<int>(cell.op)) +
               ",\"number\":" + std::to_string(cell.number) +
               ",\"stoneDirection\":" + std::to_string(static_cast<int>(cell.stoneDirection)) +
               ",\"spare\":" + std::to_string(cell.spare) + ",\"gold\":" + std::to_string(cell.gold);
        // Where a script taps the cell: its home point on the screen, in design points.
        if (const engine::Node* boardNode = screen.getBoardNode()) {
            // worldPoint returns bare members without braces, so x and y join the cell's own
            // object; with no board node they are absent.
            out += ',';
            out += worldPoint(boardNode->convertToWorldSpace(screen.getTilePosition(index)));
        }
        out += "}";
    }
    out += "]";
    // What the screen shows of the level: each goal with its text and how far it has come (the
    // goals panel), and whether the board takes a touch now (the tiles have settled).
    out += ",\"touchLive\":";
    // The conditional takes the whole && chain as its test, so all three conditions must hold for
    // "true".
    out += screen.isTouchEnabled() && model.isBetweenTurns && !model.isTakingChain ? "true" : "false";
    out += ",\"goals\":[";
    if (model.gameLevel) {
        first = true;
        for (const Mission& goal : model.gameLevel->missions) {
            if (!first) out += ',';
            first = false;
            // The goal's text is free text, so it goes through jsonString, which also has to
            // supply the quotes.
            out += "{\"id\":" + std::to_string(static_cast<int>(goal.identifier)) +
                   ",\"text\":" + engine::jsonString(goal.stringRepresentation()) +
                   ",\"progress\":" + std::to_string(goal.progress) + ",\"target\":" + std::to_string(goal.target) +
                   ",\"done\":" + (model.gameLevel->hasCompleted(goal.identifier) ? "true" : "false") + "}";
        }
    }
    out += "]";
    out += "}\n";
    return out;
}

bool PlayScreenDump::writeRunningPlayScreen(const std::string& path) {
    const HelloWorld* screen = HelloWorld::fromScene(engine::Director::getInstance().getRunningScene());
    if (!screen) {
        engine::log("dump: no play screen is running; %s not written", path.c_str());
        return false;
    }
    const std::string json = toJson(*screen);
    // Binary mode keeps the newline a single byte on every platform. Opening truncates an existing
    // file, so a call that finds no play screen returns earlier and leaves an old dump alone.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::log("dump: cannot write %s", path.c_str());
        return false;
    }
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    // A separate statement, so the handle is released even after a short write. Buffered bytes may
    // go out only here, which is why a failing close also counts as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) engine::log("dump: %s was not written whole", path.c_str());
    return written && closed;
}
