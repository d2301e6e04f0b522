#pragma once
// What the in-game menu tells the play screen. It lives beside the play screen, below the
// screens that show the menu, so the menu can include it.

class MenuLayerDelegate {
public:
    virtual ~MenuLayerDelegate() = default;
    // The night-mode switch was turned on or off.
    virtual void didToggleNightMode(bool on) = 0;
};
