package android.graphics;

/** Stand-in: only what QuontaActivity uses. */
public final class Color {
    public static int argb(int alpha, int red, int green, int blue) {
        return alpha << 24 | red << 16 | green << 8 | blue;
    }
}
