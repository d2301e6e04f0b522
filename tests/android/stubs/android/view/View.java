package android.view;

/** Stand-in: only what QuontaActivity uses. */
public class View {
    public static final int VISIBLE = 0;
    public static final int GONE = 8;
    public interface OnClickListener {
        void onClick(View v);
    }
    public void setVisibility(int visibility) {}
    public void setBackgroundColor(int color) {}
    public void setOnClickListener(OnClickListener listener) {}
    @SuppressWarnings("unchecked")
    public final <T extends View> T findViewById(int id) { return (T) this; }
}
