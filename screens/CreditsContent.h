#pragma once
// What the credits page says, as plain values: sections of names under a heading, each name with
// the address it links to (none: shown in bold and not tappable) and a note (its licence), and a
// closing line with its link. The texts are shown as they are, untranslated.

#include <string>
#include <vector>

// A name shown on the credits and the address it links to.
struct NameLink {
    std::string name;
    std::string url;
};

struct CreditEntry {
    std::string name;
    std::string url;   // "" for a name that is not a link
    std::string note;  // shown after the name and the address ("" for none)
};

struct CreditSection {
    std::string heading;
    std::vector<CreditEntry> entries;
    // The single entry follows the heading on its line ("CREATED BY  ..."); otherwise each entry
    // has a line of its own below the heading.
    bool onHeadingLine = false;
};

struct CreditsContent {
    std::string title;
    std::vector<CreditSection> sections;
    std::string closingLine;
    CreditEntry closingLink;

    // The game's own credits: who made it, and the open libraries, fonts and tools it is built
    // and tested with, each with its licence and address.
    static CreditsContent standard();
    // "sqlite.org", "github.com/google/googletest": an address as a person reads it (no scheme, no
    // "www.", no trailing slash).
    static std::string shownAddress(const std::string& url);
};
