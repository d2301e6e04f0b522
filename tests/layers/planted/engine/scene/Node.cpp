// Planted for the layer check: SDL outside the backend, and a path climbing out of the engine.
#include "engine/scene/Node.h"

#include <SDL.h>

#include "../../game/HelloWorld.h"
