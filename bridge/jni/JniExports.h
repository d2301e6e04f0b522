#pragma once
// The native side of the host activity class: what the JVM calls when it loads the library, and
// the three native methods the activity declares (static native in Java). Null or damaged strings
// from the host are refused with a log line, never dereferenced. The activity may call from any
// thread: showOptions and setAppVersionString are queued for the engine's thread (HostRequests;
// the launch code starts it on the director's scheduler), and localizedString answers at once,
// since the strings table loads once under a lock and is only read afterwards.

#include <jni.h>

#include "bridge/jni/HostActivity.h"

extern "C" {

// Finds the host activity class and its methods and makes them the current HostCalls.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// Puts the desktop host back and lets go of the class.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);

// static native void showOptions(): opens the options panel (once; see NativeBridge) at the
// engine's next frame.
JNIEXPORT void JNICALL QUONTA_HOST_NATIVE(showOptions)(JNIEnv* env, jclass type);
// static native void setAppVersionString(String): stores the app's version at the engine's next
// frame; null is refused.
JNIEXPORT void JNICALL QUONTA_HOST_NATIVE(setAppVersionString)(JNIEnv* env, jclass type, jstring version);
// static native String localizedString(String): the translation of `key`, or `key` itself when
// there is none or it cannot be carried; null for a null key.
JNIEXPORT jstring JNICALL QUONTA_HOST_NATIVE(localizedString)(JNIEnv* env, jclass type, jstring key);

}  // extern "C"
