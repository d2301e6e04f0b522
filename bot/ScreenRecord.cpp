/*
 * A dump's text is parsed into a JSON tree, whose fields are then copied into a plain record that
 * no longer depends on the tree. Only text that is not a JSON object is refused; absent fields and
 * fields of the wrong kind take defaults. The board's fields are read only when the dump has a
 * board. The button search works on the finished record and relies on the buttons being in the
 * order of the dump.
 */
#include "bot/ScreenRecord.h"

#include "bot/Json.h"

namespace bot {

namespace {

// A missing object or coordinate reads as 0.
engine::Vec2 pointOf(const JsonValue& v) {
    return engine::Vec2(static_cast<float>(v["x"].asNumber()), static_cast<float>(v["y"].asNumber()));
}

}  // namespace

std::optional<ScreenRecord> ScreenRecord::parse(const std::string& json, std::string* error) {
    std::string why;
    const JsonValue root = JsonValue::parse(json, &why);
    if (root.kind() != JsonValue::Kind::KindObject) {
        // The reason is empty when the text was valid JSON of another kind, such as an array, so
        // that case gets its own message.
        if (error) *error = why.empty() ? "not a JSON object" : why;
        return std::nullopt;
    }
    ScreenRecord r;
    r.scene = root["scene"].asString();
    for (const JsonValue& o : root["overlays"].items()) r.overlays.push_back(o.asString());
    for (const JsonValue& b : root["buttons"].items()) {
        // A button that does not say whether it is enabled counts as enabled.
        r.buttons.push_back({b["title"].asString(), b["enabled"].asBool(true), pointOf(b)});
    }
    // The presence of the member decides, so a board without cells still makes this a play screen.
    if (root.has("board")) {
        r.hasBoard = true;
        r.level = root["level"].asInt();
        r.score = root["score"].asInt();
        r.turns = root["turns"].asInt();
        r.gold = root["gold"].asInt();
        r.silver = root["silver"].asInt();
        r.remainingSeconds = root["remainingSeconds"].asInt();
        r.runningTotal = root["runningTotal"].asInt();
        for (const JsonValue& s : root["selection"].items()) r.selection.push_back(s.asInt());
        r.runningTotalAt = pointOf(root["runningTotalAt"]);
        for (const JsonValue& c : root["board"].items()) {
            // The default of -1 makes a cell without an index fail the range test, which also
            // keeps the write to the fixed cellAt array within its bounds.
            const int index = c["index"].asInt(-1);
            if (index < 0 || index >= kBoardCellCount) continue;
            QuontaNode cell;
            cell.op = static_cast<Op>(c["op"].asInt(OpNone));
            cell.number = c["number"].asInt();
            cell.stoneDirection = static_cast<StoneDirections>(c["stoneDirection"].asInt());
            cell.spare = c["spare"].asInt();
            cell.gold = c["gold"].asInt();
            // If two entries share an index, the later one replaces the earlier.
            r.board[index] = cell;
            r.cellAt[index] = pointOf(c);
        }
        r.touchLive = root["touchLive"].asBool();
        for (const JsonValue& g : root["goals"].items()) {
            r.goals.push_back({g["id"].asInt(-1), g["text"].asString(), g["progress"].asInt(), g["target"].asInt(1),
                               g["done"].asBool()});
        }
    }
    if (root.has("lever")) {
        // The lever is set only when the dump has one, so its absence differs from a lever that
        // takes no touch.
        const JsonValue& l = root["lever"];
        r.lever = ScreenLever{pointOf(l), pointOf(l["pullTo"]), l["live"].asBool(), l["rare"].asBool()};
    }
    r.revealed = root["revealed"].asString();
    return r;
}

// The pointer refers into buttons, so it holds only while the record lives and its buttons are
// unchanged.
const ScreenButton* ScreenRecord::button(const std::string& title) const {
    const ScreenButton* offScreen = nullptr;
    // Searching from the end finds the front-most button first.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (it->title != title || !it->enabled) continue;
        if (it->at.x >= 0.f && it->at.x <= 320.f) return &*it;
        // The first match outside the width is remembered while the search goes on: with one at x
        // 480 in front and one at x 160 behind it, the one at 160 is returned.
        if (!offScreen) offScreen = &*it;
    }
    return offScreen;
}

}  // namespace bot
