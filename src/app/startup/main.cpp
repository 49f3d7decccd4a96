// Start-up: the splash window stands while the main window is built, then the message loop runs
// until the main window closes.
#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "commandLine.h"
#include "mainWindow.h"
#include "splashWindow.h"
#include "trainerIcon.h"
#include "trainerStyle.h"
#include "trainerVersion.h"
#include "uiFonts.h"
#include "windowDestroyedWatch.h"

namespace {

constexpr const char* noDisplayMessage
    = "quorvane: no display to open a window on; start it from a desktop session, or under xvfb-run";

bool displayConfigured()
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

// Messages while Qt starts wait here, so that a display Qt cannot reach is reported in one line.
QStringList startupMessages;

// The platform plugin Qt was asked for and could not find, when that is why it stopped.
std::optional<QString> missingPlatformPlugin()
{
    static const QRegularExpression named(R"re(Could not find the Qt platform plugin "([^"]*)")re");
    for (const QString& message : startupMessages)
        if (const QRegularExpressionMatch match = named.match(message); match.hasMatch())
            return match.captured(1);
    return std::nullopt;
}

// Qt aborts when its platform plugin cannot start; say why in one line instead.
void holdStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        startupMessages << message;
        return;
    }
    if (const std::optional<QString> plugin = missingPlatformPlugin())
        std::fprintf(stderr, "quorvane: there is no Qt platform plugin \"%s\" (QT_QPA_PLATFORM asks for it)\n",
                     qPrintable(*plugin));
    else if (message.contains("platform plugin"))
        std::fprintf(stderr, "%s\n", noDisplayMessage);
    else
        std::fprintf(stderr, "quorvane: %s\n", qPrintable(message));
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv)
{
    // The plain program name, so that the window manager groups the windows with the desktop entry.
    QCoreApplication::setApplicationName("quorvane");
    QCoreApplication::setApplicationVersion(trainerVersion);
    const CommandLineRequest request = handleCommandLine(argc, argv);
    if (request.exitStatus)
        return *request.exitStatus;
    if (!displayConfigured()) {
        std::fprintf(stderr, "%s\n", noDisplayMessage);
        return EXIT_FAILURE;
    }
    qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const QString& message : startupMessages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    reportMissingFont();
    QApplication::setStyle(new TrainerStyle);
    useTrainerPalette();
    QGuiApplication::setDesktopFileName(applicationId);
    QApplication::setWindowIcon(trainerIcon());

    // Stands on the screen, painted, while the other windows are built. It paints when the
    // window system's expose is handled here; a repaint of its own would only paint it twice.
    auto* splash = new SplashWindow;
    splash->show();
    splash->raise();
    QApplication::processEvents();

    TrainerFiles files = usersTrainerFiles();
    files.schoolServer = request.schoolServer;
    MainWindow mainWindow({}, std::move(files));

    splash->hide();
    delete splash;
    mainWindow.show();
    if (request.lessonToOpen)
        mainWindow.openLesson(std::filesystem::path(request.lessonToOpen->toStdString()));
    WindowDestroyedWatch destroyedWatch(mainWindow.winId(), [] { QApplication::quit(); });
    application.installNativeEventFilter(&destroyedWatch);
    return QApplication::exec();
}
