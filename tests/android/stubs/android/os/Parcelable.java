package android.os;

/** Stand-in. */
public interface Parcelable {}
