// The port list the search walks: the machine's ports, then the extra
// devices from the environment. No port is opened here.

#include "common/testregistry.h"
#include "link/serialportlist.h"

#include "sim/simstick.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QtTest>

// Checks how the environment variable is split into extra names, how these are merged with the
// machine's own ports, and that a listed name can be opened as it stands. Splitting and merging
// run from data tables, and merge gets both lists as arguments, so its rows depend on neither the
// environment nor the hardware. The variable belongs to the whole process, so init saves it and
// cleanup puts it back around every row.
class TestSerialPortList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void extraNames_data();
    void extraNames();
    void merge_data();
    void merge();
    void namesEndWithTheExtras();
    void extraNameIsWhatQSerialPortOpens();

private:
    QByteArray m_saved;
    // Kept beside the value because qgetenv gives an empty array both for an unset variable and
    // for one set to nothing.
    bool m_wasSet = false;
};

void TestSerialPortList::init()
{
    m_wasSet = qEnvironmentVariableIsSet(SerialPortList::extraPortsVariable);
    m_saved = qgetenv(SerialPortList::extraPortsVariable);
}

void TestSerialPortList::cleanup()
{
    // Writing back an empty value would leave the variable set where it had been absent, so that
    // case is unset instead.
    if (m_wasSet)
        qputenv(SerialPortList::extraPortsVariable, m_saved);
    else
        qunsetenv(SerialPortList::extraPortsVariable);
}

void TestSerialPortList::extraNames_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("not set") << false << QByteArray() << QStringList();
    QTest::newRow("empty") << true << QByteArray("") << QStringList();
    QTest::newRow("one path") << true << QByteArray("/dev/pts/3") << QStringList{"/dev/pts/3"};
    // The five colons cut this into six pieces, four of them empty; the two paths remain.
    QTest::newRow("empty entries ignored")
        << true << QByteArray("::/tmp/a/ttySIM0::/dev/pts/4:") << QStringList{"/tmp/a/ttySIM0", "/dev/pts/4"};
    // 9 stands before 2, so sorting the entries would fail this row.
    QTest::newRow("order kept") << true << QByteArray("/dev/pts/9:/dev/pts/2") << QStringList{"/dev/pts/9", "/dev/pts/2"};
}

void TestSerialPortList::extraNames()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QStringList, expected);
    if (set)
        qputenv(SerialPortList::extraPortsVariable, value);
    else
        qunsetenv(SerialPortList::extraPortsVariable);
    QCOMPARE(SerialPortList::extraNames(), expected);
}

void TestSerialPortList::merge_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no ports") << QStringList() << QStringList() << QStringList();
    QTest::newRow("system first, extras after")
        << QStringList{"ttyUSB0", "ttyS0"} << QStringList{"/dev/pts/3"}
        << QStringList{"ttyUSB0", "ttyS0", "/dev/pts/3"};
    // /dev/ttyUSB0 and ttyUSB0 count as one port: the spelling already listed stays, and three
    // names become two.
    QTest::newRow("extra naming a listed port by its path")
        << QStringList{"ttyUSB0"} << QStringList{"/dev/ttyUSB0", "/dev/pts/3"}
        << QStringList{"ttyUSB0", "/dev/pts/3"};
    QTest::newRow("extra given twice") << QStringList() << QStringList{"/dev/pts/3", "/dev/pts/3"}
                                       << QStringList{"/dev/pts/3"};
    // Duplicates among the extras are dropped by the same rule, and the first spelling wins.
    QTest::newRow("bare extra name means /dev") << QStringList() << QStringList{"ttyACM1", "/dev/ttyACM1"}
                                                << QStringList{"ttyACM1"};
    QTest::newRow("a link is not its target") << QStringList() << QStringList{"/tmp/x/ttySIM0", "/dev/pts/3"}
                                              << QStringList{"/tmp/x/ttySIM0", "/dev/pts/3"};
}

void TestSerialPortList::merge()
{
    QFETCH(QStringList, system);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, expected);
    QCOMPARE(SerialPortList::merge(system, extra), expected);
}

void TestSerialPortList::namesEndWithTheExtras()
{
    // The machine's ports are listed, never opened.
    qputenv(SerialPortList::extraPortsVariable, "/tmp/portivo-none/ttySIM0:/tmp/portivo-none/ttySIM1");
    const QStringList names = SerialPortList::names();
    // Keeps the start index below from going negative; only the last two names are compared, as
    // the ports before them vary by machine.
    QVERIFY(names.size() >= 2);
    QCOMPARE(names.mid(names.size() - 2),
             (QStringList{"/tmp/portivo-none/ttySIM0", "/tmp/portivo-none/ttySIM1"}));
}

void TestSerialPortList::extraNameIsWhatQSerialPortOpens()
{
    // A stable link and a bare pseudo-terminal path, both opened as listed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimStick linked;
    linked.setStablePath(dir.filePath(QStringLiteral("ttySIM0")));
    SimStick bare;
    QVERIFY(linked.start());
    QVERIFY(bare.start());
    // The colon separates entries, so neither path may contain one.
    qputenv(SerialPortList::extraPortsVariable,
            QFile::encodeName(linked.devicePath() + QLatin1Char(':') + bare.devicePath()));
    const QStringList names = SerialPortList::names();
    QCOMPARE(names.mid(names.size() - 2), (QStringList{linked.devicePath(), bare.devicePath()}));

    for (const QString &name : names.mid(names.size() - 2)) {
        QSerialPort port;
        port.setPortName(name);
        port.setBaudRate(115200);
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(name + QLatin1String(": ") + port.errorString()));
        port.write(QByteArray::fromHex("7EFF03010800002012000000006839"));
        QByteArray answer;
        QElapsedTimer timer;
        timer.start();
        // No event loop runs here, so waitForReadyRead also sends the buffered request. The answer
        // may come in pieces; reading ends at 15 bytes, after two seconds, or once 100 ms pass
        // without data.
        while (answer.size() < 15 && timer.elapsed() < 2000 && port.waitForReadyRead(100))
            answer += port.readAll();
        // Only the first nine bytes are fixed here; the eighth is 21 where the request has 20, so
        // an echo of the request would fail.
        QCOMPARE(answer.left(9).toHex(), QByteArray("7eff030108000021 12").replace(' ', ""));
    }
}

PORTIVO_TEST(TestSerialPortList)
#include "tst_serialportlist.moc"
