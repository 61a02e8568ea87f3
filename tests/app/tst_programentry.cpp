#include "common/scriptedprompt.h"
#include "common/testregistry.h"

#include "app/programentry.h"
#include "app/qsingleinstance.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

class TestProgramEntry : public QObject
{
    Q_OBJECT

private slots:
    void localeAndCodec();
    void pathsBesideProgram();
    void unguardedStartSaysSo();
};

void TestProgramEntry::localeAndCodec()
{
    const QLocale savedLocale;
    QTextCodec *const savedCodec = QTextCodec::codecForLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    set_default_locale_and_codec();
    const QLocale locale;
    QCOMPARE(locale.language(), QLocale::Russian);
    QCOMPARE(locale.country(), QLocale::Russia);
    QCOMPARE(int(locale.language()), 96);
    QCOMPARE(int(locale.country()), 178);
    QCOMPARE(locale.toString(1234.5, 'f', 1), QString::fromUtf8("1\u00a0234,5"));
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
    // a command-line argument in the system's 8-bit form decodes as given
    const QString path = QStringLiteral("/home/пользователь/база.json");
    QCOMPARE(QString::fromLocal8Bit(path.toUtf8()), path);

    QLocale::setDefault(savedLocale);
    QTextCodec::setCodecForLocale(savedCodec);
}

// The plug-in folder and the resource file are found beside the program,
// not in whatever folder it was started from.
void TestProgramEntry::pathsBesideProgram()
{
    const QStringList savedPaths = QCoreApplication::libraryPaths();
    const QString savedCurrent = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("imageformats")));
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    // Qt takes only existing folders as library paths
    QDir programDir(QCoreApplication::applicationDirPath());
    const bool made = !programDir.exists(QStringLiteral("imageformats"))
                      && programDir.mkdir(QStringLiteral("imageformats"));
    addImagePluginsAndExternalResources();
    if (made)
        programDir.rmdir(QStringLiteral("imageformats"));
    const QStringList paths = QCoreApplication::libraryPaths();
    QVERIFY2(paths.contains(programDir.filePath(QStringLiteral("imageformats"))), qPrintable(paths.join(';')));
    QVERIFY(!paths.contains(QDir(elsewhere.path()).filePath(QStringLiteral("imageformats"))));
    QCOMPARE(externalResourceFile(), programDir.filePath(QStringLiteral("data.qrc")));

    QVERIFY(QDir::setCurrent(savedCurrent));
    QCoreApplication::setLibraryPaths(savedPaths);
}

// Without any folder for the lock the start cannot know of another one: it
// tells the user once and goes on as the first instance.
void TestProgramEntry::unguardedStartSaysSo()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString blocker = dir.filePath(QStringLiteral("file"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray saved[] = {qgetenv("TMPDIR"), qgetenv("HOME"), qgetenv("XDG_RUNTIME_DIR")};
    const bool wasSet[] = {qEnvironmentVariableIsSet("TMPDIR"), qEnvironmentVariableIsSet("HOME"),
                           qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")};
    qputenv("TMPDIR", QFile::encodeName(blocker + QStringLiteral("/tmp")));
    qputenv("HOME", QFile::encodeName(blocker + QStringLiteral("/home")));
    qunsetenv("XDG_RUNTIME_DIR");

    bool handed = true;
    ScriptedPrompt prompt;
    prompt.answer(QMessageBox::Ok);
    {
        QSingleInstance instance(QStringLiteral("portivo-entry-test"));
        handed = handOffToRunningInstance(instance, {QStringLiteral("portivo"), QStringLiteral("a.json")}, 200);
    }
    const char *names[] = {"TMPDIR", "HOME", "XDG_RUNTIME_DIR"};
    for (int i = 0; i < 3; ++i) {
        if (wasSet[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
    QVERIFY(!handed);
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.text, QSingleInstance::unguardedText());
    QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
#endif
}

PORTIVO_TEST(TestProgramEntry)
#include "tst_programentry.moc"
