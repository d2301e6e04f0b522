/*
 * Goal texts are matched one pattern after another, and the first that fits sets the kind and its
 * numbers. Counts and operators written as words go through two small helpers, whose refusal sends
 * the text on to the next pattern. A text that fits none keeps KindUnknown.
 */
#include "bot/GoalRule.h"

#include <cstdio>
#include <cstring>

namespace bot {

namespace {

// 0 means the word is not a count; callers test for it before they accept the text.
int countWord(const std::string& word) {
    if (word == "a" || word == "an" || word == "one") return 1;
    if (word == "two") return 2;
    if (word == "three") return 3;
    if (word == "four") return 4;
    if (word == "five") return 5;
    return 0;
}

// Matching by prefix takes singular and plural alike, such as multiply and multiplies. On an
// unknown word op is left as it was.
bool operatorWord(const std::string& word, GoalRule::Operator* op) {
    if (word.rfind("plus", 0) == 0) *op = GoalRule::Operator::OperatorPlus;
    else if (word.rfind("minus", 0) == 0) *op = GoalRule::Operator::OperatorMinus;
    else if (word.rfind("multipl", 0) == 0) *op = GoalRule::Operator::OperatorMultiply;
    else return false;
    return true;
}

}  // namespace

GoalRule GoalRule::of(const std::string& text) {
    GoalRule r;
    int a = 0, b = 0;
    char w1[32] = {}, w2[32] = {};
    // The longer text must be tried first. sscanf counts the values it read and does not report a
    // mismatch after the last one, so the plain score pattern below would also accept this text
    // and lose the turn limit.
    if (std::sscanf(text.c_str(), "Reach %d points score in the first %d turns.", &a, &b) == 2) {
        r.kind = Kind::KindScoreInTurns;
        r.points = a;
        r.turns = b;
    } else if (std::sscanf(text.c_str(), "Reach %d points score.", &a) == 1) {
        r.kind = Kind::KindScore;
        r.points = a;
    } else if (std::sscanf(text.c_str(), "Make nine %d times in a row.", &a) == 1) {
        r.kind = Kind::KindStreak;
        r.count = a;
    } else if (text == "Make nine with two 3s.") {
        r.kind = Kind::KindThrees;
        // The text is matched whole, so the count is fixed here and not read.
        r.count = 2;
    } else if (std::sscanf(text.c_str(), "Make nine without %31[a-z].", w1) == 1 && operatorWord(w1, &r.op)) {
        r.kind = Kind::KindWithout;
    } else if (std::sscanf(text.c_str(), "Make nine with only %31[a-z] and %31[a-z].", w1, w2) == 2 &&
               operatorWord(w1, &r.op) && operatorWord(w2, &r.op2)) {
        r.kind = Kind::KindOnly;
    } else if (std::sscanf(text.c_str(), "Make nine with at least %31[a-z] %31[a-z].", w1, w2) == 2 &&
               countWord(w1) > 0) {
        r.count = countWord(w1);
        // With "at least two multiplies" the count is 2 and the operator is multiply; with "at
        // least three operators" any operator counts. Another second word leaves the kind unknown.
        if (std::strncmp(w2, "operator", 8) == 0) r.kind = Kind::KindOperators;
        else if (operatorWord(w2, &r.op)) r.kind = Kind::KindOfOperator;
    } else if (std::sscanf(text.c_str(), "Destroy %31[a-z] block", w1) == 1 && countWord(w1) > 0) {
        r.kind = Kind::KindBlocks;
        // The pattern reads a word of letters only, so both "a block" and "three blocks" fit,
        // while a number in digits does not.
        r.count = countWord(w1);
    } else if (text == "Remove all tiles in a row.") {
        r.kind = Kind::KindRow;
    } else if (text == "Remove all tiles in a column.") {
        r.kind = Kind::KindColumn;
    } else if (text == "Use an item.") {
        r.kind = Kind::KindUseItem;
    } else if (text == "Use a hint.") {
        r.kind = Kind::KindUseHint;
    }
    return r;
}

}  // namespace bot
