// A stick that is plugged in and still never found: its port is held by
// another program, or its rights keep this user out. The search says which,
// and the window shows it in words with what mends it, until the stick is
// found. The rights are tried as a user without them: as root (who opens
// anything) the check runs again in a child process as nobody.

#include "common/shelltesthooks.h"
#include "common/testregistry.h"
#include "connectrig.h"
#include "link/qautoconnecttool.h"
#include "link/qinterface_manager.h"
#include "link/serialportaccess.h"
#include "sim/simstick.h"

#include "ui_mainwindow.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int searchWaitMs = 10000;
// The child that tries the rights as a user without them.
const char childDeviceVariable[] = "PORTIVO_TROUBLE_DEVICE";
// A device folder with the port as ttyUSB0, and one without a port.
const char childFolderVariable[] = "PORTIVO_TROUBLE_FOLDER";
const char childEmptyFolderVariable[] = "PORTIVO_TROUBLE_EMPTY_FOLDER";

// One pass of the search over the given ports; its troubles.
QList<SerialPortAccess::Port> onePass(const QStringList &ports)
{
    const QAutoConnectTool::PortSource saved = QAutoConnectTool::setPortSource([ports] { return ports; });
    QInterface_Manager manager;
    QAutoConnectTool tool(nullptr, &manager);
    QSignalSpy none(&tool, &QAutoConnectTool::signalNoPortFound);
    QList<SerialPortAccess::Port> troubles;
    if (tool.start(true) && none.wait(searchWaitMs))
        troubles = tool.troubles();
    QAutoConnectTool::setPortSource(saved);
    return troubles;
}

// Another program that holds a port as serial programs do: by its lock
// file, naming a process of its own that is alive.
class PortHolder
{
public:
    explicit PortHolder(const QString &device)
    {
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        if (!m_process.waitForStarted(5000))
            return;
        QString name = device;
        if (name.startsWith(QLatin1String("/dev/")))
            name.remove(0, 5);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        // Where QSerialPort keeps its locks: the first of these folders it
        // may write in.
        for (const char *folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp"}) {
            const QFileInfo info(QString::fromLatin1(folder));
            if (info.isDir() && info.isReadable() && info.isWritable()) {
                m_lock.setFileName(info.filePath() + QStringLiteral("/LCK..") + name);
                break;
            }
        }
        if (!m_lock.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        m_lock.write(QStringLiteral("%1\nsleep\n%2\n").arg(m_process.processId()).arg(QSysInfo::machineHostName()).toUtf8());
        m_lock.close();
    }
    ~PortHolder() { release(); }
    bool holds() const { return m_lock.exists() && m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    void release()
    {
        m_lock.remove();
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    QFile m_lock;
};

} // namespace

class TestPortTrouble : public QObject
{
    Q_OBJECT

private slots:
    void heldPortIsTold();
    void closedPortIsTold();
    void closedPortAsUserWithoutRights();
    void windowTellsUntilTheStickIsFound();
};

void TestPortTrouble::heldPortIsTold()
{
    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    PortHolder holder(stick.slavePath());
    QVERIFY(holder.holds());

    const QList<SerialPortAccess::Port> troubles = onePass({stick.slavePath()});
    QCOMPARE(troubles.size(), 1);
    QCOMPARE(troubles.at(0).device, stick.slavePath());
    QCOMPARE(troubles.at(0).state, SerialPortAccess::State::Busy);
    QCOMPARE(stick.requestCount(), 0);
    QCOMPARE(SerialPortAccess::describe(troubles),
             QStringLiteral("Порт %1 занят другой программой (sleep, PID %2): закройте её, и USB-stick будет найден.")
                 .arg(stick.slavePath())
                 .arg(holder.pid()));

    // Held by this program itself, exclusively: named without a holder.
    holder.release();
    QSerialPort own(stick.slavePath());
    QVERIFY2(own.open(QIODevice::ReadWrite), qPrintable(own.errorString()));
    const QList<SerialPortAccess::Port> held = onePass({stick.slavePath()});
    QCOMPARE(held.size(), 1);
    QCOMPARE(held.at(0).state, SerialPortAccess::State::Busy);
    QCOMPARE(SerialPortAccess::describe(held),
             QStringLiteral("Порт %1 занят другой программой: закройте её, и USB-stick будет найден.")
                 .arg(stick.slavePath()));
}

// Rights that let nobody but the owner in: the owner group cannot help.
void TestPortTrouble::closedPortIsTold()
{
    if (::geteuid() == 0)
        QSKIP("root opens every port; tried as nobody in closedPortAsUserWithoutRights");
    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    const QByteArray device = QFile::encodeName(stick.slavePath());
    QCOMPARE(::chmod(device.constData(), 0), 0);

    const QList<SerialPortAccess::Port> troubles = onePass({stick.slavePath()});
    QCOMPARE(troubles.size(), 1);
    QCOMPARE(troubles.at(0).state, SerialPortAccess::State::NoPermission);
    const QString text = SerialPortAccess::describe(troubles);
    QVERIFY2(text.startsWith(QStringLiteral("Нет прав на порт %1: его права (0000").arg(stick.slavePath())),
             qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("Обратитесь к администратору компьютера.")), qPrintable(text));
}

// A port of the serial group, as udev leaves a USB stick's, tried by a user
// outside that group: the child below runs as nobody.
void TestPortTrouble::closedPortAsUserWithoutRights()
{
    if (!qEnvironmentVariableIsEmpty(childDeviceVariable)) {
        // The child: a user who is in no group.
        const QString device = qEnvironmentVariable(childDeviceVariable);
        const QList<SerialPortAccess::Port> troubles = onePass({device});
        QCOMPARE(troubles.size(), 1);
        QCOMPARE(troubles.at(0).state, SerialPortAccess::State::NoPermission);
        const QString mend = QStringLiteral("Выполните в терминале: sudo adduser nobody dialout — затем выйдите "
                                            "из системы и войдите снова.");
        QCOMPARE(SerialPortAccess::describe(troubles),
                 QStringLiteral("Нет прав на порт %1: его могут открывать только члены группы dialout. Вы в неё не "
                                "входите. ")
                         .arg(device)
                     + mend);

        // The command that gives the program the port says the same, for
        // the stick plugged in and for none.
        const QString preface = QStringLiteral("В Linux драйвер USB-stick входит в систему, устанавливать его не "
                                               "нужно: нужны только права на его порт.\n");
        const QString folder = qEnvironmentVariable(childFolderVariable);
        const QString usb = folder + QStringLiteral("/ttyUSB0");
        QCOMPARE(SerialPortAccess::usbSerialDevices(folder), QStringList{usb});
        QCOMPARE(SerialPortAccess::report(folder),
                 preface
                     + QStringLiteral("Нет прав на порт %1: его могут открывать только члены группы dialout. Вы в "
                                      "неё не входите. ")
                           .arg(usb)
                     + mend);
        const QString empty = qEnvironmentVariable(childEmptyFolderVariable);
        QCOMPARE(SerialPortAccess::report(empty),
                 preface
                     + QStringLiteral("Сейчас USB-stick не подключен: в системе нет портов %1/ttyUSB* и %1/ttyACM*. "
                                      "Подключите его.\n"
                                      "Порты последовательной связи доступны только группе dialout, в которую вы "
                                      "не входите. ")
                           .arg(empty)
                     + mend);
        return;
    }
    if (::geteuid() != 0)
        QSKIP("needs root to hand the port to the serial group");
    const struct group *dialout = ::getgrnam("dialout");
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!dialout || !nobody || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs the group dialout, the user nobody and setpriv");

    SimStick stick;
    QVERIFY2(stick.start(), qPrintable(stick.errorString()));
    const QByteArray device = QFile::encodeName(stick.slavePath());
    QCOMPARE(::chown(device.constData(), 0, dialout->gr_gid), 0);
    QCOMPARE(::chmod(device.constData(), 0660), 0);
    QTemporaryDir home;
    QCOMPARE(::chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    QTemporaryDir devices;
    QTemporaryDir noDevices;
    for (const QTemporaryDir *dir : {&devices, &noDevices})
        QCOMPARE(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
    QVERIFY(QFile::link(stick.slavePath(), devices.filePath(QStringLiteral("ttyUSB0"))));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childDeviceVariable), stick.slavePath());
    environment.insert(QString::fromLatin1(childFolderVariable), devices.path());
    environment.insert(QString::fromLatin1(childEmptyFolderVariable), noDevices.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(nobody->pw_uid), QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                 QStringLiteral("--clear-groups"), QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("tst_porttrouble"), QStringLiteral("-silent"),
                 QStringLiteral("closedPortAsUserWithoutRights")});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Totals: 3 passed, 0 failed")), qPrintable(output));
}

