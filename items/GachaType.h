#pragma once
// The two gacha machines and what a play on each costs. A normal play takes 2 silver coins and
// draws among the items of 2 stars or fewer; a rare play takes 10 gold coins and draws among all.
// Any value other than GachaTypeNormal counts as rare (stored and passed values are trusted only
// that far).

#include <cstdint>

enum GachaType : int32_t {
    GachaTypeNormal = 0,  // silver coins
    GachaTypeRare = 1,    // gold coins
};

namespace GachaPrice {
inline constexpr int kNormalSilver = 2;
inline constexpr int kRareGold = 10;

inline constexpr bool isRare(GachaType type) { return type != GachaTypeNormal; }
// The coins one play of `type` costs, in the coin that machine takes.
inline constexpr int priceOf(GachaType type) { return isRare(type) ? kRareGold : kNormalSilver; }
// True when the balance of the machine's coin pays for one play.
inline constexpr bool canAfford(GachaType type, int gold, int silver) {
    return isRare(type) ? gold >= kRareGold : silver >= kNormalSilver;
}
}  // namespace GachaPrice
