package android.app;

/** Stand-in: only what QuontaActivity uses, so javac can check it without an SDK. */
public class Activity extends android.content.Context {
    protected void onCreate(android.os.Bundle savedInstanceState) {}
    protected void onDestroy() {}
    public final void runOnUiThread(Runnable action) { action.run(); }
    @Override public void startActivity(android.content.Intent intent) {}
    @Override public String getString(int id) { return ""; }
    @Override public String getPackageName() { return ""; }
    @Override public java.io.File getCacheDir() { return new java.io.File("."); }
    @Override public android.content.res.AssetManager getAssets() { return new android.content.res.AssetManager(); }
    @Override public android.content.pm.PackageManager getPackageManager() { return new android.content.pm.PackageManager(); }
    public android.view.LayoutInflater getLayoutInflater() { return new android.view.LayoutInflater(); }
    public android.view.Window getWindow() { return new android.view.Window(); }
}
