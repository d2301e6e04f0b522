package org.libsdl.app;

/** Stand-in for SDL's activity: the members QuontaActivity uses, as SDL declares them. */
public class SDLActivity extends android.app.Activity {
    protected static android.view.ViewGroup mLayout;
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }
}
