#include "app/programentry.h"

#include "app/qsingleinstance.h"
#include "app/quserprompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QResource>
#include <QTextCodec>

#include <csignal>

void set_default_locale_and_codec()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (QTextCodec *codec = QTextCodec::codecForName("UTF-8"))
        QTextCodec::setCodecForLocale(codec);
}

void set_high_dpi_attributes()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}

void ignore_file_size_signal()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

QString handOffMessage(const QStringList &arguments)
{
    return arguments.value(1);
}

bool handOffToRunningInstance(QSingleInstance &instance, const QStringList &arguments, int timeoutMs)
{
    if (!instance.isGuarded())
        return false;
    return instance.sendMessage(handOffMessage(arguments), timeoutMs);
}

bool warnWhenUnguarded(const QSingleInstance &instance)
{
    if (instance.isGuarded())
        return false;
    // Said once, at the start; the program then runs on its own.
    QUserPrompt::warning(nullptr, QSingleInstance::tr("Внимание"), QSingleInstance::unguardedText());
    return true;
}

// Relative to the program's folder: a program started from a shortcut or a
// file association has some other working folder.
QString imageFormatsPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("imageformats"));
}

QString externalResourceFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.qrc"));
}

void addImagePluginsAndExternalResources()
{
    QCoreApplication::addLibraryPath(imageFormatsPath());
    QResource::registerResource(externalResourceFile(), QString());
}
