/*
 * Checks QModem on its own, with no port and no stick: the values it starts with, its properties
 * as seen through the meta-object, the queue of operation codes, the version check and the error
 * texts. Each test builds a fresh QModem, so no modem state passes from one test or row to the
 * next. The rows for operation lists and error texts give codes and transactions as plain numbers,
 * which the tests cast or compare as int, so values without an enum name can be tried too. The
 * last test installs a translator for the whole application and takes it out again before it
 * compares.
 */
#include "common/testregistry.h"
#include "link/qmodem.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QTranslator>
#include <QtTest>

class TestModem : public QObject
{
    Q_OBJECT

private slots:
    void initialValues();
    void properties_data();
    void properties();
    void setVersion_data();
    void setVersion();
    void operationLists_data();
    void operationLists();
    void operationListRestart();
    void versionAccepted_data();
    void versionAccepted();
    void errorText_data();
    void errorText();
    void errorTextTranslated();
};

void TestModem::initialValues()
{
    // Declared before the modem on purpose: locals are destroyed in reverse order, so the modem
    // goes first and leaves its parent's list of children. The other way round the parent would
    // delete an object that lives on the stack.
    QObject parent;
    QModem modem(&parent);
    QCOMPARE(modem.parent(), &parent);
    // The version is four zero bytes from the start and not an empty array, so its bytes can be
    // indexed before a stick has reported anything.
    QCOMPARE(modem.version(), QByteArray(4, '\0'));
    QCOMPARE(modem.memFree(), 0u);
    QCOMPARE(modem.memTotal(), 0u);
    QCOMPARE(modem.currentTransaction(), QModem::MODEM_TRANSACTION_NONE);
    QCOMPARE(modem.updating(), false);
    QCOMPARE(modem.connected(), false);
    QCOMPARE(modem.protectionMode(), QModem::MODEM_PROTECTION_ADMIN);
    QCOMPARE(modem.foundRcId(), -1);
    QCOMPARE(int(modem.functionFlags()), 0);
    QCOMPARE(int(modem.functionInfo()), 0);
    QCOMPARE(int(modem.requiredVersion().byte2), 0);
    QCOMPARE(int(modem.requiredVersion().byte3), 0);
    QCOMPARE(modem.requiredVersion().enabled, false);
    QCOMPARE(int(modem.operationListKind()), 0);
    QVERIFY(modem.operationList().isEmpty());
    QCOMPARE(modem.currentOperation(), MODEM_OPERATION_END);
    QCOMPARE(modem.standAloneMode(), false);

    // The seven properties are all QModem declares besides QObject's own.
    QCOMPARE(modem.metaObject()->propertyCount() - modem.metaObject()->propertyOffset(), 7);
}

// Each of the seven properties has at least one row. A new property needs a row here and a new
// count at the end of initialValues.
void TestModem::properties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");

    const QByteArray version = QByteArray::fromHex("58010560");
    QTest::newRow("version") << "version" << QVariant(version) << QVariant(version);
    // write() reports success even here, because the setter's refusal does not come back through
    // the property system. The refusal shows only in the value read afterwards, which is still the
    // four initial zero bytes.
    QTest::newRow("version of 3 bytes kept out")
        << "version" << QVariant(QByteArray::fromHex("580105")) << QVariant(QByteArray(4, '\0'));
    QTest::newRow("version of 5 bytes kept out")
        << "version" << QVariant(QByteArray::fromHex("5801056000")) << QVariant(QByteArray(4, '\0'));
    // 4000000000 lies above 2147483647, the largest signed 32-bit number, so a value that passed
    // through an int on its way would not come back the same.
    QTest::newRow("memFree") << "memFree" << QVariant(4000000000u) << QVariant(4000000000u);
    QTest::newRow("memTotal") << "memTotal" << QVariant(1000u) << QVariant(1000u);
    QTest::newRow("currentTransaction")
        << "currentTransaction" << QVariant::fromValue(QModem::MODEM_TRANSACTION_READ_JOURNAL)
        << QVariant::fromValue(QModem::MODEM_TRANSACTION_READ_JOURNAL);
    // The property takes an enum value, its number or, in the next row, its name as a string. The
    // meta-object does the conversion, and the value read back is the enum each time. The row also
    // pins the number 36 to its name.
    QTest::newRow("currentTransaction by number")
        << "currentTransaction" << QVariant(36)
        << QVariant::fromValue(QModem::MODEM_TRANSACTION_GET_CONFIG_NUMBERS);
    QTest::newRow("currentTransaction by name")
        << "currentTransaction" << QVariant(QStringLiteral("MODEM_TRANSACTION_FLASH"))
        << QVariant::fromValue(QModem::MODEM_TRANSACTION_FLASH);
    QTest::newRow("updating") << "updating" << QVariant(true) << QVariant(true);
    QTest::newRow("connected") << "connected" << QVariant(true) << QVariant(true);
    QTest::newRow("protectionMode")
        << "protectionMode" << QVariant::fromValue(QModem::MODEM_PROTECTION_USER)
        << QVariant::fromValue(QModem::MODEM_PROTECTION_USER);
}

