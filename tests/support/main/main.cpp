// The entry of every test program. It cuts the test off from the user's files, keyring and display.
// CTest runs each test in a process of its own, which is what gives it fresh singletons and an empty home folder.
#include "platform/base/folders.h"
#include "platform/base/queue.h"
#include "support/virtual_display.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cstdlib>

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>

// What these libraries allocate once and keep is not ours to free. Nor is the parser that Qt PDF drops when a file
// will not open.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\nleak:libgobject\nleak:_dri.so\nleak:libLLVM\nleak:libgst\n"
           "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}

// The leak check guesses where the thread-local storage of plug-ins lies, and now and then crashes on a wrong guess.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0:intercept_tls_get_addr=0"; }
#endif

#if __has_feature(thread_sanitizer)
#include <cstdarg>
#include <dlfcn.h>

// QProcess starts programs by a clone that shares the parent's memory until the child executes. The checker's own
// model of that clone trips over itself (it aborts in the parent), so the call goes past it. Nothing runs in the
// child but the start of the program.
extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...)
{
    va_list rest;
    va_start(rest, argument);
    auto* parentThreadId = va_arg(rest, pid_t*);
    auto* threadStorage = va_arg(rest, void*);
    auto* childThreadId = va_arg(rest, pid_t*);
    va_end(rest);
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto systemClone = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    return systemClone(function, stack, flags, argument, parentThreadId, threadStorage, childThreadId);
}

#endif

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    QTemporaryDir sandbox(QDir::tempPath() + "/lumora-test-XXXXXX");
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, sandbox.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qunsetenv("WAYLAND_DISPLAY");
    lumora::setHomeFolder(sandbox.filePath("home"));

    std::optional<lumora::VirtualDisplay> display;
    if (LUMORA_TESTS_NEED_DISPLAY)
        display.emplace();
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, display.has_value());
    const QGuiApplication application(argc, argv);

    const int status = RUN_ALL_TESTS();

    // Like the app, a test ends without tearing its singletons down under the threads that use them.
    lumora::stopPool();
    sandbox.remove();
    std::fflush(nullptr);
#if __has_feature(address_sanitizer)
    // The checker cannot see into the QML engine's own heap, and would take all that it points to for lost.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QObject* child : QObjectList(application.children())) {
        if (child->inherits("QQmlEngine"))
            delete child;
    }
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
