package android.view;

/** Stand-in: only what QuontaActivity uses. */
public class LayoutInflater {
    public View inflate(int resource, ViewGroup root, boolean attachToRoot) { return new View(); }
}