void TestModem::properties()
{
    QFETCH(QString, name);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);

    QModem modem;
    const QMetaObject *meta = modem.metaObject();
    // An unknown name gives index -1 and with it an invalid property, which the check below
    // catches before anything is read or written.
    const QMetaProperty property = meta->property(meta->indexOfProperty(name.toLatin1()));
    QVERIFY(property.isValid());
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    QVERIFY(property.write(&modem, written));
    QCOMPARE(property.read(&modem), read);
}

void TestModem::setVersion_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("4 bytes") << QByteArray::fromHex("58010560") << true;
    QTest::newRow("4 zero bytes") << QByteArray(4, '\0') << true;
    QTest::newRow("none") << QByteArray() << false;
    QTest::newRow("3 bytes") << QByteArray::fromHex("580105") << false;
    QTest::newRow("5 bytes") << QByteArray::fromHex("5801056000") << false;
}

void TestModem::setVersion()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);

    QModem modem;
    // A first version that differs from the initial zeros lets the test tell a refused call, which
    // must keep the old bytes, from one that resets them.
    const QByteArray old = QByteArray::fromHex("01020304");
    QVERIFY(modem.setVersion(old));
    QCOMPARE(modem.setVersion(bytes), accepted);
    QCOMPARE(modem.version(), accepted ? bytes : old);
    // Holds for accepted and refused input alike: the version is four bytes long at all times, so
    // bytes 2 and 3, which the version check compares, are there.
    QCOMPARE(modem.version().size(), 4);
}

// The codes are written as numbers and not by name, so a change in the enum's numbering shows up
// here as well as a change in a list.
void TestModem::operationLists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("codes");

    QTest::newRow("stick info") << int(MODEM_OPERATION_LIST_STICK_INFO) << QList<int>{1, 2, 3, 4};
    QTest::newRow("connect") << int(MODEM_OPERATION_LIST_CONNECT) << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 23};
    QTest::newRow("load configs") << int(MODEM_OPERATION_LIST_LOAD_CONFIGS) << QList<int>{26, 28};
    // The codes are not in ascending order, and the order is part of what is tested: 12 is
    // followed by 16, 13 by 17, 14 by 18 and 15 by 19. Sorting the list would break the row.
    QTest::newRow("save all") << int(MODEM_OPERATION_LIST_SAVE_ALL)
                              << QList<int>{11, 12, 16, 13, 17, 14, 18, 15, 19, 20};
    QTest::newRow("load rc set") << int(MODEM_OPERATION_LIST_LOAD_RC_SET) << QList<int>{21, 22};
    QTest::newRow("load param set") << int(MODEM_OPERATION_LIST_LOAD_PARAM_SET) << QList<int>{24, 25};
    QTest::newRow("load unsynced") << int(MODEM_OPERATION_LIST_LOAD_UNSYNCED) << QList<int>{26, 28, 27, 29, 30};
    QTest::newRow("none") << 0 << QList<int>{};
    // An unknown kind is not turned into 0: the modem keeps the number it was given and has an
    // empty list for it.
    QTest::newRow("unknown kind 8") << 8 << QList<int>{};
    QTest::newRow("unknown kind -1") << -1 << QList<int>{};
}

