package org.quonta.game;

/** Stand-in for the resource ids Gradle generates from app/src/main/res. */
public final class R {
    public static final class layout {
        public static final int rate_and_share = 1;
    }
    public static final class id {
        public static final int rate = 2;
        public static final int share = 3;
        public static final int options = 4;
    }
    public static final class string {
        public static final int store_page_url = 5;
    }
}
