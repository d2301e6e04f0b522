package android.util;

/** Stand-in: only what QuontaActivity uses. */
public final class Log {
    public static int w(String tag, String message, Throwable error) { return 0; }
}
