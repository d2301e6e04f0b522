#pragma once
// Starts the one JVM a test process may have (a JVM cannot be created twice in a process), with
// the JVM's own JNI checks on so that any JNI call made while an exception is pending aborts.
// `classPath` may be empty. Returns the started thread's environment, or nullptr when the JVM did
// not start. Never destroyed: it lives until the process ends.

#include <jni.h>

#include <string>

namespace quonta::test {

inline JNIEnv* startTestJvm(const std::string& classPath) {
    const std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>(classPathOption.c_str()), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = classPath.empty() ? 2 : 3;
    args.options = options;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    return JNI_CreateJavaVM(&vm, &env, &args) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

}  // namespace quonta::test
