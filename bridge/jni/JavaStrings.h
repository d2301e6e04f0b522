#pragma once
// Java strings to and from the game's UTF-8 bytes, and the one way pending Java exceptions are
// handled: every JNI call that can throw is followed by clearPendingException, which logs what
// was thrown and clears it, so a later JNI call never runs with an exception pending (which the
// JVM treats as a fatal error). Text crosses as UTF-16 (GetStringChars/NewString), never as
// modified UTF-8. All functions take the calling thread's JNIEnv.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace jni {

// Logs and clears the exception pending on `env`, if any; `where` names the call for the log
// line. True when one was pending.
bool clearPendingException(JNIEnv* env, const char* where);

// The UTF-8 text of `string`. Nullopt for a null string, when the JVM cannot hand out the
// characters, or when they hold an unpaired surrogate (each logged).
std::optional<std::string> toUtf8(JNIEnv* env, jstring string);

// A new local Java string holding `utf8`; invalid sequences become U+FFFD (logged). Null (with a
// log line, nothing pending) when the JVM cannot make it.
jstring newString(JNIEnv* env, std::string_view utf8);
// Like newString, but refuses damaged text: null, with nothing logged, when `utf8` is not valid.
jstring newStringIfValid(JNIEnv* env, std::string_view utf8);

}  // namespace jni
