// Planted for the layer check: the rules reaching up into the play screen must be refused.
#include "rules/Score.h"

#include <vector>

#include "game/HelloWorld.h"
