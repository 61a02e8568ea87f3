// portivo-manual: takes the manual's pictures from the program beside the
// simulated stick, in the manual's language, and lays out the PDF.
//
//   portivo-manual --language ru --program-folder BUILD --source manual_ru.md --output manual_ru.pdf
//                  [--pictures DIR]   also keeps the pictures there as PNG files
//
// Runs offscreen (QT_QPA_PLATFORM=offscreen unless set otherwise).

#include "book.h"
#include "fixedclock.h"
#include "shots.h"

#include "app/programentry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The offscreen platform says at every window what it cannot do; that is
// no news for the pictures.
static void quiet_platform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))
        || message.contains(QLatin1String("systemTrayWindowChanged")))
        return;
    // The program's own debug lines about its port and photo store.
    if (type == QtDebugMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

static void init_image_resource()
{
    Q_INIT_RESOURCE(images);
}

// The system's locale of a user of that language: the program shows dates
// in the system's form.
static const char *system_locale(const char *language)
{
    static const struct
    {
        const char *language;
        const char *locale;
    } locales[] = {{"ru", "ru_RU.UTF-8"}, {"en", "en_GB.UTF-8"}, {"pl", "pl_PL.UTF-8"}, {"uk", "uk_UA.UTF-8"}};
    for (const auto &l : locales)
        if (std::strcmp(l.language, language) == 0)
            return l.locale;
    return "C.UTF-8";
}

// The manual's stated creation time: SOURCE_DATE_EPOCH when set (a package
// build gives the same bytes each time), else now.
static QDateTime creation_time()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    // The clock of this process stands still; the C library's time() does not.
    return QDateTime::fromSecsSinceEpoch(ok ? epoch : qint64(std::time(nullptr)), Qt::UTC);
}

int main(int argc, char *argv[])
{
    // Qt's hashes in one order every run: the PDF writer lists its fonts
    // in the order of one.
    qSetGlobalQHashSeed(0);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same dates and times wherever the manual is built.
    qputenv("TZ", "UTC");
    tzset();
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--language") == 0)
            qputenv("LC_ALL", system_locale(argv[i + 1]));
    // Whatever the program writes below the user's folders goes to a folder
    // of its own for this run, never into the home of whoever builds.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "portivo-manual: no temporary folder\n");
        return 1;
    }
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, QFile::encodeName(home.path() + QLatin1Char('/') + QLatin1String(variable)));
    // Qt takes a runtime folder only when it is the user's alone.
    const QString runtime = home.path() + QStringLiteral("/XDG_RUNTIME_DIR");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    qInstallMessageHandler(quiet_platform);
    set_default_locale_and_codec();
    set_high_dpi_attributes();
    QApplication app(argc, argv);
    if (!FixedClock::holds()) {
        std::fprintf(stderr, "portivo-manual: the fixed clock does not hold\n");
        return 1;
    }
    // A text cursor is drawn, never blinked away at the moment of a picture.
    QApplication::setCursorFlashTime(0);
    // The font a desktop without a theme of its own gives the program (Qt's
    // generic Unix theme); offscreen there is no theme and a larger one.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    init_image_resource();

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("Language code (ru, en, pl, uk)."),
                                      QStringLiteral("code"));
    const QCommandLineOption folder(QStringLiteral("program-folder"),
                                    QStringLiteral("The program's folder, with language/ below it."),
                                    QStringLiteral("path"));
    const QCommandLineOption source(QStringLiteral("source"), QStringLiteral("The manual's Markdown text."),
                                    QStringLiteral("file"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("The PDF to write."),
                                    QStringLiteral("file"));
    const QCommandLineOption pictures(QStringLiteral("pictures"),
                                      QStringLiteral("Also keep the pictures in this folder."), QStringLiteral("dir"));
    parser.addOptions({language, folder, source, output, pictures});
    parser.process(app);
    for (const QCommandLineOption &required : {language, folder, source, output})
        if (!parser.isSet(required)) {
            std::fprintf(stderr, "portivo-manual: --%s is needed\n", qPrintable(required.names().first()));
            return 2;
        }

    QFile text(parser.value(source));
    if (!text.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "portivo-manual: %s: %s\n", qPrintable(text.fileName()), qPrintable(text.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(text.readAll());

    QElapsedTimer clock;
    clock.start();
    QMap<QString, QImage> shots;
    QString error;
    const QString code = parser.value(language);
    const QString scratch = home.path();
    Shots::Options options{code, parser.value(folder), scratch + QStringLiteral("/run"),
                           [code, scratch](const QString &why) {
                               std::fprintf(stderr, "portivo-manual: pictures (%s): %s\n", qPrintable(code),
                                            qPrintable(why));
                               std::fflush(stderr);
                               QDir(scratch).removeRecursively();
                               std::_Exit(1);
                           }};
    QDir().mkpath(options.scratch);
    if (!Shots::take(options, &shots, &error)) {
        std::fprintf(stderr, "portivo-manual: pictures (%s): %s\n", qPrintable(parser.value(language)),
                     qPrintable(error));
        return 1;
    }
    const qint64 shotMs = clock.restart();
    if (parser.isSet(pictures)) {
        QDir().mkpath(parser.value(pictures));
        for (auto it = shots.cbegin(); it != shots.cend(); ++it)
            it.value().save(QDir(parser.value(pictures)).filePath(it.key()));
    }
    if (!Book::write(markdown, shots, parser.value(output), creation_time(), &error)) {
        std::fprintf(stderr, "portivo-manual: %s: %s\n", qPrintable(parser.value(source)), qPrintable(error));
        return 1;
    }
    std::printf("portivo-manual: %s: %d pictures in %lld ms, PDF in %lld ms\n", qPrintable(parser.value(output)),
                int(shots.size()), shotMs, clock.elapsed());
    return 0;
}
