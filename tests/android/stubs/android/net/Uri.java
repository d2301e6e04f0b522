package android.net;

/** Stand-in: only what QuontaActivity uses. */
public abstract class Uri implements android.os.Parcelable {
    public static Uri parse(String uriString) { return null; }
}
