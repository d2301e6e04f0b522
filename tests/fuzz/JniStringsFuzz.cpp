// Strings crossing JNI, through a real JVM started in this process (the library the JVM test
// runs on, with the JVM's own JNI checks on). Any text a host can hand over is some sequence of
// UTF-16 code units, so the first byte chooses what the rest is:
//   even: UTF-16 code units (little-endian pairs) made into a Java string, read by the game's
//         reader and by the host activity's localizedString method;
//   odd:  bytes the game sends to the host (UTF-8, possibly damaged, or Java's modified UTF-8).
// Whatever the units or bytes: no crash and no pending exception; a string the reader accepts
// reads as the exact UTF-8 of its units and goes back to the same units; a refused one holds an
// unpaired surrogate; the game's text reaches Java as the units of its strict UTF-8 decoding, and
// is refused by the checking form only when it is not valid UTF-8.

#include "bridge/LocalizedString.h"
#include "bridge/jni/JavaStrings.h"
#include "bridge/jni/JniExports.h"
#include "bridge/jni/Utf16.h"
#include "engine/base/Log.h"
#include "tests/bridge/FakeResourceReader.h"
#include "tests/support/TestJvm.h"

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The JVM handles SIGSEGV itself (implicit null checks, safepoints), and its own allocations are
// not ours to leak-check.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

JNIEnv* env = nullptr;
FakeResourceReader strings;

// The units of a Java string as the JVM holds them.
std::u16string unitsOf(jstring s) {
    const jsize length = env->GetStringLength(s);
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(out.data()));
    return out;
}

bool unpairedSurrogate(const std::u16string& units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                ++i;
                continue;
            }
            return true;
        }
        if (u >= 0xDC00 && u <= 0xDFFF) return true;
    }
    return false;
}

void check(bool ok) {
    if (!ok || env->ExceptionCheck()) std::abort();
}

void fromHost(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    std::vector<jchar> chars(units.begin(), units.end());
    jstring s = env->NewString(chars.data(), jsize(chars.size()));
    check(s != nullptr);

    const std::optional<std::string> text = jni::toUtf8(env, s);
    check(text.has_value() == !unpairedSurrogate(units));
    if (text) {
        const jni::Converted<std::u16string> back = jni::utf8ToUtf16(*text);
        check(back.valid && back.text == units);
        jstring again = jni::newStringIfValid(env, *text);
        check(again != nullptr && unitsOf(again) == units);
        env->DeleteLocalRef(again);
    }

    // The host's lookup: a translation as its own string, anything else the key object itself.
    jstring answer = QUONTA_HOST_NATIVE(localizedString)(env, nullptr, s);
    check(answer != nullptr);
    if (text && text->find('\0') == std::string::npos) {
        const char* found = LocalizedString::localizedString(text->c_str());
        const bool translated = found != text->c_str() && jni::utf8ToUtf16(found).valid;
        check(translated ? answer != s && unitsOf(answer) == jni::utf8ToUtf16(found).text : answer == s);
    } else {
        check(answer == s);
    }
    if (answer != s) env->DeleteLocalRef(answer);
    env->DeleteLocalRef(s);
}

void fromGame(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const jni::Converted<std::u16string> decoded = jni::utf8ToUtf16(bytes);
    jstring s = jni::newString(env, bytes);
    check(s != nullptr && unitsOf(s) == decoded.text);
    check(!unpairedSurrogate(decoded.text));
    const std::optional<std::string> back = jni::toUtf8(env, s);
    check(back.has_value() && (!decoded.valid || *back == bytes));
    env->DeleteLocalRef(s);

    jstring strict = jni::newStringIfValid(env, bytes);
    check((strict != nullptr) == decoded.valid);
    if (strict != nullptr) env->DeleteLocalRef(strict);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // libFuzzer reads its flags after this call: leave SIGSEGV to the JVM.
    static std::vector<char*> args(*argv, *argv + *argc);
    static char keepSegv[] = "-handle_segv=0";
    args.insert(args.begin() + 1, keepSegv);
    *argc = int(args.size());
    *argv = args.data();

    env = quonta::test::startTestJvm("");
    if (env == nullptr) std::abort();

    // Translations to find: plain, beyond the Basic Multilingual Plane, and damaged bytes.
    strings.files[{"fr.lproj", "Localizable.strings"}] =
        "\"PLAY\" = \"JOUER\";\n\"\xF0\x9F\x98\x80\" = \"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\";\n"
        "\"OK\" = \"\xC3\x28\";\n\"\" = \"empty key\";\n";
    LocalizedString::connect(&strings, [] { return std::string("fr"); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    engine::LogCapture quiet;  // each refused string logs a line
    env->PushLocalFrame(16);
    if (data[0] % 2 == 0)
        fromHost(data + 1, size - 1);
    else
        fromGame(data + 1, size - 1);
    env->PopLocalFrame(nullptr);
    return 0;
}
