/*
 * Carries text between Java strings and UTF-8 by way of UTF-16 units, not JNI's own modified
 * UTF-8. Each direction copies the units, converts them with the Utf16 helpers and reports failure
 * as nullopt or null. Exceptions raised by the string calls are cleared here, so the caller can go
 * on using JNI.
 */
#include "bridge/jni/JavaStrings.h"

#include <limits>
#include <vector>

#include "bridge/jni/Utf16.h"
#include "engine/base/Log.h"

namespace jni {

namespace {

// jchar and char16_t are distinct types of one size: copy rather than alias.
std::u16string units(const jchar* chars, jsize length) {
    // A length of zero or less gives an empty string.
    return std::u16string(chars, chars + (length > 0 ? length : 0));
}

// The description of `thrown` from its toString(), or "" when even that fails.
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text;
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = type ? env->GetMethodID(type, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr) {
        auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString() is Java code and may itself throw or return null; either way the text stays
        // empty.
        if (!env->ExceptionCheck() && description != nullptr) {
            const jsize length = env->GetStringLength(description);
            const jchar* chars = env->GetStringChars(description, nullptr);
            if (chars != nullptr) {
                text = utf16ToUtf8(units(chars, length)).text;
                env->ReleaseStringChars(description, chars);
            }
        }
        if (description != nullptr) env->DeleteLocalRef(description);
    }
    // Describing must not leave a second exception behind.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (type != nullptr) env->DeleteLocalRef(type);
    return text;
}

jstring make(JNIEnv* env, const std::u16string& text) {
    // jsize is a signed 32-bit count, so a larger size would be mangled by the cast below. Sizes
    // count UTF-16 units: a character outside the basic plane takes two.
    if (text.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) {
        engine::log("JNI: a text of %zu characters is too long for a Java string", text.size());
        return nullptr;
    }
    const std::vector<jchar> chars(text.begin(), text.end());
    jstring made = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    if (clearPendingException(env, "NewString")) return nullptr;
    return made;
}

}  // namespace

bool clearPendingException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before describe() runs, since JNI forbids most calls, GetMethodID among them, while
    // an exception is pending. The local reference in `thrown` keeps the object usable.
    env->ExceptionClear();
    const std::string description = thrown ? describe(env, thrown) : std::string();
    if (thrown != nullptr) env->DeleteLocalRef(thrown);
    engine::log("JNI: %s threw %s", where, description.empty() ? "an exception" : description.c_str());
    return true;
}

std::optional<std::string> toUtf8(JNIEnv* env, jstring string) {
    if (string == nullptr) {
        engine::log("JNI: a null string came from the host");
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(string);
    const jchar* chars = env->GetStringChars(string, nullptr);
    if (chars == nullptr) {
        clearPendingException(env, "GetStringChars");
        engine::log("JNI: the host's string could not be read");
        return std::nullopt;
    }
    // units() has copied the characters, so the buffer is released once, ahead of the validity
    // check, and neither return below can leak it.
    Converted<std::string> converted = utf16ToUtf8(units(chars, length));
    env->ReleaseStringChars(string, chars);
    if (!converted.valid) {
        engine::log("JNI: the host's string holds an unpaired surrogate");
        return std::nullopt;
    }
    return std::move(converted.text);
}

jstring newString(JNIEnv* env, std::string_view utf8) {
    Converted<std::u16string> converted = utf8ToUtf16(utf8);
    if (!converted.valid) engine::log("JNI: invalid UTF-8 sent to the host; damaged bytes replaced");
    return make(env, converted.text);
}

// Unlike newString(), refuses damaged input without logging. Null can also mean that make()
// failed, so it does not prove the bytes were invalid.
jstring newStringIfValid(JNIEnv* env, std::string_view utf8) {
    Converted<std::u16string> converted = utf8ToUtf16(utf8);
    if (!converted.valid) return nullptr;
    return make(env, converted.text);
}

}  // namespace jni
