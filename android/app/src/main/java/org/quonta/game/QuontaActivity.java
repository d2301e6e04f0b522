package org.quonta.game;

import android.content.Intent;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.graphics.Color;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.View;

import androidx.core.content.FileProvider;

import org.libsdl.app.SDLActivity;

import java.io.File;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The host activity of the game. The native library calls the four static methods below (by
 * these exact names and signatures) and implements the three native ones. The class name is
 * fixed: bridge/jni/HostActivity.h names it for both directions.
 *
 * Threads: the static methods are called on the engine's thread; each hands its work to the UI
 * thread. The native methods may be called from any thread (the library queues showOptions and
 * setAppVersionString for its own thread).
 */
public class QuontaActivity extends SDLActivity {
    private static final String TAG = "Quonta";
    private static QuontaActivity current;
    private View rateAndShareView;

    // [Native methods implemented by the game]
    public static native void showOptions();
    public static native void setAppVersionString(String version);
    public static native String localizedString(String key);

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "quonta"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        rateAndShareView = buildRateAndShareView();
        setAppVersionString(appVersion());
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    // [Static methods the game calls]

    /** Shows the row of rate, share and options buttons over the game's margins. */
    public static void showRateAndShareView() {
        onUiThread(activity -> activity.rateAndShareView.setVisibility(View.VISIBLE));
    }

    public static void hideRateAndShareView() {
        onUiThread(activity -> activity.rateAndShareView.setVisibility(View.GONE));
    }

    /** Paints the window behind the drawing surface; each channel 0..255. */
    public static void _setBackgroundColor(int alpha, int red, int green, int blue) {
        final int color = Color.argb(alpha, red, green, blue);
        onUiThread(activity -> activity.getWindow().getDecorView().setBackgroundColor(color));
    }

    /** Offers the text (and the picture, a path among the game's assets; "" for none) to share. */
    public static void share(String imagePath, String text) {
        onUiThread(activity -> activity.openShareSheet(imagePath, text));
    }

    // [Helpers]

    private interface UiWork {
        void run(QuontaActivity activity);
    }

    private static void onUiThread(UiWork work) {
        final QuontaActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> work.run(activity));
    }

    private View buildRateAndShareView() {
        View row = getLayoutInflater().inflate(R.layout.rate_and_share, mLayout, false);
        for (int id : new int[] {R.id.rate, R.id.share, R.id.options}) {
            android.widget.Button button = row.findViewById(id);
            button.setText(localizedString(button.getText().toString()));
        }
        row.findViewById(R.id.rate).setOnClickListener(v -> openStorePage());
        row.findViewById(R.id.share).setOnClickListener(
                v -> openShareSheet("", localizedString("I'm addicted to Quonta. Have you tried it? ")
                        + getString(R.string.store_page_url)));
        row.findViewById(R.id.options).setOnClickListener(v -> showOptions());
        row.setVisibility(View.GONE);
        mLayout.addView(row);
        return row;
    }

    private void openStorePage() {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(getString(R.string.store_page_url))));
        } catch (android.content.ActivityNotFoundException e) {
            Log.w(TAG, "no app can open the store page", e);
        }
    }

    private void openShareSheet(String imagePath, String text) {
        Intent send = new Intent(Intent.ACTION_SEND);
        send.putExtra(Intent.EXTRA_TEXT, text);
        send.setType("text/plain");
        Uri picture = imagePath.isEmpty() ? null : copyAssetForSharing(imagePath);
        if (picture != null) {
            send.putExtra(Intent.EXTRA_STREAM, picture);
            send.setType("image/jpeg");
            send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        }
        try {
            startActivity(Intent.createChooser(send, null));
        } catch (android.content.ActivityNotFoundException e) {
            Log.w(TAG, "no app takes the share", e);
        }
    }

    // The picture is an asset inside the package; other apps can only read it as a shared file.
    private Uri copyAssetForSharing(String assetPath) {
        File shared = new File(getCacheDir(), "shared");
        if (!shared.isDirectory() && !shared.mkdirs()) return null;
        File copy = new File(shared, new File(assetPath).getName());
        try (InputStream in = getAssets().open(assetPath); OutputStream out = new FileOutputStream(copy)) {
            byte[] buffer = new byte[16384];
            for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
        } catch (java.io.IOException e) {
            Log.w(TAG, "the share picture " + assetPath + " could not be read", e);
            return null;
        }
        return FileProvider.getUriForFile(this, getPackageName() + ".shared", copy);
    }

    // getLongVersionCode() exists from Android 9 on; older systems (down to minSdk 21) only have
    // the int field, which is the same number for this app.
    @SuppressWarnings("deprecation")
    private String appVersion() {
        try {
            PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
            long code = Build.VERSION.SDK_INT >= Build.VERSION_CODES.P ? info.getLongVersionCode() : info.versionCode;
            return info.versionName + " (" + code + ")";
        } catch (PackageManager.NameNotFoundException e) {
            return "";
        }
    }
}
