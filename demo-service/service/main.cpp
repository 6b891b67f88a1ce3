// dialvps-demo-service: a local stand-in for the service, for the demo and for trying the
// client by hand. TCP protocol and HTTPS site on one loopback address.

#include "DemoService.h"

#include "connection/Gbk.h"
#include "context/EndRequest.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTime>

#include <cstdio>

namespace {

void printLine(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Flushed per line so that output appears at once even when stdout is a pipe or a file, where
    // it would otherwise be buffered.
    std::fflush(stream);
}

void logLine(const QString &line)
{
    printLine(stdout, QTime::currentTime().toString(QStringLiteral("[HH:mm:ss] ")) + line);
}

QString defaultStateFolder()
{
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // Without XDG_STATE_HOME, a home of /home/u gives /home/u/.local/state/dialvps-demo-service.
    const QString base = stateHome.isEmpty() ? QDir::home().filePath(QStringLiteral(".local/state")) : stateHome;
    return QDir(base).filePath(QStringLiteral("dialvps-demo-service"));
}

// Reads a port or a count option; false (with a message) when it is not a number in range.
bool readNumber(const QCommandLineParser &parser, const QString &name, int lowest, int highest, int *value)
{
    // An option that was not given counts as success and leaves *value alone, so the caller's
    // default stands.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int number = parser.value(name).toInt(&ok);
    // toInt clears ok for text such as "abc" and for numbers too large for an int; 70000 parses
    // but fails the port limit of 65535. In each case *value keeps its old content.
    if (!ok || number < lowest || number > highest) {
        printLine(stderr, QStringLiteral("dialvps-demo-service: --%1 takes a number from %2 to %3")
                              .arg(name)
                              .arg(lowest)
                              .arg(highest));
        return false;
    }
    *value = number;
    return true;
}

bool parseOptions(const QCoreApplication &app, DemoOptions *options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the dialvps service."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("host"), QStringLiteral("Loopback address to serve on (default 127.0.0.1)."),
         QStringLiteral("address")},
        {QStringLiteral("web-port"), QStringLiteral("HTTPS port (default 19443)."), QStringLiteral("port")},
        {QStringLiteral("service-port"), QStringLiteral("Service TCP port (default 19730)."), QStringLiteral("port")},
        {QStringLiteral("state"),
         QStringLiteral("Folder for the certificates (default $XDG_STATE_HOME/dialvps-demo-service)."),
         QStringLiteral("dir")},
        {QStringLiteral("lease-minutes"), QStringLiteral("Lifetime of an activated server (default 20)."),
         QStringLiteral("minutes")},
        {QStringLiteral("install-seconds"), QStringLiteral("Duration of a system installation (default 20)."),
         QStringLiteral("seconds")},
        {QStringLiteral("notice"), QStringLiteral("Notice sent to every client when it connects."),
         QStringLiteral("text")},
        {QStringLiteral("desktop-folder"),
         QStringLiteral("Folder where a shared remote desktop reads the latest server's password and picture."),
         QStringLiteral("dir")},
        {QStringLiteral("desktop-port"), QStringLiteral("Port of the shared remote desktop, every server's address."),
         QStringLiteral("port")},
    });
    // process ends the program itself for --help and for unknown options, so the code below sees
    // only options the parser knows.
    parser.process(app);

    options->host = parser.isSet(QStringLiteral("host")) ? parser.value(QStringLiteral("host")) : options->host;
    options->stateFolder = parser.isSet(QStringLiteral("state")) ? parser.value(QStringLiteral("state"))
                                                                 : defaultStateFolder();
    // An option that was not given yields an empty string, which DemoOptions treats as not set,
    // for the notice and the desktop folder alike.
    options->notice = parser.value(QStringLiteral("notice"));
    options->desktopFolder = parser.value(QStringLiteral("desktop-folder"));
    // readNumber writes through an int pointer while the options hold quint16, hence the two local
    // copies. The limit of 65535 ensures that the casts back lose nothing.
    int webPort = options->webPort;
    int servicePort = options->servicePort;
    // The chain stops at the first bad number, so one message is printed. The desktop port starts
    // at 1 because a remoteDesktopPort of 0 makes ServerLeases number the servers itself. The
    // longest lease is 7 * 24 * 60 = 10080 minutes, one week.
    if (!readNumber(parser, QStringLiteral("web-port"), 0, 65535, &webPort)
        || !readNumber(parser, QStringLiteral("service-port"), 0, 65535, &servicePort)
        || !readNumber(parser, QStringLiteral("lease-minutes"), 1, 7 * 24 * 60, &options->rules.leaseMinutes)
        || !readNumber(parser, QStringLiteral("install-seconds"), 1, 3600, &options->rules.installSeconds)
        || !readNumber(parser, QStringLiteral("desktop-port"), 1, 65535, &options->rules.remoteDesktopPort))
        return false;
    options->webPort = quint16(webPort);
    options->servicePort = quint16(servicePort);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The screenshots are painted off screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the environment variable
    // has to be set before it. The application must also exist before the options are parsed and
    // the service is built.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dialvps-demo-service"));

    DemoOptions options;
    // Bad options end with exit code 2, failures to start up with 1.
    if (!parseOptions(app, &options))
        return 2;
    // Requests and replies are GBK text, so without the codec the service could not talk to a
    // client; this is settled before a port is opened.
    if (!gbkAvailable()) {
        printLine(stderr, QStringLiteral("dialvps-demo-service: this Qt has no GBK codec"));
        return 1;
    }
    // quit makes app.exec() return, so a signal leads through the normal end of main: "stopped" is
    // logged and the service is destroyed before the application object, which was created
    // earlier.
    if (!onEndRequest([](int) { QCoreApplication::quit(); })) {
        printLine(stderr, QStringLiteral("dialvps-demo-service: cannot install the signal handlers"));
        return 1;
    }

    // The service takes its own copy of the options, so the ones here remain usable for the lines
    // printed below.
    DemoService service(options, logLine);
    QString error;
    if (!service.start(&error)) {
        printLine(stderr, QStringLiteral("dialvps-demo-service: ") + error);
        return 1;
    }
    printLine(stdout, QStringLiteral("dialvps demo service"));
    printLine(stdout, QStringLiteral("  state folder:  ") + options.stateFolder);
    printLine(stdout, QStringLiteral("  CA file:       ") + service.caFile());
    // The ports are asked of the service and not read from the options, since port 0 is accepted
    // and the number in use is known only after listening.
    printLine(stdout, QStringLiteral("  web site:      https://%1:%2").arg(options.host).arg(service.webPort()));
    printLine(stdout, QStringLiteral("  service:       %1:%2").arg(options.host).arg(service.servicePort()));
    printLine(stdout, QStringLiteral("  demo account:  %1 / %2").arg(demoPhone(), demoPassword()));
    printLine(stdout, QStringLiteral("  lease %1 min, installation %2 s; Ctrl+C ends")
                          .arg(options.rules.leaseMinutes)
                          .arg(options.rules.installSeconds));
    // Runs until quit is called; the service does its work from this event loop.
    const int code = app.exec();
    logLine(QStringLiteral("stopped"));
    return code;
}
