// The window's saves into a folder that other users can write (open to all,
// shared through a group the other user is in, or the other user's own),
// where another user planted the chosen name as a symbolic link to a file of
// the user's: each save is refused in words naming the file, and the file the
// link points to stays as it was (QSaveFile would have replaced it).

#include "common/plantedfiles.h"
#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "mainwindowrig.h"

#include "diagnostics/diagnostics.h"
#include "model/savetarget.h"
#include "common/shelltesthooks.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using plantedfiles::contents;
using plantedfiles::nobody;

class TestPlantedLinks : public QObject
{
    Q_OBJECT

private slots:
    void saveRefused_data();
    void saveRefused();
};

void TestPlantedLinks::saveRefused_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<uint>("folderUser");
    QTest::addColumn<uint>("folderGroup");
    const struct
    {
        const char *name;
        int mode;
        uint user;
        uint group;
    } folders[] = {
        {"open to all", 0777, 0, 0},
        // nogroup is the other user's own group
        {"shared through a group", 02775, 0, nobody},
        {"of the other user", 0755, nobody, nobody},
    };
    for (const auto &folder : folders) {
        QTest::addRow("database file, folder %s", folder.name)
            << "database" << "база.kvd" << folder.mode << folder.user << folder.group;
        QTest::addRow("journal export, folder %s", folder.name)
            << "journal" << "журнал.txt" << folder.mode << folder.user << folder.group;
        QTest::addRow("noise chart picture, folder %s", folder.name)
            << "chart" << "шум.png" << folder.mode << folder.user << folder.group;
    }
}

void TestPlantedLinks::saveRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QFETCH(QString, save);
    QFETCH(QString, name);
    QFETCH(int, folderMode);
    QFETCH(uint, folderUser);
    QFETCH(uint, folderGroup);
    if (::geteuid() != 0)
        QSKIP("only root can give a link to another user");

    MainWindowRig rig;
    const QByteArray precious("a file of the user's own");
    const QString victim = rig.writeFile(QStringLiteral("свой.kvd"), precious);
    QVERIFY(!victim.isEmpty());
    const QString shared = rig.path(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chown(QFile::encodeName(shared).constData(), folderUser, folderGroup), 0);
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);
    const QString path = shared + QLatin1Char('/') + name;
    const QByteArray link = QFile::encodeName(path);
    QCOMPARE(::symlink(QFile::encodeName(victim).constData(), link.constData()), 0);
    QCOMPARE(::lchown(link.constData(), nobody, nobody), 0);
    QString refusal;
    QVERIFY(!SaveTarget::mayWrite(path, &refusal));

    ScriptedPrompt prompt;
    MainWindowUnderTest *w = rig.create();
    prompt.answerFile(path);
    prompt.answer(QMessageBox::Ok);
    if (save == QLatin1String("database"))
        w->configs().save_db_to_new_file();
    else if (save == QLatin1String("journal"))
        w->diagnostics().journal_export_button_clicked();
    else
        w->diagnostics().save_rssi_to_file();

    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
    QCOMPARE(prompt.asked().at(0).question.text, refusal);
    QVERIFY(refusal.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(contents(victim), precious);
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
    ShellTestHooks::quitWithoutPrompts(*w) = true;
#endif
}

PORTIVO_TEST(TestPlantedLinks)
#include "tst_plantedlinks.moc"
