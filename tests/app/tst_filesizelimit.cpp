// Saving under a file-size limit (ulimit -f): the program started as its entry
// point starts it does not die of the limit's signal; the save fails with the
// usual write error and the file on disk stays as it was.

#include "common/scriptedprompt.h"
#include "common/testregistry.h"
#include "configs/configurations.h"
#include "mainwindowrig.h"

#include "app/programentry.h"
#include "diagnostics/diagnostics.h"
#include "common/shelltesthooks.h"

#include <QFile>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const QByteArray kDatabase = R"({"program_id":1,"version":64,"configs":[
    {"config_type":"rc_configs","config_list":[{"name":"Двор","number":3,"devices":[{"id":5,"system":2}]}]}]})";

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The limit and the signal's handling for one scope, restored afterwards so
// that the rest of the run writes freely.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_ok = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGXFSZ, m_handler);
        ignore_file_size_signal();
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_ok = false;
};

} // namespace

class TestFileSizeLimit : public QObject
{
    Q_OBJECT

private slots:
    void saveBeyondLimitReportsAndKeepsFile();
    void chartBeyondLimitReportsAndKeepsFile();
};

void TestFileSizeLimit::saveBeyondLimitReportsAndKeepsFile()
{
    MainWindowRig rig;
    const QString path = rig.writeFile(QStringLiteral("база.kvd"), kDatabase);
    QVERIFY(!path.isEmpty());
    ScriptedPrompt prompt;
    MainWindowUnderTest *w = rig.create();
    QVERIFY(w->configs().load_db_from_file(path));
    w->configs().need_saving();
    QVERIFY(!w->configs().database_saved());

    prompt.answer(QMessageBox::Ok);
    {
        // Smaller than what the save writes, larger than nothing.
        FileSizeLimit limit(64);
        QVERIFY(limit.ok());
        w->configs().save_db_to_file();
    }

    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
    // The usual write error, in whatever language the window speaks.
    QCOMPARE(prompt.asked().at(0).question.text,
             QCoreApplication::translate("QDbManipulator", "Ошибка записи файла ") + path);
    QCOMPARE(contents(path), kDatabase);
    QVERIFY(!w->configs().database_saved());

    // Without the limit the same save goes through.
    w->configs().save_db_to_file();
    QCOMPARE(prompt.asked().size(), 1);
    QVERIFY(w->configs().database_saved());
    QVERIFY(contents(path) != kDatabase);
    ShellTestHooks::quitWithoutPrompts(*w) = true;
}

// The noise chart's picture goes through the same kind of save.
void TestFileSizeLimit::chartBeyondLimitReportsAndKeepsFile()
{
    MainWindowRig rig;
    const QByteArray old("an older picture");
    const QString path = rig.writeFile(QStringLiteral("шум.png"), old);
    QVERIFY(!path.isEmpty());
    ScriptedPrompt prompt;
    MainWindowUnderTest *w = rig.create();

    prompt.answerFile(path);
    prompt.answer(QMessageBox::Ok);
    {
        FileSizeLimit limit(64);
        QVERIFY(limit.ok());
        w->diagnostics().save_rssi_to_file();
    }
    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
    QCOMPARE(contents(path), old);

    prompt.answerFile(path);
    w->diagnostics().save_rssi_to_file();
    QCOMPARE(prompt.asked().size(), 1);
    QVERIFY(contents(path).startsWith("\x89PNG"));
    ShellTestHooks::quitWithoutPrompts(*w) = true;
}

PORTIVO_TEST(TestFileSizeLimit)
#include "tst_filesizelimit.moc"
