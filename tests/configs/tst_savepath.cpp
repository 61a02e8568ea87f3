/*
 * Points the process at a temporary home directory and checks that documents_folder() gives its
 * Documents folder when that exists and the home itself otherwise.
 */
#include "common/testregistry.h"
#include "configs/savepath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Where the file dialogs start.
class TestSavePath : public QObject
{
    Q_OBJECT

private slots:
    void documentsFolder_data();
    void documentsFolder();
};

void TestSavePath::documentsFolder_data()
{
    QTest::addColumn<bool>("made");
    QTest::newRow("documents folder there") << true;
    QTest::newRow("no documents folder: home") << false;
}

void TestSavePath::documentsFolder()
{
    QFETCH(bool, made);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    if (made)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString folder = documents_folder();
    // The environment goes back before the comparison, because a failing QCOMPARE returns from the
    // function at once.
    qputenv("HOME", oldHome);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // Canonical paths resolve symbolic links, so a temporary directory reached through a link
    // still compares equal.
    QCOMPARE(QDir(folder).canonicalPath(),
             QDir(made ? home.filePath(QStringLiteral("Documents")) : home.path()).canonicalPath());
}

PORTIVO_TEST(TestSavePath)
#include "tst_savepath.moc"