void TestModem::operationLists()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, codes);

    QModem modem;
    modem.setOperationList(MODEM_OPERATION_LIST_T(kind));
    QCOMPARE(int(modem.operationListKind()), kind);
    // Setting a list does not take its first code. Until nextOperation is called, the current
    // operation is the same end mark as after the last code.
    QCOMPARE(modem.currentOperation(), MODEM_OPERATION_END);

    QList<int> listed;
    for (MODEM_OPERATION_T code : modem.operationList())
        listed << code;
    QCOMPARE(listed, codes);

    // Taking the codes one by one gives them in order, then the end, and
    // the end again once the list is exhausted.
    QList<int> taken;
    for (int i = 0; i < codes.size(); ++i) {
        taken << modem.nextOperation();
        QCOMPARE(int(modem.currentOperation()), taken.last());
        // Taking a code removes it from the list. With the four codes of the stick information,
        // three are left after the first call and none after the fourth.
        QCOMPARE(modem.operationList().size(), codes.size() - i - 1);
    }
    QCOMPARE(taken, codes);
    QCOMPARE(modem.nextOperation(), MODEM_OPERATION_END);
    QCOMPARE(modem.currentOperation(), MODEM_OPERATION_END);
    QCOMPARE(modem.nextOperation(), MODEM_OPERATION_END);
    // Running out of codes does not clear the kind. Code that uses the kind to tell whether a job
    // is running has to reset it, as operationListRestart does with kind 0.
    QCOMPARE(int(modem.operationListKind()), kind);
}

void TestModem::operationListRestart()
{
    // A new list forgets the old one: its codes, its kind and the code taken.
    QModem modem;
    modem.setOperationList(MODEM_OPERATION_LIST_SAVE_ALL);
    // Two of the ten codes, 11 and 12, are taken; the second is the current one below. The eight
    // left over must not turn up once the next list is set.
    modem.nextOperation();
    modem.nextOperation();
    QCOMPARE(modem.currentOperation(), MODEM_OPERATION_PREPARE_SAVE_RC_SETS);

    modem.setOperationList(MODEM_OPERATION_LIST_LOAD_RC_SET);
    QCOMPARE(modem.operationListKind(), MODEM_OPERATION_LIST_LOAD_RC_SET);
    QCOMPARE(modem.currentOperation(), MODEM_OPERATION_END);
    QCOMPARE(modem.nextOperation(), MODEM_OPERATION_LOAD_RC_SET_MEMORY);

    modem.setOperationList(MODEM_OPERATION_LIST_T(0));
    QCOMPARE(int(modem.operationListKind()), 0);
    QVERIFY(modem.operationList().isEmpty());
    QCOMPARE(modem.currentOperation(), MODEM_OPERATION_END);
}

void TestModem::versionAccepted_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("byte2");
    QTest::addColumn<int>("byte3");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("accepted");

    // Counted from 0, byte 2 of this version is 05 and byte 3 is 60; the rows below agree with or
    // differ from these two.
    const QByteArray v = QByteArray::fromHex("58010560");
    QTest::newRow("check off, other version") << false << 0x07 << 0x61 << v << true;
    // The initial zeros do not match 05 and 60, so this version passes only because the check is
    // off.
    QTest::newRow("check off, initial version") << false << 0x05 << 0x60 << QByteArray(4, '\0') << true;
    QTest::newRow("bytes 2 and 3 match") << true << 0x05 << 0x60 << v << true;
    QTest::newRow("byte 2 differs") << true << 0x06 << 0x60 << v << false;
    QTest::newRow("byte 3 differs") << true << 0x05 << 0x61 << v << false;
    QTest::newRow("bytes 0 and 1 not compared") << true << 0x05 << 0x60 << QByteArray::fromHex("ffff0560") << true;
    // Both bytes are above 7F. Read as signed char, F0 would be -16 and never equal to the
    // required 240, so the row fails if the comparison forgets to go through an unsigned byte.
    QTest::newRow("high byte values") << true << 0xF0 << 0x80 << QByteArray::fromHex("0000f080") << true;
}

