/*
 * Connects the JVM to the bridge. Loading the library attaches one process-wide host object, and
 * unloading takes it out of use before its class is released. Requests without an answer are
 * posted as closures to run later, while a lookup is answered on the caller's own thread.
 */
#include "bridge/jni/JniExports.h"

#include <string>

#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "bridge/jni/HostRequests.h"
#include "bridge/jni/JavaStrings.h"
#include "bridge/jni/JniHostCalls.h"
#include "engine/base/Log.h"

namespace {

jni::JniHostCalls& jniHost() {
    // Never destroyed: the host stays installed until the library is unloaded.
    static jni::JniHostCalls* const host = new jni::JniHostCalls();
    return *host;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    if (vm == nullptr || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK || env == nullptr) return JNI_ERR;
    // When attach fails the version is still returned, so the library loads and the host set
    // before stays in use.
    if (jniHost().attach(vm, static_cast<JNIEnv*>(env), kHostActivityClass)) {
        HostCalls::setInstance(&jniHost());
    }
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    // Only this host is taken out, and before detach, so later calls are not directed to an object
    // whose class is gone.
    if (&HostCalls::getInstance() == &jniHost()) HostCalls::setInstance(nullptr);
    void* env = nullptr;
    if (vm != nullptr && vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        jniHost().detach(static_cast<JNIEnv*>(env));
    }
}

JNIEXPORT void JNICALL QUONTA_HOST_NATIVE(showOptions)(JNIEnv* /*env*/, jclass /*type*/) {
    jni::HostRequests::getInstance().post([] { NativeBridge::getInstance().showOptions(); });
}

JNIEXPORT void JNICALL QUONTA_HOST_NATIVE(setAppVersionString)(JNIEnv* env, jclass /*type*/,
                                                              jstring version) {
    std::optional<std::string> text = jni::toUtf8(env, version);
    if (!text) {
        engine::log("JNI: setAppVersionString got no usable version; the stored one is kept");
        return;
    }
    // The closure owns the converted text, because the jstring is valid only on this thread and
    // until this method returns.
    jni::HostRequests::getInstance().post(
        [version = std::move(*text)] { NativeBridge::getInstance().setAppVersionString(version); });
}

JNIEXPORT jstring JNICALL QUONTA_HOST_NATIVE(localizedString)(JNIEnv* env, jclass /*type*/, jstring key) {
    if (key == nullptr) {
        engine::log("JNI: localizedString got a null key");
        return nullptr;
    }
    // A key the game cannot read, or one with a NUL inside, has no translation: the key itself.
    std::optional<std::string> bytes = jni::toUtf8(env, key);
    // c_str() ends at the first NUL, so a key of "a", NUL, "b" would be looked up as "a".
    if (!bytes || bytes->find('\0') != std::string::npos) return key;
    const char* found = LocalizedString::localizedString(bytes->c_str(), nullptr);
    // The same pointer coming back means no translation was found, so no new Java string is made.
    if (found == bytes->c_str()) return key;
    jstring translated = jni::newStringIfValid(env, found);
    if (translated == nullptr) {
        engine::log("JNI: the translation of \"%s\" is not valid UTF-8; the key is shown", bytes->c_str());
        return key;
    }
    return translated;
}

}  // extern "C"
