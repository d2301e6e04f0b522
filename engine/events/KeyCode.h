#pragma once
// Keys the game and the hosts speak. Hosts map their own codes onto these: Escape and the Android
// back key both arrive as KeyBack. Letters and digits are contiguous, so KeyA + n is the n-th letter.

#include <cstdint>

namespace engine {

enum class KeyCode : uint16_t {
    KeyNone = 0,
    KeyBack,
    KeyEnter,
    KeySpace,
    KeyTab,
    KeyBackspace,
    KeyLeft,
    KeyRight,
    KeyUp,
    KeyDown,
    KeyMenu,
    Key0 = 48, Key1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9,
    KeyA = 65, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
};

}  // namespace engine
