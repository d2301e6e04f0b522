package android.view;

/** Stand-in: only what QuontaActivity uses. */
public class ViewGroup extends View {
    public void addView(View child) {}
}
