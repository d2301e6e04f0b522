/*
 * Turns an item kind into its text, rarity, stars and odds by way of its catalogue row, and draws
 * random items for the gacha. A draw has two steps: an odds value narrows the kinds to a list of
 * candidates, then a freshly seeded engine picks one of them uniformly and itemForType fills in
 * the rest. The lookups answer a missing row with fixed fallbacks, so a kind read back from a
 * store can be passed to them unchecked.
 */
#include "items/GameItem.h"

#include <random>

#include "core/GameRandom.h"
#include "bridge/Format.h"
#include "bridge/LocalizedString.h"
#include "items/GameItemKinds.h"
#include "rules/RandomSource.h"

namespace {

constexpr std::array<float, kGameItemProbabilityCount> kThresholds{0.01f, 0.1f, 0.4f, 0.8f, 1.0f};

// A uniform index in [0, n) from `engine`, unbiased: raw outputs at or above scale * n are drawn
// again and the index is the raw output divided by scale, scale = floor((2^32 - 1) / n). Written
// out so a seed gives the same kind on every standard library.
int uniformIndex(std::mt19937& engine, int n) {
    // n must be at least 1, since it divides here. For n = 29, scale is 148102320 and past is
    // 4294967280, so only the top 16 outputs are redrawn and the largest accepted one, 4294967279,
    // gives index 28.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t scale = std::uint64_t{0xFFFFFFFFu} / range;
    const std::uint64_t past = scale * range;
    std::uint64_t raw;
    do {
        raw = engine();
    } while (raw >= past);
    return static_cast<int>(raw / scale);
}

}  // namespace

std::string GameItem::stringRepresentation() const {
    const GameItemKind* kind = gameItemKind(type);
    if (kind == nullptr) return {};
    // These nine kinds share one text with a %d in it; returned through the plain lookup below, it
    // would show the placeholder instead of the number.
    if (type >= GameItemTypeFiveTilesToNumber1 && type <= GameItemTypeFiveTilesToNumber9) {
        return Format::localized("Replace 5 tiles with number %d", type - GameItemTypeRemoveAllBlocks);
    }
    return LocalizedString::localizedString(kind->text);
}

GameItem GameItem::itemForType(GameItemType type) {
    return GameItem{type, rarityForType(type), starsForType(type), probabilityForType(type)};
}

bool GameItem::isKnownType(GameItemType type) { return gameItemKind(type) != nullptr; }

GameItemRarity GameItem::rarityForType(GameItemType type) {
    const GameItemKind* kind = gameItemKind(type);
    return kind ? kind->rarity : GameItemRarityNormal;
}

int GameItem::starsForType(GameItemType type) {
    const GameItemKind* kind = gameItemKind(type);
    return kind ? kind->stars : 1;
}

float GameItem::probabilityValue(GameItemProbability probability) {
    const int value = static_cast<int>(probability);
    return value >= 0 && value < kGameItemProbabilityCount ? kThresholds[static_cast<std::size_t>(value)] : 0.0f;
}

float GameItem::probabilityForType(GameItemType type) {
    const GameItemKind* kind = gameItemKind(type);
    return kind ? probabilityValue(kind->probabilityClass) : 1.0f;
}

std::vector<GameItemType> GameItem::possibleTypesForRandomProbability(double r, GameItemRarity rarity) {
    std::vector<GameItemType> types;
    if (rarity == GameItemRarityNormal) {
        for (auto kind = kGameItemKinds.rbegin(); kind != kGameItemKinds.rend(); ++kind) {
            // Only stars are tested, so kinds 23 and 24 pass although their rarity is rare; 21 of
            // the 29 kinds qualify.
            if (kind->stars <= 2) types.push_back(kind->type);
        }
        return types;
    }
    for (int k = 0; k < kGameItemProbabilityCount; ++k) {
        const auto probabilityClass = static_cast<GameItemProbability>(k);
        // r = 0.25 passes over 0.01 and 0.1 and stops at 0.4, giving kinds 5 and 6. 0.01f widens
        // to slightly less than 0.01, so r = 0.01 already falls in the second class.
        if (r > static_cast<double>(probabilityValue(probabilityClass))) continue;
        for (const GameItemKind& kind : kGameItemKinds) {
            if (kind.probabilityClass == probabilityClass) types.push_back(kind.type);
        }
        break;
    }
    return types;
}

GameItem GameItem::randomItem(GameItemRarity rarity) { return randomItem(rarity, GameRandom::source()); }

GameItem GameItem::randomItem(GameItemRarity rarity, RandomSource& random) {
    std::mt19937 engine(random.engineSeed());
    const double r = random.oddsDraw();
    const std::vector<GameItemType> candidates = possibleTypesForRandomProbability(r, rarity);
    // No candidate only when r lies outside [0, 1]; any kind is then as good as another.
    const GameItemType type =
        candidates.empty()
            ? static_cast<GameItemType>(uniformIndex(engine, kGameItemTypeCount))
            : candidates[static_cast<std::size_t>(uniformIndex(engine, static_cast<int>(candidates.size())))];
    return itemForType(type);
}
