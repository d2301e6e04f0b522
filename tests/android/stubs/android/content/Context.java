package android.content;

/** Stand-in: only what QuontaActivity uses, so javac can check it without an SDK. */
public abstract class Context {
    public abstract String getString(int id);
    public abstract String getPackageName();
    public abstract java.io.File getCacheDir();
    public abstract android.content.res.AssetManager getAssets();
    public abstract android.content.pm.PackageManager getPackageManager();
    public abstract void startActivity(Intent intent);
}
