#include "game/SelectedTile.h"

SelectedTile* SelectedTile::createSelectedTile(const std::string& imageName) {
    auto* marker = new SelectedTile();
    marker->autorelease();
    // setTexture logs a missing picture; the pool then takes the empty marker away.
    if (!marker->setTexture(imageName.empty() ? kDefaultImage : imageName)) return nullptr;
    return marker;
}
