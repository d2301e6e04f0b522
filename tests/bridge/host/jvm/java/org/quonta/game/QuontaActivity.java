package org.quonta.game;

import java.util.ArrayList;
import java.util.List;

/** The host activity as the native tests see it: the four static methods record each call. */
public class QuontaActivity {
    private static final List<String> calls = new ArrayList<>();
    /** When set, share throws as a device with no app to take the share would. */
    public static boolean shareThrows = false;

    public static void showRateAndShareView() { calls.add("showRateAndShareView"); }

    public static void hideRateAndShareView() { calls.add("hideRateAndShareView"); }

    public static void _setBackgroundColor(int alpha, int red, int green, int blue) {
        calls.add("_setBackgroundColor(" + alpha + ", " + red + ", " + green + ", " + blue + ")");
    }

    // Records the characters as code points, so a wrongly encoded emoji cannot pass unnoticed.
    public static void share(String imagePath, String text) {
        if (shareThrows) throw new IllegalStateException("no app takes the share");
        calls.add("share(" + imagePath + " | " + text + " | " + text.codePointCount(0, text.length())
                + " code points)");
    }

    /** Every call since the last drain, one a line, and forgets them. */
    public static String drainCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static native void showOptions();

    public static native void setAppVersionString(String version);

    public static native String localizedString(String key);
}
