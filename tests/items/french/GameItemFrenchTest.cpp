// Item texts in French, in a program of its own: the strings lookup is process-wide and keeps the
// first language it loads.

#include "items/GameItem.h"

#include <gtest/gtest.h>

#include "core/EngineResourceReader.h"
#include "bridge/LocalizedString.h"
#include "engine/platform/Device.h"

namespace {

TEST(GameItemInFrench, NamesKindsFromTheShippedFileWithTheNumberFilledIn) {
    engine::Device::setLanguageCode("fr");
    static EngineResourceReader reader;  // lives as long as the process-wide table
    LocalizedString::connect(&reader, [] { return std::string("fr"); });
    EXPECT_EQ(GameItem{GameItemTypeRemoveNumber}.stringRepresentation(), "Retirer un chiffre");
    EXPECT_EQ(GameItem{GameItemTypeFiveTilesToNumber1}.stringRepresentation(), "Remplacer 5 tuiles par le chiffre 1");
    EXPECT_EQ(GameItem{GameItemTypeFiveTilesToNumber9}.stringRepresentation(), "Remplacer 5 tuiles par le chiffre 9");
    EXPECT_EQ(GameItem{GameItemTypeReplaceAllBlocks}.stringRepresentation(),
              "Remplacer tous les blocs par des chiffres et des opérateurs");
    EXPECT_EQ(GameItem{static_cast<GameItemType>(29)}.stringRepresentation(), "");
}

}  // namespace
