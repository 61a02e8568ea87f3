/*
 * Presses the journal tab's export button through a scripted rig and compares the bytes that land
 * on disk with a file the tests build themselves. The tests that export make a fresh Rig, show the
 * same five rows, queue the prompt answers, call the click handler, and then read the result back.
 * The answers come first because the questions are asked inside that call. expectedFile() is the
 * shared model of the format, so a change of format has to be made there as well as in the
 * exporter. The later tests cover refused paths, a failed write and a journal dropped by loading a
 * database.
 */
#include "common/shelltesthooks.h"
#include "common/testregistry.h"
#include "common/configurationstesthooks.h"
#include "configs/configurations.h"
#include "configs/savepath.h"
#include "journalrig.h"

#include "ui_mainwindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace journalrig;

namespace {

// The key every build shares (printable ASCII, 31 characters).
const QByteArray builtInKey("9naHVck6pbd4ZRj2SxphvDTwrzqwo72");

// Tests depend on details of these rows: two of the five speak of power, and "77" occurs in the
// second row alone.
const QStringList journal{
    QStringLiteral("01.03.24 12:00 : Отключение питания блока управления"),
    QStringLiteral("Через 40 сек. : Запись пульта №77(Tessel; Владелец: Склад)(USB-stick №5)"),
    QStringLiteral("Включение питания блока управления"),
    QStringLiteral("Журнал прочитан полностью, 01-03-24 12:00:00"),
    QStringLiteral("Текущие версии программного обеспечения: Portivo v.0.64a; USB-stick v.1.2.3.4; Tessel 4730 v.5.6.7.8;")};

// Must return void, because QVERIFY leaves through a plain return. A failure here ends only this
// helper: the calling test is marked failed but runs on.
void search(Rig &rig, const QString &words, bool withPower)
{
    answerSearch(rig, words, withPower);
    QVERIFY(rig->diagnostics().filter_journal_from_device());
}

// The file as its definition gives it: rows and header with CR LF, then
// "HASH:" and the Base64 MD5 over those bytes followed by the key.
QByteArray expectedFile(const QStringList &rows, const QString &header, const QByteArray &key = builtInKey)
{
    QByteArray text;
    for (const QString &row : rows)
        text += row.toUtf8() + "\r\n";
    text += header.toUtf8() + "\r\n";
    // The key goes into the digest only; the returned bytes never hold it. "HASH:" is added after
    // hashing and so is not covered.
    const QByteArray digest = QCryptographicHash::hash(text + key, QCryptographicHash::Md5);
    return text + "HASH:" + digest.toBase64();
}

// Opened without text mode, so CR LF arrives unchanged. A file that can't be opened gives a marker
// instead of an empty array, which keeps "not written" apart from "written empty".
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the _data suffix first to fill
// its rows. Rigs are local to a test, so no window, folder or queued answer carries over.
class TestJournalExport : public QObject
{
    Q_OBJECT

private slots:
    void fullJournal()
    {
        Rig rig;
        showJournal(rig, journal);
        const QString path = rig.dir.filePath(QStringLiteral("journal.txt"));
        rig.prompt.answerFile(path);

        rig->diagnostics().journal_export_button_clicked();
        QCOMPARE(rig.prompt.askedFiles().size(), 1);
        const QUserPrompt::FileQuestion asked = rig.prompt.askedFiles().first();
        QVERIFY(asked.save);
        QCOMPARE(asked.title, QStringLiteral("Выбор файла txt"));
        QCOMPARE(asked.filter, QStringLiteral("Текстовые файлы (*.txt)"));
        QCOMPARE(asked.dir, documents_folder());
        // A successful export is silent: no message box follows the file dialog.
        QCOMPARE(rig.prompt.asked().size(), 0);

        const QByteArray file = readAll(path);
        QCOMPARE(file, expectedFile(journal, QStringLiteral("Журнал без фильтра")));
        QVERIFY(file.startsWith(journal.first().toUtf8() + "\r\n"));
        // No line end follows the digest, so the last CR LF is the one that closes the header row.
        const QByteArray hashLine = file.mid(file.lastIndexOf("\r\n") + 2);
        QVERIFY(hashLine.startsWith("HASH:"));
        // An MD5 digest is 16 bytes: five groups of three and one byte over. Base64 makes that 6 *
        // 4 = 24 characters, the last two being "=" padding.
        QCOMPARE(hashLine.size(), 5 + 24);
        QVERIFY(hashLine.endsWith("=="));
        QVERIFY(!file.contains(builtInKey));
    }

