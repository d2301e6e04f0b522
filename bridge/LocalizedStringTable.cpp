#include "bridge/LocalizedStringTable.h"

#include <string_view>

namespace {

constexpr char kStringsFileName[] = "Localizable.strings";

// The language code names a folder, so it may only be a plain word: anything that could step out
// of the resources ("../x", "a/b") or is implausibly long means no translation.
bool isPlainLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

void LocalizedStringTable::setSource(ResourceReader* reader, LanguageSource language) {
    std::lock_guard lock(loadMutex_);
    reader_ = reader;
    language_ = std::move(language);
}

const char* LocalizedStringTable::lookup(const char* key) {
    if (key == nullptr) return "";
    if (!isLoaded()) {
        std::lock_guard lock(loadMutex_);
        if (!isLoaded()) loadLocked();
        if (!isLoaded()) return key;
    }
    const auto found = table_.find(std::string_view(key));
    return found == table_.end() ? key : found->second.c_str();
}

void LocalizedStringTable::loadLocked() {
    if (reader_ == nullptr || !language_) return;
    const std::string code = language_();
    if (!isPlainLanguageCode(code)) return;
    // Retried on every lookup while no file is found, so the folder is added only once.
    const std::string folder = code + ".lproj";
    if (!reader_->hasSearchPath(folder)) reader_->addSearchPath(folder);
    const std::optional<std::string> bytes = reader_->read(kStringsFileName);
    if (!bytes) return;
    // A file that was read is the translation, even one without a usable line: reading it again
    // on every lookup would give the same nothing at the cost of a file read each time.
    table_ = StringsFile::parse(*bytes);
    loaded_.store(true, std::memory_order_release);
}
