#pragma once
// Sharing through the host's share sheet. One process-wide object (getInstance(): made on first
// use, never destroyed) that hands a picture path and a text to the current HostCalls. Share
// texts end with the game's store page address, which is a setting of the build. Main thread only.

#include <string>

class SocialShare {
public:
    static SocialShare& getInstance();
    virtual ~SocialShare();
    SocialShare(const SocialShare&) = delete;
    SocialShare& operator=(const SocialShare&) = delete;

    // Offers `text` with the picture at `imagePath` ("" shares the text alone), in that order.
    virtual void share(const std::string& imagePath, const std::string& text);

    // The address of the game's store page (set by the build's QUONTA_STORE_PAGE_URL). Valid for
    // the life of the process.
    static const char* storePageAddress();

protected:
    SocialShare() = default;
};