    void searchResult_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("withPower");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("rows");

        // The words, with their two spaces, are not a literal part of any row, yet rows are found.
        // The header must quote them exactly as typed.
        QTest::newRow("a search result") << QStringLiteral("Пульта  77") << false
                                         << QStringLiteral("Журнал с фильтром 'Пульта  77'") << 3;
        // The header follows from what is shown, not from a search having run: with all five rows
        // visible it is the unfiltered one.
        QTest::newRow("a search that shows every line")
            << QStringLiteral("77") << true << QStringLiteral("Журнал без фильтра") << 5;
    }

    void searchResult()
    {
        QFETCH(QString, words);
        QFETCH(bool, withPower);
        QFETCH(QString, header);
        QFETCH(int, rows);

        Rig rig;
        showJournal(rig, journal);
        search(rig, words, withPower);
        // Taken before the export, so the file is held to the rows on the tab rather than to the
        // full journal.
        const QStringList shown = rig.shownLines();
        QCOMPARE(shown.size(), rows);
        const QString path = rig.dir.filePath(QStringLiteral("found.txt"));
        rig.prompt.answerFile(path);
        rig->diagnostics().journal_export_button_clicked();
        QCOMPARE(readAll(path), expectedFile(shown, header));
    }

    // Any change of the text, line ends included, changes the digest.
    void digestCoversEveryByte()
    {
        const QByteArray base = expectedFile(journal, QStringLiteral("Журнал без фильтра"));
        const QByteArray hash = base.mid(base.lastIndexOf("HASH:"));
        QStringList changedRow = journal;
        changedRow[1].replace(QStringLiteral("77"), QStringLiteral("78"));
        // "77" to "78" keeps the length, so the offset of "HASH:" found in base fits this text
        // too. The next two cases change the length and compare the ending instead.
        QVERIFY(expectedFile(changedRow, QStringLiteral("Журнал без фильтра")).mid(base.lastIndexOf("HASH:")) != hash);
        QVERIFY(!expectedFile(journal, QStringLiteral("Журнал без фильтра ")).endsWith(hash));
        QStringList joined = journal;
        // Two rows become one with a bare LF between them, so the text differs from the base by a
        // single missing CR.
        joined[0] += QStringLiteral("\n") + joined.takeAt(1);
        QVERIFY(!expectedFile(joined, QStringLiteral("Журнал без фильтра")).endsWith(hash));
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("upper-case suffix kept") << QStringLiteral("journal.TXT") << QStringLiteral("journal.TXT");
        QTest::newRow("no suffix") << QStringLiteral("journal") << QStringLiteral("journal.txt");
        // A foreign suffix is kept and ".txt" added behind it, not swapped in.
        QTest::newRow("other suffix") << QStringLiteral("journal.log") << QStringLiteral("journal.log.txt");
    }

