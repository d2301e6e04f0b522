package android.os;

/** Stand-in: only what QuontaActivity uses. */
public class Build {
    public static class VERSION {
        public static final int SDK_INT = 21;
    }
    public static class VERSION_CODES {
        public static final int P = 28;
    }
}
