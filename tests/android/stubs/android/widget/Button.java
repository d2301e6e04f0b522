package android.widget;

/** Stand-in: only what QuontaActivity uses. */
public class Button extends android.view.View {
    public CharSequence getText() { return ""; }
    public void setText(CharSequence text) {}
}
