#pragma once
// The host activity's Java class, named once for both directions: the class whose static methods
// the game calls, and the prefix of the native methods it exports (the JNI naming rule: the
// class's binary name with "/" written "_"). Renaming the activity changes both lines together
// (and android/, where the Java class lives).

// The class as FindClass names it.
inline constexpr char kHostActivityClass[] = "org/quonta/game/QuontaActivity";

// The exported symbol of one native method of that class.
#define QUONTA_HOST_NATIVE(method) Java_org_quonta_game_QuontaActivity_##method
