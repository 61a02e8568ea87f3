// Saving under a name in a folder that other users can write: a symbolic link
// another user planted there is not followed (QSaveFile would replace the
// file it points to), as the kernel's protected_symlinks rule does in sticky
// folders, here in every folder others can write. Real files, real links,
// and the real RC-file writer; the "other user" is uid 65534, which needs
// root to hand a link to.

#include "common/testregistry.h"

#include "model/qdbmanipulator.h"
#include "model/qremotecontrol.h"
#include "model/savetarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr uint nobody = 65534;
const QByteArray precious("the file the link points to");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

#ifdef Q_OS_UNIX
bool symlinkOwned(const QString &target, const QString &link, uint owner)
{
    const QByteArray name = QFile::encodeName(link);
    return ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0
           && (owner == ::geteuid() || ::lchown(name.constData(), owner, owner) == 0);
}
#endif

} // namespace

class TestSaveTarget : public QObject
{
    Q_OBJECT

private slots:
    void plantedLinks_data();
    void plantedLinks();
};

// What lies under the chosen name, by whom, in a folder of which mode and
// owner; and whether the save must be refused.
void TestSaveTarget::plantedLinks_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("folderForeign"); // the folder belongs to the other user
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("refused");

    // layout: "foreign link", "own link", "plain file", "nothing", "foreign dangling link",
    // "foreign link to folder" (a link on the way), "own link to foreign link"
    QTest::newRow("1777: link of another user") << 01777 << false << "foreign link" << true;
    QTest::newRow("0777: link of another user") << 0777 << false << "foreign link" << true;
    QTest::newRow("0777: dangling link of another user") << 0777 << false << "foreign dangling link" << true;
    QTest::newRow("0777: another user's link to a folder on the way")
        << 0777 << false << "foreign link to folder" << true;
    QTest::newRow("1777: own link to another user's link") << 01777 << false << "own link to foreign link" << true;
    QTest::newRow("1777: own link") << 01777 << false << "own link" << false;
    QTest::newRow("0777: own link") << 0777 << false << "own link" << false;
    QTest::newRow("1777: plain file") << 01777 << false << "plain file" << false;
    QTest::newRow("0777: nothing yet") << 0777 << false << "nothing" << false;
    QTest::newRow("0777 of another user: that user's link") << 0777 << true << "foreign link" << false;
    QTest::newRow("0700: link of another user") << 0700 << false << "foreign link" << false;
    QTest::newRow("0755: link of another user") << 0755 << false << "foreign link" << false;
}

void TestSaveTarget::plantedLinks()
{
#ifndef Q_OS_UNIX
    QSKIP("the folder rules are those of Unix");
#else
    QFETCH(int, folderMode);
    QFETCH(bool, folderForeign);
    QFETCH(QString, layout);
    QFETCH(bool, refused);
    const bool needsOther = layout.contains(QLatin1String("foreign")) || folderForeign;
    if (needsOther && ::geteuid() != 0)
        QSKIP("only root can give a link to another user");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString victim = root.filePath(QStringLiteral("victim.kvs"));
    QVERIFY(write(victim, precious));
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(elsewhere));
    const QString shared = root.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);
    if (folderForeign)
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), nobody, nobody), 0);

    QString path = shared + QStringLiteral("/журнал.kvs");
    QString written = path; // where an allowed save lands
    if (layout == QLatin1String("foreign link")) {
        QVERIFY(symlinkOwned(victim, path, nobody));
        written = victim;
    } else if (layout == QLatin1String("own link")) {
        QVERIFY(symlinkOwned(victim, path, ::geteuid()));
        written = victim;
    } else if (layout == QLatin1String("plain file")) {
        QVERIFY(write(path, "older"));
    } else if (layout == QLatin1String("foreign dangling link")) {
        QVERIFY(symlinkOwned(elsewhere + QStringLiteral("/new.kvs"), path, nobody));
    } else if (layout == QLatin1String("foreign link to folder")) {
        QVERIFY(symlinkOwned(root.path(), shared + QStringLiteral("/folder"), nobody));
        path = shared + QStringLiteral("/folder/victim.kvs");
    } else if (layout == QLatin1String("own link to foreign link")) {
        QVERIFY(symlinkOwned(victim, shared + QStringLiteral("/theirs"), nobody));
        QVERIFY(symlinkOwned(QStringLiteral("theirs"), path, ::geteuid()));
    }

    QString refusal;
    QCOMPARE(!SaveTarget::mayWrite(path, &refusal), refused);

    const QList<QRemoteControl> rcs{QRemoteControl(7, 1, QStringLiteral("Иван"), true, 0, 2, 0)};
    QString error;
    const bool saved = QDbManipulator::saveScript(path, rcs, QByteArray(), error);
    QCOMPARE(saved, !refused);
    if (refused) {
        QCOMPARE(error, refusal);
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QCOMPARE(contents(victim), precious);
        QVERIFY(!QFileInfo::exists(elsewhere + QStringLiteral("/new.kvs")));
        QVERIFY(QFileInfo(path).isSymLink() || QFileInfo(shared + QStringLiteral("/folder")).isSymLink());
    } else {
        QVERIFY(refusal.isEmpty());
        QList<QRemoteControl> back;
        QByteArray data;
        QVERIFY2(QDbManipulator::loadScript(written, back, data, error), qPrintable(error));
        QCOMPARE(back, rcs);
        if (written != victim)
            QCOMPARE(contents(victim), precious);
    }
#endif
}

PORTIVO_TEST(TestSaveTarget)
#include "tst_savetarget.moc"
