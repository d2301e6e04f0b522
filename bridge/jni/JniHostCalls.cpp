/*
 * Turns host calls into calls of static Java methods. attach has to succeed first, as it fills the
 * class reference and method ids that the calls share; detach empties them again. Each call asks
 * environment for the current thread's JNIEnv, stops without calling Java if that or the method id
 * is null, and otherwise clears what the Java method threw.
 */
#include "bridge/jni/JniHostCalls.h"

#include "bridge/jni/HostRequests.h"
#include "bridge/jni/JavaStrings.h"
#include "engine/director/Director.h"
#include "engine/base/Log.h"

namespace jni {

namespace {

// Looks up one static method; a missing one leaves NoSuchMethodError pending, which is cleared.
jmethodID findStatic(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID method = env->GetStaticMethodID(type, name, signature);
    if (clearPendingException(env, name) || method == nullptr) {
        engine::log("JNI: the host has no %s%s; its calls are skipped", name, signature);
        return nullptr;
    }
    return method;
}

}  // namespace

bool JniHostCalls::attach(JavaVM* vm, JNIEnv* env, const char* className) {
    // Releasing an earlier class first lets attach be repeated without leaking its global
    // reference, and leaves every id null if the lookup below fails.
    detach(env);
    vm_ = vm;
    jclass local = env->FindClass(className);
    if (clearPendingException(env, "FindClass") || local == nullptr) {
        engine::log("JNI: the host class %s is missing; host calls change nothing", className);
        return false;
    }
    // FindClass gives a local reference that ends with the native call. The global one keeps the
    // class loaded, which the method ids need to stay valid.
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (class_ == nullptr) {
        clearPendingException(env, "NewGlobalRef");
        return false;
    }
    showRateAndShare_ = findStatic(env, class_, "showRateAndShareView", "()V");
    hideRateAndShare_ = findStatic(env, class_, "hideRateAndShareView", "()V");
    setBackgroundColor_ = findStatic(env, class_, "_setBackgroundColor", "(IIII)V");
    share_ = findStatic(env, class_, "share", "(Ljava/lang/String;Ljava/lang/String;)V");
    return true;
}

void JniHostCalls::detach(JNIEnv* env) {
    if (class_ != nullptr && env != nullptr) env->DeleteGlobalRef(class_);
    class_ = nullptr;
    showRateAndShare_ = hideRateAndShare_ = setBackgroundColor_ = share_ = nullptr;
}

int JniHostCalls::methodCount() const {
    return (showRateAndShare_ != nullptr) + (hideRateAndShare_ != nullptr) +
           (setBackgroundColor_ != nullptr) + (share_ != nullptr);
}

JNIEnv* JniHostCalls::environment(const char* call) const {
    engine::Scheduler& scheduler = engine::Director::getInstance().getScheduler();
    HostRequests& requests = HostRequests::getInstance();
    // Done before the class is checked, so queued requests can run even when no Java class is
    // attached. The test keeps later calls from starting the queue again on the same scheduler.
    if (!requests.isStartedOn(scheduler)) requests.startOn(scheduler);
    if (vm_ == nullptr || class_ == nullptr) return nullptr;
    void* env = nullptr;
    // GetEnv only reports on the thread and never attaches it, so an unattached thread gets no
    // environment here.
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK || env == nullptr) {
        engine::log("JNI: %s called on a thread the JVM does not know; skipped", call);
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

void JniHostCalls::callVoid(jmethodID method, const char* name) {
    JNIEnv* env = environment(name);
    // The method id is tested after environment has run, so a call the class lacks still gets the
    // queue started.
    if (env == nullptr || method == nullptr) return;
    env->CallStaticVoidMethod(class_, method);
    clearPendingException(env, name);
}

void JniHostCalls::showRateAndShareView() { callVoid(showRateAndShare_, "showRateAndShareView"); }

void JniHostCalls::hideRateAndShareView() { callVoid(hideRateAndShare_, "hideRateAndShareView"); }

void JniHostCalls::setBackgroundColor(int alpha, int red, int green, int blue) {
    JNIEnv* env = environment("_setBackgroundColor");
    if (env == nullptr || setBackgroundColor_ == nullptr) return;
    env->CallStaticVoidMethod(class_, setBackgroundColor_, static_cast<jint>(alpha),
                              static_cast<jint>(red), static_cast<jint>(green), static_cast<jint>(blue));
    clearPendingException(env, "_setBackgroundColor");
}

void JniHostCalls::share(const std::string& imagePath, const std::string& text) {
    JNIEnv* env = environment("share");
    if (env == nullptr || share_ == nullptr) return;
    jstring path = newString(env, imagePath);
    // This may follow a failed first string, because newString leaves no exception pending.
    jstring message = newString(env, text);
    // Half a share would be wrong: the picture without its text, or the text with no picture.
    if (path != nullptr && message != nullptr) {
        env->CallStaticVoidMethod(class_, share_, path, message);
        clearPendingException(env, "share");
    }
    // Local references otherwise last until control returns to Java, so shares made during a long
    // native run would pile them up.
    if (path != nullptr) env->DeleteLocalRef(path);
    if (message != nullptr) env->DeleteLocalRef(message);
}

}  // namespace jni
