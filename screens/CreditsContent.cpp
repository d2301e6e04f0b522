/*
 * Supplies the credits as plain values and shortens addresses for display. The order of the
 * sections and entries here is the order in which the credits scene lays them out.
 */
#include "screens/CreditsContent.h"

#include "bridge/SocialShare.h"

std::string CreditsContent::shownAddress(const std::string& url) {
    std::string shown = url;
    for (const char* prefix : {"https://", "http://"}) {
        const std::string p(prefix);
        // rfind with position 0 can match only at the start, so the same letters further inside an
        // address are left alone.
        if (shown.rfind(p, 0) == 0) shown.erase(0, p.size());
    }
    if (shown.rfind("www.", 0) == 0) shown.erase(0, 4);
    while (!shown.empty() && shown.back() == '/') shown.pop_back();
    return shown;
}

CreditsContent CreditsContent::standard() {
    CreditsContent c;
    c.title = "CREDITS";
    // Each entry is name, address, note. The closing true puts an entry beside its heading, which
    // the scene does only when the section has exactly one entry.
    c.sections = {
        {"CREATED BY", {{"The Quonta developers", "", ""}}, true},
        {"MUSIC BY", {{"The Quonta developers, with SoX", "", ""}}, true},
        {"SOUND EFFECTS MADE WITH", {{"SoX", "https://sox.sourceforge.net/", "GPL 2"}}, true},
        {"BUILT WITH",
         {{"SDL2", "https://www.libsdl.org/", "zlib licence"},
          {"SDL_image", "https://github.com/libsdl-org/SDL_image", "zlib licence"},
          {"SDL_ttf", "https://github.com/libsdl-org/SDL_ttf", "zlib licence"},
          {"SDL_mixer", "https://github.com/libsdl-org/SDL_mixer", "zlib licence"},
          {"FreeType", "https://freetype.org/", "FreeType licence"},
          {"SQLite", "https://www.sqlite.org/", "public domain"},
          {"TinyXML-2", "https://github.com/leethomason/tinyxml2", "zlib licence"},
          {"LAME", "https://lame.sourceforge.io/", "LGPL 2"}}},
        {"FONTS",
         {{"Open Sans", "https://github.com/googlefonts/opensans", "Apache 2.0"},
          {"Lato", "https://www.latofonts.com/", "SIL Open Font Licence 1.1"},
          {"DejaVu Sans", "https://dejavu-fonts.github.io/", "DejaVu fonts licence"}}},
        {"TESTED WITH",
         {{"GoogleTest", "https://github.com/google/googletest", "BSD 3-clause"},
          {"Google Benchmark", "https://github.com/google/benchmark", "Apache 2.0"},
          {"libFuzzer", "https://llvm.org/docs/LibFuzzer.html", "Apache 2.0 with LLVM exception"}}},
        {"PICTURES DRAWN WITH", {{"Pillow", "https://python-pillow.org/", "MIT-CMU licence"}}},
    };
    // Ends without a full stop because the scene adds a space and the closing link, which
    // completes the sentence.
    c.closingLine = "Thank you to the people behind every open project above. Quonta is on";
    c.closingLink = {"Google Play", SocialShare::storePageAddress(), ""};
    return c;
}
