#pragma once
// The host calls as the Android activity answers them: static Java methods of the host activity
// class, called through the calling thread's JNIEnv. The class and its four method ids are found
// once, on the thread that loads the library (FindClass on a natively attached thread would use
// the wrong class loader). A method the class lacks is logged at attach and its calls change
// nothing; an exception thrown by a Java method is logged and cleared after the call. A call from
// a thread the JVM does not know is skipped with a log line. Calls come from the engine's thread,
// so each also makes sure the host's queued requests (HostRequests) run on the director's
// scheduler.

#include <jni.h>

#include "bridge/HostCalls.h"

namespace jni {

class JniHostCalls final : public HostCalls {
public:
    JniHostCalls() = default;
    ~JniHostCalls() override = default;
    JniHostCalls(const JniHostCalls&) = delete;
    JniHostCalls& operator=(const JniHostCalls&) = delete;

    // Finds `className` ("a/b/C") and its methods through `env` and keeps `vm` (borrowed: the
    // process's JVM, which outlives the library). False, with a log line, when the class is
    // missing; the calls then change nothing.
    bool attach(JavaVM* vm, JNIEnv* env, const char* className);
    // Lets go of the class (the library is being unloaded).
    void detach(JNIEnv* env);
    bool isAttached() const { return class_ != nullptr; }
    // How many of the four host methods the class provides.
    int methodCount() const;

    void showRateAndShareView() override;
    void hideRateAndShareView() override;
    void setBackgroundColor(int alpha, int red, int green, int blue) override;
    void share(const std::string& imagePath, const std::string& text) override;

private:
    // The calling thread's environment, or null (logged) when there is none.
    JNIEnv* environment(const char* call) const;
    void callVoid(jmethodID method, const char* name);

    JavaVM* vm_ = nullptr;        // borrowed: the process's JVM
    jclass class_ = nullptr;      // a global reference, owned
    jmethodID showRateAndShare_ = nullptr;
    jmethodID hideRateAndShare_ = nullptr;
    jmethodID setBackgroundColor_ = nullptr;
    jmethodID share_ = nullptr;
};

}  // namespace jni
