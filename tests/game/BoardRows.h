#pragma once
// Boards for tests, written as the player sees them: five rows, top row first.

#include <initializer_list>
#include <sstream>
#include <string>

#include "rules/Board.h"
#include "rules/QuontaNode.h"

namespace play {

// A board written as five rows, top row first, five tokens each: a digit (a trailing '*' makes it
// gold), "+", "-", "x", or a block by the side of its dot: "U", "L", "B", "R".
inline Board boardFromRows(std::initializer_list<const char*> rowsTopFirst) {
    Board board;
    int row = kBoardRows - 1;
    for (const char* text : rowsTopFirst) {
        std::istringstream in(text);
        std::string token;
        int col = 0;
        while (in >> token) {
            QuontaNode cell;
            const char c = token[0];
            if (c >= '1' && c <= '9') {
                cell = QuontaNode::numberCell(c - '0', token.size() > 1 && token[1] == '*');
            } else if (c == '+') {
                cell = QuontaNode::operatorCell(OpPlus);
            } else if (c == '-') {
                cell = QuontaNode::operatorCell(OpMinus);
            } else if (c == 'x') {
                cell = QuontaNode::operatorCell(OpMultiply);
            } else {
                const StoneDirections side = c == 'U' ? StoneUp : c == 'L' ? StoneLeft : c == 'B' ? StoneBottom : StoneRight;
                cell = QuontaNode::blockCell(side);
            }
            board[row * kBoardColumns + col] = cell;
            ++col;
        }
        --row;
    }
    return board;
}

// A board with many chains to 9 everywhere, so the game never ends under a test.
inline Board openBoard() {
    return boardFromRows({
        "4 + 5 x 1",
        "2 - 3 + 6",
        "3 x 3 - 1",
        "8 + 1 x 9",
        "4 + 5 - 2",
    });
}

}  // namespace play