void TestModem::versionAccepted()
{
    QFETCH(bool, enabled);
    QFETCH(int, byte2);
    QFETCH(int, byte3);
    QFETCH(QByteArray, version);
    QFETCH(bool, accepted);

    QModem modem;
    QVERIFY(modem.setVersion(version));
    modem.setRequiredVersion(enabled, quint8(byte2), quint8(byte3));
    QCOMPARE(modem.requiredVersion().enabled, enabled);
    QCOMPARE(int(modem.requiredVersion().byte2), byte2);
    QCOMPARE(int(modem.requiredVersion().byte3), byte3);
    QCOMPARE(modem.isVersionAccepted(), accepted);
}

// The text depends on two numbers, the status word and the transaction under way. Statuses 2, 4
// and 7 are expected to give one text whatever the transaction; 3, 5, 9 and 10 choose by
// transaction and have a general text for the rest. The sentences are compared whole, so a wording
// changed in QModem has to be changed here too.
void TestModem::errorText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("transaction");
    QTest::addColumn<QString>("text");

    const QString wrongAnswer = QStringLiteral("Принят неверный ответ от USB-stick");
    const QString writeRc = QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при записи пульта во внутреннюю память. Основные причины: "
        "нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.");
    const QString readConfigs = QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при чтении данных конфигураций из внутренней памяти.");
    const QString internalOther = QStringLiteral(
        "USB-stick сообщил о внутренней ошибке при обработке команды/запроса.");
    const QString noRc = QStringLiteral("Блок управления не содержит в памяти данный пульт.");
    const QString unitFailed = QStringLiteral("Блок управления не смог успешно выполнить команду.");
    const QString badPassword = QStringLiteral("Неверный пароль для режима Администратор.");
    const QString noPrivileges = QStringLiteral("У вас отсутствуют привилегии для выполнения этой команды.");

    // Not errors, or words the table does not know.
    QTest::newRow("0") << 0 << 3 << wrongAnswer;
    QTest::newRow("1 ok") << 1 << 3 << wrongAnswer;
    QTest::newRow("6") << 6 << 3 << wrongAnswer;
    QTest::newRow("8 busy") << 8 << 16 << wrongAnswer;
    QTest::newRow("11") << 11 << 3 << wrongAnswer;
    QTest::newRow("0xFF") << 0xFF << 3 << wrongAnswer;
    QTest::newRow("0xFFFF") << 0xFFFF << 3 << wrongAnswer;
    // The whole 16-bit word counts. Cut down to its low byte, 0x0103 would become status 3 and
    // give the text for writing in transaction 9; likewise 0x0109 would end up as a wrong password
    // in 19.
    QTest::newRow("0x0103 high byte set") << 0x0103 << 9 << wrongAnswer;
    QTest::newRow("0x0109 high byte set") << 0x0109 << 19 << wrongAnswer;
    QTest::newRow("0x0502 high byte set") << 0x0502 << 0 << wrongAnswer;

    QTest::newRow("2 any") << 2 << 0 << QStringLiteral(
        "Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.");
    QTest::newRow("2 in 36") << 2 << 36 << QStringLiteral(
        "Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.");

    QTest::newRow("3 in 2") << 3 << 2 << QStringLiteral(
        "USB-stick сообщил о возникшей внутренней ошибке при обновлении программного обеспечения.");
    QTest::newRow("3 in 6") << 3 << 6 << QStringLiteral(
        "USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.");
    QTest::newRow("3 in 8") << 3 << 8 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при чтении пульта с внутренней памяти.");
    QTest::newRow("3 in 9") << 3 << 9 << writeRc;
    QTest::newRow("3 in 11") << 3 << 11 << writeRc;
    QTest::newRow("3 in 12") << 3 << 12 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при удалении из внутренней памяти.");
    QTest::newRow("3 in 14") << 3 << 14 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при изменении заблокированности пульта во внутренней памяти.");
    QTest::newRow("3 in 16") << 3 << 16 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при форматировании внутренней памяти. Возможно, память "
        "USB-stick повреждена.");
    QTest::newRow("3 in 22") << 3 << 22 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при записи блока управления во внутреннюю память. Основные "
        "причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней памяти.");
    QTest::newRow("3 in 24") << 3 << 24 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при записи пульта из блока управления во внутреннюю память. "
        "Основные причины: нет свободного места во внутренней памяти либо повреждение структуры внутренней "
        "памяти. Операция копирования остановлена.");
    QTest::newRow("3 in 28") << 3 << 28 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.");
    QTest::newRow("3 in 34") << 3 << 34 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при форматировании памяти пультов.");
    QTest::newRow("3 in 36") << 3 << 36 << readConfigs;
    QTest::newRow("3 in 46") << 3 << 46 << readConfigs;
    QTest::newRow("3 in 43") << 3 << 43 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при сохранении данных конфигураций во внутреннюю память.");
    QTest::newRow("3 in 48") << 3 << 48 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при удалении конфигурации из внутренней памяти.");
    QTest::newRow("3 in 49") << 3 << 49 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при создании новой конфигурации во внутренней памяти.");
    QTest::newRow("3 in 52") << 3 << 52 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при чтении дополнительной информации о пультах из "
        "внутренней памяти.");
    QTest::newRow("3 in 53") << 3 << 53 << QStringLiteral(
        "USB-stick сообщил о возникшей ошибке при записи дополнительной информации о пультах во "
        "внутреннюю память.");
    // Transactions without a text of their own get the general one. 54 comes right after the last
    // listed number and 41 lies between the listed 36 and 43, so a lookup by range instead of by
    // exact number would fail here.
    QTest::newRow("3 in 54, not listed") << 3 << 54 << internalOther;
    QTest::newRow("3 in 41, between listed") << 3 << 41 << internalOther;
    QTest::newRow("3 in none") << 3 << 0 << internalOther;

    QTest::newRow("4 any") << 4 << 12 << QStringLiteral(
        "USB-stick сообщил о некорректных данных в команде/запросе.");

    QTest::newRow("5 in 2") << 5 << 2 << QStringLiteral(
        "USB-stick сообщил о том, что не поддерживает текущий тип команды для обновления программного "
        "обеспечения.");
    QTest::newRow("5 in 6") << 5 << 6 << QStringLiteral(
        "USB-stick сообщил о том, что не поддерживает текущую системную команду.");
    QTest::newRow("5 in 12") << 5 << 12 << QStringLiteral(
        "USB-stick сообщил о том, что удаляемый пульт не обнаружен во внутренней памяти.");
    // Transaction 24 also has a text under statuses 3, so the status has to be looked at first and
    // the transaction second.
    QTest::newRow("5 in 24") << 5 << 24 << QStringLiteral(
        "Блок управления содержит дубликат одного и того же пульта. Операция копирования остановлена.");
    QTest::newRow("5 in 47") << 5 << 47 << QStringLiteral(
        "USB-stick не содержит конфигурацию, которую вы хотите сделать текущей.");
    QTest::newRow("5 in 23, not listed") << 5 << 23 << QStringLiteral(
        "USB-stick не поддерживает данный вид операций.");

    QTest::newRow("7 any") << 7 << 29 << QStringLiteral(
        "Блок управления не ответил на запросы/команды USB-stick.");

    QTest::newRow("9 in 19") << 9 << 19 << badPassword;
    QTest::newRow("9 in 20") << 9 << 20 << badPassword;
    // Only 19 and 20 speak of the password. 21 is their direct neighbour and 17 lies below them;
    // both get the general text of status 9.
    QTest::newRow("9 in 21") << 9 << 21 << noPrivileges;
    QTest::newRow("9 in 17") << 9 << 17 << noPrivileges;

    QTest::newRow("10 in 8") << 10 << 8 << QStringLiteral(
        "Блок управления содержит поврежденную информацию о пульте, которую невозможно извлечь.");
    QTest::newRow("10 in 9") << 10 << 9 << noRc;
    QTest::newRow("10 in 12") << 10 << 12 << noRc;
    QTest::newRow("10 in 23") << 10 << 23 << QStringLiteral(
        "Блок управления содержит поврежденную информацию о пультах, которую невозможно извлечь.");
    QTest::newRow("10 in 30") << 10 << 30 << QStringLiteral(
        "Блок управления не смог вычислить хэш памяти пультов. Возможно повреждена внутренняя память "
        "блока управления.");
    QTest::newRow("10 in 31") << 10 << 31 << QStringLiteral(
        "Блок управления сообщил о внутренней ошибке при чтении параметра.");
    QTest::newRow("10 in 32") << 10 << 32 << QStringLiteral(
        "Блок управления сообщил о внутренней ошибке при записи параметра.");
    QTest::newRow("10 in 33") << 10 << 33 << QStringLiteral(
        "Блок управления сообщил о внутренней ошибке при сбросе параметров.");
    QTest::newRow("10 in 56") << 10 << 56 << QStringLiteral(
        "Блок управления не смог обработать запрос журналов.");
    QTest::newRow("10 in 5, not listed") << 10 << 5 << unitFailed;
    QTest::newRow("10 in 27, not listed") << 10 << 27 << unitFailed;
    // 57 has no enum name and reaches the modem through the cast in the test; it must fall back to
    // the general text like a known but unlisted transaction.
    QTest::newRow("10 in unnamed 57") << 10 << 57 << unitFailed;
}

