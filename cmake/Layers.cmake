# The game's layers, lowest first: the desktop build adds one target each, the Android build
# compiles them all into libquonta.so. One list, so both builds always hold the same game.
set(QUONTA_LAYERS rules engine bridge core ui campaign items game modes screens app)