// The window: the blinking search text says what keeps the stick away, the
// status bar why and what to do; both go once the stick is found.
void TestPortTrouble::windowTellsUntilTheStickIsFound()
{
    ConnectRig rig;
    QVERIFY2(rig.startStick(), qPrintable(rig.stick.errorString()));
    PortHolder holder(rig.stick.devicePath());
    QVERIFY(holder.holds());
    rig.offerPorts({rig.stick.devicePath()});
    ConnectWindow *w = rig.create(true);
    w->show();

    Ui_MainWindow *ui = form(*w);
    const QString why = QStringLiteral("Порт %1 занят другой программой (sleep, PID %2): закройте её, и USB-stick "
                                       "будет найден.")
                            .arg(rig.stick.devicePath())
                            .arg(holder.pid());
    QTRY_COMPARE_WITH_TIMEOUT(ui->label_modemSearch->text(), QStringLiteral("<b>Порт USB-stick занят</b>"),
                              searchWaitMs);
    QCOMPARE(ui->label_modemSearch->toolTip(), why);
    auto *trouble = w->statusBar()->findChild<QLabel *>(QStringLiteral("label_searchTrouble"));
    QVERIFY(trouble);
    QVERIFY(trouble->isVisible());
    QCOMPARE(trouble->text(), why);
    QCOMPARE(rig.stick.requestCount(), 0);

    // The other program lets go: the next pass finds the stick.
    holder.release();
    QTRY_VERIFY_WITH_TIMEOUT(w->stick().modem().connected(), searchWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(trouble->isHidden(), searchWaitMs);
    QCOMPARE(ui->label_modemSearch->text(), QStringLiteral("<b>Вставьте USB-stick...</b>"));
    QVERIFY(ui->label_modemSearch->toolTip().isEmpty());
}

PORTIVO_TEST(TestPortTrouble)
#include "tst_porttrouble.moc"
