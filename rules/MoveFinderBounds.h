#pragma once
// Quick verdicts that let the move finder skip searches the rules would lose anyway; each answers
// for every order of trial, so no verdict and no path of the rules changes. Internal to the finder.

#include "rules/MoveFinderPool.h"

namespace move_finder_detail {

// Whether some x op y answer for t exists in the pool, whatever the order the rules try them in:
// a quick no for the three-cell checks, which fail on most calls of the deep search. True also
// where it cannot tell (targets no play reaches), so the ordered walk decides.
bool anyPairMakes(Target t, const Pool& pool);

// The largest value any chain of this pool can reach, read left to right (see the .cpp).
Target largestReachable(const Pool& pool);

}  // namespace move_finder_detail
