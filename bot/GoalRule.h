#pragma once
// What a level's goal asks, read from its text as the goals panel shows it in English ("Make nine
// with at least two multiplies.", "Reach 3000 points score.", "Make nine 10 times in a row.").
// The bot plays by these; a text it cannot read is a goal it does not aim for.

#include <string>

namespace bot {

struct GoalRule {
    enum class Kind {
        KindUnknown,
        KindThrees,          // at least `count` 3s in the chain
        KindWithout,         // no operator `op` in the chain
        KindOnly,            // at least one of each of `op` and `op2`, and no other operator
        KindOperators,       // at least `count` operators
        KindOfOperator,      // at least `count` of operator `op`
        KindBlocks,          // at least `count` blocks destroyed in one turn
        KindScore,           // the game's score reaches `points` on a turn that makes nine
        KindScoreInTurns,    // the score reaches `points` while no more than `turns` turns were played
        KindRow,             // a whole row taken
        KindColumn,          // a whole column taken
        KindStreak,          // `count` nines in a row
        KindUseItem,
        KindUseHint,
    };
    enum class Operator { OperatorPlus, OperatorMinus, OperatorMultiply };

    Kind kind = Kind::KindUnknown;
    int count = 0;
    int points = 0;
    int turns = 0;
    Operator op = Operator::OperatorPlus;
    Operator op2 = Operator::OperatorPlus;

    static GoalRule of(const std::string& text);
};

}  // namespace bot
