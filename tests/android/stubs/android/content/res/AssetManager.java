package android.content.res;

/** Stand-in: only what QuontaActivity uses. */
public class AssetManager {
    public java.io.InputStream open(String fileName) throws java.io.IOException {
        throw new java.io.FileNotFoundException(fileName);
    }
}
