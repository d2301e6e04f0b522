package android.view;

/** Stand-in: only what QuontaActivity uses. */
public class Window {
    public View getDecorView() { return new View(); }
}