    void fileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        Rig rig;
        showJournal(rig, journal);
        rig.prompt.answerFile(rig.dir.filePath(chosen));
        rig->diagnostics().journal_export_button_clicked();
        QCOMPARE(readAll(rig.dir.filePath(written)), expectedFile(journal, QStringLiteral("Журнал без фильтра")));
        // When a suffix was added, nothing may be left under the name as typed.
        if (chosen != written)
            QVERIFY(!QFile::exists(rig.dir.filePath(chosen)));
    }

    // The key is a setting; without one the built-in key keeps digests
    // comparable with every other build.
    void keyFromTheSettings()
    {
        Rig rig;
        showJournal(rig, journal);
        ShellTestHooks::settings(*rig.window).setValue(QStringLiteral("/Settings/journal_export_key"), QStringLiteral("другой ключ"));
        const QString path = rig.dir.filePath(QStringLiteral("keyed.txt"));
        rig.prompt.answerFile(path);
        rig->diagnostics().journal_export_button_clicked();
        QCOMPARE(readAll(path), expectedFile(journal, QStringLiteral("Журнал без фильтра"),
                                             QStringLiteral("другой ключ").toUtf8()));
        QVERIFY(!readAll(path).contains(QStringLiteral("другой ключ").toUtf8()));
    }

    void cancelledWritesNothing()
    {
        Rig rig;
        showJournal(rig, journal);
        // An empty path stands for a dismissed file dialog.
        rig.prompt.answerFile(QString());
        rig->diagnostics().journal_export_button_clicked();
        QCOMPARE(rig.prompt.asked().size(), 0);
        QCOMPARE(QDir(rig.dir.path()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList());
    }

    void existingFileReplaced()
    {
        Rig rig;
        showJournal(rig, journal);
        const QString path = rig.dir.filePath(QStringLiteral("old.txt"));
        {
            // The inner scope closes the file, which flushes it before the export starts. Its
            // 10000 bytes outlast the new text, so a missing truncation would show as a tail of x.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(10000, 'x'));
        }
        rig.prompt.answerFile(path);
        rig->diagnostics().journal_export_button_clicked();
        QCOMPARE(readAll(path), expectedFile(journal, QStringLiteral("Журнал без фильтра")));
    }

    void folderMissing()
    {
        Rig rig;
        showJournal(rig, journal);
        // The subfolder is never created, so the file can't be either. The queued Ok answers the
        // error message.
        const QString path = rig.dir.filePath(QStringLiteral("нет/journal.txt"));
        rig.prompt.answer(QMessageBox::Ok);
        rig.prompt.answerFile(path);
        rig->diagnostics().journal_export_button_clicked();
        QCOMPARE(rig.prompt.asked().size(), 1);
        QCOMPARE(rig.prompt.asked().at(0).question.title, QStringLiteral("Ошибка"));
        QCOMPARE(rig.prompt.asked().at(0).question.text,
                 QStringLiteral("Ошибка создания файла %1").arg(QDir::toNativeSeparators(path)));
        QVERIFY(!QFile::exists(path));
    }

    // The disk fills up while the file is written: the user is told, the
    // older file stays as it was and no partial file is left behind.
    void writeFailureReported()
    {
        Rig rig;
        showJournal(rig, journal);
        const QString path = rig.dir.filePath(QStringLiteral("full.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older export");
        }
        rig.prompt.answer(QMessageBox::Ok);
        rig.prompt.answerFile(path);

        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        // SIGXFSZ would by default end the test process. Ignored, it lets the write past the limit
        // fail with an error the exporter can report, so this has to come before the limit is
        // lowered.
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // The first row alone takes 86 bytes in UTF-8 with its CR LF, so the export can't fit in
        // 64. Only the soft limit drops, which is why it can be raised again afterwards.
        small.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        rig->diagnostics().journal_export_button_clicked();
        // The limit and the signal handler belong to the whole process. They are restored before
        // the checks, since a failing QCOMPARE returns at once and would leave them in force for
        // later tests.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);

        QCOMPARE(rig.prompt.asked().size(), 1);
        QCOMPARE(rig.prompt.asked().at(0).question.text,
                 QStringLiteral("Ошибка записи файла %1").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(readAll(path), QByteArray("older export"));
        QStringList left = QDir(rig.dir.path()).entryList(QDir::Files);
        // The rig's folder may also hold this database; any other extra name, such as a leftover
        // temporary file, fails the comparison.
        left.removeAll(QStringLiteral("kivo_cfg.db"));
        QCOMPARE(left, QStringList{QStringLiteral("full.txt")});
    }

    // A database file holds no journal: once one is opened, a journal read
    // before (even of a unit of the same number and name) is neither shown
    // nor written by an export.
    void databaseFileTakesTheJournal()
    {
        Rig rig;
        showJournal(rig, journal);
        const QString database = rig.dir.filePath(QStringLiteral("units.kvd"));
        // Saving the rig's own units and loading them back gives a unit of the same number and
        // name, the case where an old journal could be mistaken for its own.
        QVERIFY(ConfigurationsTestHooks::saveDbTo(rig->configs(), database));
        QVERIFY(rig->configs().load_db_from_file(database));
        QVERIFY(rig.unit(0));

        QCOMPARE(rig.shownLines(), QStringList());
        QVERIFY(rig.ui()->label_journal->text().isEmpty());
        QVERIFY(rig.ui()->pushButton_exportJournal->isHidden());
        QVERIFY(rig.ui()->pushButton_findJournal->isHidden());
        const QString path = rig.dir.filePath(QStringLiteral("journal.txt"));
        rig.prompt.answerFile(path);
        // Called directly, as the button is hidden by now. Whether a file is written is left open:
        // if none is, readAll() returns its marker, which holds no journal row either.
        rig->diagnostics().journal_export_button_clicked();
        const QByteArray written = readAll(path);
        for (const QString &line : journal)
            QVERIFY2(!written.contains(line.toUtf8()), qPrintable(line));
    }
};

PORTIVO_TEST(TestJournalExport)
#include "tst_journalexport.moc"
