#include "game/SelectedTile.h"

#include "game/GameTile.h"

SelectedTile* SelectedTile::createSelectedTile(const std::string& imageName) {
    auto* marker = new SelectedTile();
    marker->autorelease();
    // A missing picture is logged; the pool then takes the empty marker away.
    if (!GameTile::showPicture(*marker, imageName.empty() ? kDefaultImage : imageName)) return nullptr;
    return marker;
}
