// Planted for the layer check: the game may use the layers below it, not the application above.
#include "app/QuontaApp.h"
#include "campaign/GameLevel.h"
#include "core/StoredKeys.h"
#include "game/PlayModel.h"
#include "rules/Board.h"
#include "ui/Utilities.h"
