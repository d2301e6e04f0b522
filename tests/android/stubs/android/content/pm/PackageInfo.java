package android.content.pm;

/** Stand-in: only what QuontaActivity uses. */
public class PackageInfo {
    public String versionName;
    /** @deprecated as on the platform: use getLongVersionCode() from Android 9 on. */
    @Deprecated public int versionCode;
    public long getLongVersionCode() { return versionCode; }
}
