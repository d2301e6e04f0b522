/*
 * share() passes both strings on as they come: the store page address is not added here, so a
 * caller that wants it in the text puts it there first.
 */
#include "bridge/SocialShare.h"

#include "bridge/HostCalls.h"

#ifndef QUONTA_STORE_PAGE_URL
#error "QUONTA_STORE_PAGE_URL is set by bridge/CMakeLists.txt"
#endif

SocialShare& SocialShare::getInstance() {
    // Never destroyed, like the host it talks to.
    static SocialShare* const shared = new SocialShare();
    return *shared;
}

SocialShare::~SocialShare() = default;

void SocialShare::share(const std::string& imagePath, const std::string& text) {
    HostCalls::getInstance().share(imagePath, text);
}

const char* SocialShare::storePageAddress() { return QUONTA_STORE_PAGE_URL; }
