// The JNI side against a real JVM started in this process, with the JVM's own JNI checks on:
// with -Xcheck:jni any JNI call made while an exception is pending aborts the test.

#include "bridge/jni/JniExports.h"

#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "bridge/SocialShare.h"
#include "bridge/jni/HostRequests.h"
#include "bridge/jni/JavaStrings.h"
#include "bridge/jni/JniHostCalls.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "tests/bridge/FakeResourceReader.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <filesystem>
#include <thread>
#include <vector>
#include "tests/support/TempFolder.h"

namespace {

// One JVM per process, started by the first test that asks (a JVM cannot be created twice).
JavaVM* jvm() {
    // The initialiser runs once even if several threads arrive together. A failed start is
    // remembered as null, so later tests fail in SetUp instead of trying to start a JVM again.
    static JavaVM* vm = [] {
        JNIEnv* env = quonta::test::startTestJvm(QUONTA_JVM_TEST_CLASSPATH);
        JavaVM* started = nullptr;
        return env != nullptr && env->GetJavaVM(&started) == JNI_OK ? started : nullptr;
    }();
    return vm;
}

// The environment of the thread that started the JVM (the test's thread).
JNIEnv* jvmEnv() {
    void* env = nullptr;
    // GetEnv does not attach the caller: on a thread the JVM doesn't know it reports an error, and
    // the answer here is null.
    if (jvm() == nullptr || jvm()->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Holds the JNI handles of one test. The environment and the local class reference belong to the
// thread that made them, so a test that starts another thread must obtain its own there.
class JvmBridge : public ::testing::Test {
protected:
    void SetUp() override {
        env = jvmEnv();
        ASSERT_NE(env, nullptr) << "the JVM did not start";
        activity = env->FindClass(kHostActivityClass);
        ASSERT_NE(activity, nullptr);
        drain = env->GetStaticMethodID(activity, "drainCalls", "()Ljava/lang/String;");
        ASSERT_NE(drain, nullptr);
        // The Java class keeps its record in static state that outlives a test, so whatever an
        // earlier test left is thrown away here.
        drainedCalls();
    }
    void TearDown() override {
        // Uninstalled before it is detached, because host is a member of the fixture and dies with
        // it; HostCalls must not keep pointing at it.
        HostCalls::setInstance(nullptr);
        host.detach(env);
        env->DeleteLocalRef(activity);
        ASSERT_FALSE(env->ExceptionCheck()) << "a test left an exception pending";
    }
    // What the Java side recorded since the last look.
    std::string drainedCalls() {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, drain));
        // Checked before the result is used, since a pending exception forbids most JNI calls. The
        // marker text then makes the caller's comparison fail readably.
        if (jni::clearPendingException(env, "drainCalls")) return "<threw>";
        std::string calls = jni::toUtf8(env, text).value_or("<unreadable>");
        // This thread does not return to Java between tests, so local references pile up unless
        // they are deleted by hand.
        env->DeleteLocalRef(text);
        return calls;
    }
    void setShareThrows(bool on) {
        // Z is the JNI signature of a boolean. The field is static, so a test that switches it on
        // must switch it off again.
        jfieldID field = env->GetStaticFieldID(activity, "shareThrows", "Z");
        env->SetStaticBooleanField(activity, field, on ? JNI_TRUE : JNI_FALSE);
    }

    JNIEnv* env = nullptr;
    jclass activity = nullptr;
    // A method ID is not a reference: it needs no deletion and stays valid while the class is
    // loaded.
    jmethodID drain = nullptr;
    jni::JniHostCalls host;
};

TEST_F(JvmBridge, BridgeCallsReachTheActivitysStaticMethodsWithExactArguments) {
    ASSERT_TRUE(host.attach(jvm(), env, kHostActivityClass));
    // The four are the methods that set the background colour, hide the view, show the view and
    // share.
    EXPECT_EQ(host.methodCount(), 4);
    HostCalls::setInstance(&host);
    NativeBridge& bridge = NativeBridge::getInstance();
    // The engine's colour is ordered red, green, blue, alpha, but the host receives alpha first:
    // 255, 133, 199, 221.
    bridge.setBackgroundColor(engine::Color4B(133, 199, 221, 255));
    bridge.setShareAndRateVisible(false);
    bridge.setShareAndRateVisible(true);
    // Closing the options also shows the share and rate view, hence the second
    // showRateAndShareView in a row below.
    bridge.didCloseOption();
    // The text is 17 bytes of UTF-8 and 14 UTF-16 units, but 13 code points, so the count recorded
    // in Java reveals an emoji that was split or mangled on the way.
    SocialShare::getInstance().share("res/android-share.jpg", "Quonta \xF0\x9F\x8E\x89 caf\xC3\xA9");
    SocialShare::getInstance().share("", "");
    EXPECT_EQ(drainedCalls(),
              "_setBackgroundColor(255, 133, 199, 221)\n"
              "hideRateAndShareView\n"
              "showRateAndShareView\n"
              "showRateAndShareView\n"
              "share(res/android-share.jpg | Quonta \xF0\x9F\x8E\x89 caf\xC3\xA9 | 13 code points)\n"
              "share( |  | 0 code points)");
}

TEST_F(JvmBridge, AThrowingHostMethodIsLoggedClearedAndTheNextCallStillWorks) {
    ASSERT_TRUE(host.attach(jvm(), env, kHostActivityClass));
    setShareThrows(true);
    engine::LogCapture log;
    host.share("", "I'm addicted to Quonta.");
    // share itself must have cleared the exception; otherwise the next JNI call would run with it
    // still pending.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.contains("no app takes the share")) << "the exception's text is logged";
    setShareThrows(false);
    host.showRateAndShareView();
    // The share that threw leaves no record, so the call after it stands alone.
    EXPECT_EQ(drainedCalls(), "showRateAndShareView");
}

TEST_F(JvmBridge, AHostWithoutSomeMethodsSkipsThoseCallsAndChangesNothing) {
    engine::LogCapture log;
    // Attaching succeeds although just one method is found: a partial host is accepted, and calls
    // to the absent methods are dropped one by one.
    ASSERT_TRUE(host.attach(jvm(), env, "org/quonta/test/IncompleteHost"));
    EXPECT_EQ(host.methodCount(), 1);
    EXPECT_TRUE(log.contains("_setBackgroundColor")) << "each missing method is named once";
    host.setBackgroundColor(255, 1, 2, 3);
    host.hideRateAndShareView();
    host.share("a.jpg", "text");
    host.showRateAndShareView();
    EXPECT_FALSE(env->ExceptionCheck());
    jclass incomplete = env->FindClass("org/quonta/test/IncompleteHost");
    jfieldID shown = env->GetStaticFieldID(incomplete, "shown", "I");
    // The three calls without a method do nothing, and the one that exists has run once.
    EXPECT_EQ(env->GetStaticIntField(incomplete, shown), 1);
    env->DeleteLocalRef(incomplete);
}

TEST_F(JvmBridge, AMissingHostClassLeavesEveryCallHarmless) {
    engine::LogCapture log;
    // Without the class there is nothing to call, so attach reports failure. FindClass raises a
    // Java error for an unknown name, and attach has to clear it before returning.
    EXPECT_FALSE(host.attach(jvm(), env, "org/quonta/NoSuchActivity"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.contains("org/quonta/NoSuchActivity"));
    host.share("", "text");
    host.showRateAndShareView();
}

TEST_F(JvmBridge, LoadingTheLibraryInstallsTheActivityAsTheHost) {
    // Called directly, as the JVM would when it loads the library, so no test host is attached or
    // installed here.
    ASSERT_EQ(JNI_OnLoad(jvm(), nullptr), JNI_VERSION_1_6);
    EXPECT_NE(dynamic_cast<jni::JniHostCalls*>(&HostCalls::getInstance()), nullptr);
    NativeBridge::getInstance().setShareAndRateVisible(true);
    EXPECT_EQ(drainedCalls(), "showRateAndShareView");
    JNI_OnUnload(jvm(), nullptr);
    // getInstance still returns an object after unloading, but no longer the JNI one.
    EXPECT_EQ(dynamic_cast<jni::JniHostCalls*>(&HostCalls::getInstance()), nullptr);
}

// [Native methods, called from Java]

class JvmNatives : public JvmBridge {
protected:
    void SetUp() override {
        JvmBridge::SetUp();
        // Binds the activity's native methods to functions linked into this program, so Java can
        // call them without loading a library. The casts are there because the JNI struct takes
        // non-const names and signatures.
        const JNINativeMethod natives[] = {
            {const_cast<char*>("showOptions"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&QUONTA_HOST_NATIVE(showOptions))},
            {const_cast<char*>("setAppVersionString"), const_cast<char*>("(Ljava/lang/String;)V"),
             reinterpret_cast<void*>(&QUONTA_HOST_NATIVE(setAppVersionString))},
            {const_cast<char*>("localizedString"), const_cast<char*>("(Ljava/lang/String;)Ljava/lang/String;"),
             reinterpret_cast<void*>(&QUONTA_HOST_NATIVE(localizedString))},
        };
        // The count must match the rows of the table above.
        ASSERT_EQ(env->RegisterNatives(activity, natives, 3), JNI_OK);
    }
    jstring javaString(const std::u16string& text) {
        // Copied because jchar and char16_t are distinct types. NewString takes a length, so a NUL
        // or an unpaired surrogate reaches Java unchanged, which NewStringUTF could not promise.
        const std::vector<jchar> units(text.begin(), text.end());
        return env->NewString(units.data(), static_cast<jsize>(units.size()));
    }
    // Calls the activity's native localizedString as Java would; the answer as UTF-16.
    std::u16string lookUp(jstring key, bool* sameObject = nullptr) {
        jmethodID method = env->GetStaticMethodID(activity, "localizedString", "(Ljava/lang/String;)Ljava/lang/String;");
        auto answer = static_cast<jstring>(env->CallStaticObjectMethod(activity, method, key));
        if (jni::clearPendingException(env, "localizedString")) return u"<threw>";
        // Compared before the answer's reference is deleted, and by identity: an equal copy of the
        // key does not count.
        if (sameObject) *sameObject = env->IsSameObject(answer, key);
        if (answer == nullptr) return u"<null>";
        // The characters from GetStringChars need not end in a NUL, so the length is fetched
        // separately.
        const jsize length = env->GetStringLength(answer);
        const jchar* chars = env->GetStringChars(answer, nullptr);
        std::u16string text(chars, chars + length);
        env->ReleaseStringChars(answer, chars);
        env->DeleteLocalRef(answer);
        return text;
    }
};

TEST_F(JvmNatives, LocalizedStringCarriesEveryCharacterAndFallsBackToTheKey) {
    static FakeResourceReader reader;  // outlives every lookup of the process
    reader.files[{"xx.lproj", "Localizable.strings"}] =
        "\"PLAY\" = \"JOUER\";\n"
        "\"PARTY\" = \"F\xC3\x8A" "TE \xF0\x9F\x8E\x89\";\n"
        "\"BROKEN\" = \"caf\xE9\";\n"
        "\"\xF0\x9F\x8E\xB2 DICE\" = \"D\xC3\x89S\";\n";
    LocalizedString::connect(&reader, [] { return std::string("xx"); });

    // keyItself asks for the very Java string that was passed in, not one with the same text.
    struct Case {
        const char* what;
        std::u16string key;
        std::u16string expected;
        bool keyItself;
    };
    // The length 6 covers PLAY, the NUL and the x. Without it the literal would end at the NUL and
    // the lookup would find JOUER. In BROKEN, a lone E9 is an unfinished UTF-8 sequence, so the
    // key comes back instead.
    const Case cases[] = {
        {"a plain translation", u"PLAY", u"JOUER", false},
        {"an emoji in the translation", u"PARTY", u"F\u00CATE \U0001F389", false},
        {"an emoji in the key", u"\U0001F3B2 DICE", u"D\u00C9S", false},
        {"no translation", u"Use a hint.", u"Use a hint.", true},
        {"a translation that is not UTF-8", u"BROKEN", u"BROKEN", true},
        {"a key with an unpaired surrogate", std::u16string(u"PLAY\xD83C"), std::u16string(u"PLAY\xD83C"), true},
        {"a key with a NUL inside", std::u16string(u"PLAY\0x", 6), std::u16string(u"PLAY\0x", 6), true},
    };
    for (const Case& c : cases) {
        jstring key = javaString(c.key);
        bool same = false;
        EXPECT_EQ(lookUp(key, &same), c.expected) << c.what;
        EXPECT_EQ(same, c.keyItself) << c.what;
        env->DeleteLocalRef(key);
    }
    // Capture starts after the table of cases, so the message found must come from the null
    // lookup.
    engine::LogCapture log;
    EXPECT_EQ(lookUp(nullptr), u"<null>") << "a null key gives null back";
    EXPECT_TRUE(log.contains("null key"));
}

TEST_F(JvmNatives, HostCallsFromAnyThreadRunOnTheEnginesThreadAtTheNextFrame) {
    const quonta::test::TempFolder folder("jvm");
    // The shared settings go to a real folder so that a second store can read the version back
    // from disk below.
    ASSERT_TRUE(engine::SettingsStore::openShared(folder.string()));
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.runWithScene(engine::Scene::create());
    int builds = 0;
    // The builder captures locals by reference, so it has to be removed before this test returns.
    NativeBridge::getInstance().setOptionsPanelBuilder([&](const NativeBridge::OptionsPanel&) {
        ++builds;
        engine::Node* panel = engine::Node::create();
        director.getRunningScene()->addChild(panel);
        return panel;
    });
    // The scene appearing sends its colour: the game's first host call, on the engine's thread,
    // which also starts the queue of the host's requests.
    ASSERT_TRUE(host.attach(jvm(), env, kHostActivityClass));
    HostCalls::setInstance(&host);
    NativeBridge::getInstance().setBackgroundColor(engine::Color4B(133, 199, 221, 255));
    EXPECT_TRUE(jni::HostRequests::getInstance().isStartedOn(director.getScheduler()));

    // A host thread taps its options control twice and reports the version.
    std::thread hostThread([] {
        JNIEnv* threadEnv = nullptr;
        JavaVM* vm = jvm();
        // The thread needs its own environment. A failed ASSERT here leaves just the lambda, not
        // the test.
        ASSERT_EQ(vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr), JNI_OK);
        // Looked up again because the fixture's class is a local reference of the other thread.
        jclass type = threadEnv->FindClass(kHostActivityClass);
        jmethodID show = threadEnv->GetStaticMethodID(type, "showOptions", "()V");
        jmethodID version = threadEnv->GetStaticMethodID(type, "setAppVersionString", "(Ljava/lang/String;)V");
        threadEnv->CallStaticVoidMethod(type, show);
        EXPECT_FALSE(threadEnv->ExceptionCheck());
        threadEnv->CallStaticVoidMethod(type, show);
        EXPECT_FALSE(threadEnv->ExceptionCheck());
        jstring text = threadEnv->NewStringUTF("3.1 (40)");
        threadEnv->CallStaticVoidMethod(type, version, text);
        EXPECT_FALSE(threadEnv->ExceptionCheck());
        threadEnv->CallStaticVoidMethod(type, version, nullptr);  // refused, the last one kept
        EXPECT_FALSE(threadEnv->ExceptionCheck());
        threadEnv->DeleteLocalRef(text);
        threadEnv->DeleteLocalRef(type);
        // A thread must detach before it ends if it attached itself to the JVM.
        vm->DetachCurrentThread();
    });
    // Joined first, so the counts below are final and no request can still be on its way.
    hostThread.join();
    EXPECT_EQ(builds, 0) << "nothing runs on the host's thread";
    // Two showOptions and one version are waiting; the null version was refused without being
    // queued.
    EXPECT_EQ(jni::HostRequests::getInstance().pendingCount(), 3u);

    director.mainLoop(1.f / 60);
    // Both requests run in this one frame, but the second finds the panel already showing.
    EXPECT_EQ(builds, 1) << "two taps, one panel";
    EXPECT_TRUE(NativeBridge::getInstance().isShowingOptions());
    engine::SettingsStore reopened;
    // A separate store opened on the same folder shows that the version was written to disk, not
    // just held in memory.
    ASSERT_TRUE(reopened.open(folder.string()));
    EXPECT_EQ(reopened.getString(NativeBridge::kAppVersionKey), "3.1 (40)");

    // Puts the process-wide objects back for later tests: the builder goes while its captured
    // locals still exist, and the shared settings leave the folder before it goes out of scope.
    NativeBridge::getInstance().setOptionsPanelBuilder(nullptr);
    director.reset();
    engine::SettingsStore::openSharedInMemory();
}

}  // namespace
