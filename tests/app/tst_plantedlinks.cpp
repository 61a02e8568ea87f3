// The window's saves into a folder that other users can write, where another
// user planted the chosen name as a symbolic link to a file of the user's:
// each save is refused in words naming the file, and the file the link points
// to stays as it was (QSaveFile would have replaced it).

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "mainwindowrig.h"

#include "model/savetarget.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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
    QTest::newRow("database file") << "database" << "база.kvd";
    QTest::newRow("journal export") << "journal" << "журнал.txt";
    QTest::newRow("noise chart picture") << "chart" << "шум.png";
}

void TestPlantedLinks::saveRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QFETCH(QString, save);
    QFETCH(QString, name);
    if (::geteuid() != 0)
        QSKIP("only root can give a link to another user");

    MainWindowRig rig;
    const QByteArray precious("a file of the user's own");
    const QString victim = rig.writeFile(QStringLiteral("свой.kvd"), precious);
    QVERIFY(!victim.isEmpty());
    const QString shared = rig.path(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString path = shared + QLatin1Char('/') + name;
    const QByteArray link = QFile::encodeName(path);
    QCOMPARE(::symlink(QFile::encodeName(victim).constData(), link.constData()), 0);
    QCOMPARE(::lchown(link.constData(), 65534, 65534), 0);
    QString refusal;
    QVERIFY(!SaveTarget::mayWrite(path, &refusal));

    ScriptedPrompt prompt;
    MainWindowUnderTest *w = rig.create();
    prompt.answerFile(path);
    prompt.answer(QMessageBox::Ok);
    if (save == QLatin1String("database"))
        w->save_db_to_new_file();
    else if (save == QLatin1String("journal"))
        w->journal_export_button_clicked();
    else
        w->save_rssi_to_file();

    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
    QCOMPARE(prompt.asked().at(0).question.text, refusal);
    QVERIFY(refusal.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(contents(victim), precious);
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{name});
    w->quit_without_prompts = true;
#endif
}

PORTIVO_TEST(TestPlantedLinks)
#include "tst_plantedlinks.moc"
