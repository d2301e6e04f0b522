package org.quonta.test;

/** An older host that has only one of the four methods, with a different share signature. */
public class IncompleteHost {
    public static int shown = 0;

    public static void showRateAndShareView() { shown++; }

    public static void share(String text) {}
}
