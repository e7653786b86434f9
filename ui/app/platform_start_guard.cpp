/*
 * Holds back Qt's messages while a guard lives. A fatal one prints a single prepared line and ends
 * the process with status 1, dropping what was held; otherwise the destructor passes the held
 * messages on in their order. The state is file-wide because Qt's handler is a plain function
 * without a context pointer.
 */
#include "platform_start_guard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ui {

namespace {

// Owns copies of the texts, since the context's pointers need not outlive the handler call.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// One guard at a time, on the main thread, before any other thread exists.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
std::string failureLine;

std::string OrEmpty(const char* text) { return text != nullptr ? text : ""; }

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(failureLine.c_str(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        // Skips static destructors and exit handlers, hence the explicit flush before it.
        std::_Exit(1);
    }
    heldMessages.push_back(
        {type, OrEmpty(context.file), context.line, OrEmpty(context.function), OrEmpty(context.category), text});
}

// The platform Qt will try: "-platform <name>" on the command line, else QT_QPA_PLATFORM, else
// the default, which this build reports as "xcb".
std::string RequestedPlatform(int argc, char** argv) {
    // Stops one short of the end: a trailing "-platform" has no name after it, and the environment
    // decides.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) return argv[i + 1];
    }
    const QByteArray fromEnvironment = qgetenv("QT_QPA_PLATFORM");
    return fromEnvironment.isEmpty() ? std::string("xcb") : fromEnvironment.toStdString();
}

}  // namespace

std::string PlatformFailureLine(const std::string& platform, const char* display) {
    // Matches at the start only, so a name with options, such as "xcb:name=value", counts too.
    if (platform.rfind("xcb", 0) == 0) {
        if (display == nullptr || *display == '\0') return "Parvek_04: no display: DISPLAY is not set.";
        return std::string("Parvek_04: no display: cannot connect to the X server at DISPLAY=") + display + ".";
    }
    return "Parvek_04: no display: the window system \"" + platform + "\" cannot be started.";
}

PlatformStartGuard::PlatformStartGuard(int argc, char** argv) {
    failureLine = PlatformFailureLine(RequestedPlatform(argc, argv), std::getenv("DISPLAY"));
    previousHandler = qInstallMessageHandler(HoldOrFail);
}

PlatformStartGuard::~PlatformStartGuard() {
    // Comes before the replay: qt_message_output calls the installed handler, and HoldOrFail would
    // append to the vector being iterated.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(held.file.c_str(), held.line, held.function.c_str(), held.category.c_str());
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
}

}  // namespace ui