void TestModem::errorText()
{
    QFETCH(int, status);
    QFETCH(int, transaction);
    QFETCH(QString, text);

    QModem modem;
    // errorText is given the status alone and takes the transaction from the modem, so the
    // transaction has to be set before the text is asked for.
    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_T(transaction));
    QCOMPARE(modem.errorText(quint16(status)), text);
}

namespace {
// Answers only for the context QModem's texts must be looked up in.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means that this translator knows no translation, and Qt then goes on to
        // the source text. Texts looked up under a wrong context thus come back without brackets
        // and fail the test.
        if (qstrcmp(context, "QModem") != 0)
            return QString();
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }
    // With no file loaded the base class calls itself empty, and installTranslator returns false
    // for an empty translator, which would fail the QVERIFY in the test.
    bool isEmpty() const override { return false; }
};
}

void TestModem::errorTextTranslated()
{
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));

    QModem modem;
    modem.setCurrentTransaction(QModem::MODEM_TRANSACTION_AUTHORIZE);
    const QString password = modem.errorText(9);
    const QString wrong = modem.errorText(0x0103);
    // Taken out before the comparisons, because a failing QCOMPARE leaves the function at once and
    // the last one needs the untranslated text.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(password, QStringLiteral("[Неверный пароль для режима Администратор.]"));
    QCOMPARE(wrong, QStringLiteral("[Принят неверный ответ от USB-stick]"));
    // The same modem and status now give the plain sentence, so the translation is looked up at
    // each call and not kept in the modem.
    QCOMPARE(modem.errorText(9), QStringLiteral("Неверный пароль для режима Администратор."));
}

PORTIVO_TEST(TestModem)
#include "tst_modem.moc"
