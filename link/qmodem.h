#pragma once
// What the program knows about the connected USB stick and the state of the
// conversation with it. Request code, the reply dispatcher and the
// long-operation runner read and write it directly, in the GUI thread only.

#include "link/modemprotocol.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QModem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QByteArray version READ version WRITE setVersion)
    Q_PROPERTY(quint32 memFree READ memFree WRITE setMemFree)
    Q_PROPERTY(quint32 memTotal READ memTotal WRITE setMemTotal)
    Q_PROPERTY(MODEM_TRANSACTION_T currentTransaction READ currentTransaction WRITE setCurrentTransaction)
    Q_PROPERTY(bool updating READ updating WRITE setUpdating)
    Q_PROPERTY(bool connected READ connected WRITE setConnected)
    Q_PROPERTY(MODEM_PROTECTION_T protectionMode READ protectionMode WRITE setProtectionMode)

public:
    // The transaction the next answer belongs to. Values 15, 42 and 45 are
    // not used; any value without a name is still carried as given.
    enum MODEM_TRANSACTION_T : int {
        MODEM_TRANSACTION_NONE = 0,
        MODEM_TRANSACTION_ADD_RC = 1,
        MODEM_TRANSACTION_FLASH = 2,
        MODEM_TRANSACTION_GET_MODEM_MEMORY = 3,
        MODEM_TRANSACTION_GET_DEVICE_MEMORY = 4,
        MODEM_TRANSACTION_AUTOCONNECT = 5,
        MODEM_TRANSACTION_SET_MODE = 6,
        MODEM_TRANSACTION_FIND_RC = 7,
        MODEM_TRANSACTION_READ_RC_LIST = 8,
        MODEM_TRANSACTION_WRITE_RC = 9,
        MODEM_TRANSACTION_WRITE_RC_LIST = 10,
        MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE = 11,
        MODEM_TRANSACTION_DELETE_RC = 12,
        MODEM_TRANSACTION_ACTIVATE_RC = 13,
        MODEM_TRANSACTION_BLOCK_RC = 14,
        MODEM_TRANSACTION_FORMAT_MODEM = 16,
        MODEM_TRANSACTION_GET_PRIVILEGES = 17,
        MODEM_TRANSACTION_GET_FUNCTIONS = 18,
        MODEM_TRANSACTION_AUTHORIZE = 19,
        MODEM_TRANSACTION_DELETE_PASSWORD = 20,
        MODEM_TRANSACTION_PROTECTION_CLEAR = 21,
        MODEM_TRANSACTION_INIT_DEVICE = 22,
        MODEM_TRANSACTION_COPY_TO_DEVICE = 23,
        MODEM_TRANSACTION_COPY_FROM_DEVICE = 24,
        MODEM_TRANSACTION_GET_PARAM = 25,
        MODEM_TRANSACTION_SET_PARAM = 26,
        MODEM_TRANSACTION_READ_DEVICE_PARAMS = 27,
        MODEM_TRANSACTION_WRITE_DEVICE_PARAMS = 28,
        MODEM_TRANSACTION_READ_DEVICE_RC_LIST = 29,
        MODEM_TRANSACTION_GET_DEVICE_RC_HASH = 30,
        MODEM_TRANSACTION_READ_CONFIG_PARAMS = 31,
        MODEM_TRANSACTION_WRITE_CONFIG_DATA = 32,
        MODEM_TRANSACTION_RESET_DEVICE_PARAMS = 33,
        MODEM_TRANSACTION_CLEAR_DEVICE_RC_MEMORY = 34,
        MODEM_TRANSACTION_SNIFFER = 35,
        MODEM_TRANSACTION_GET_CONFIG_NUMBERS = 36,
        MODEM_TRANSACTION_GET_CONFIG_NAMES = 37,
        MODEM_TRANSACTION_GET_STANDALONE_LINKS = 38,
        MODEM_TRANSACTION_GET_DEVICE_LINKS = 39,
        MODEM_TRANSACTION_GET_DEVICE_HASHES = 40,
        MODEM_TRANSACTION_SET_DEVICE_HASHES = 41,
        MODEM_TRANSACTION_SET_CONFIG_LINK = 43,
        MODEM_TRANSACTION_GET_PARAMS_DEVTYPE = 44,
        MODEM_TRANSACTION_GET_DEVICE_IDS = 46,
        MODEM_TRANSACTION_SELECT_CONFIG = 47,
        MODEM_TRANSACTION_DELETE_CONFIG = 48,
        MODEM_TRANSACTION_CREATE_CONFIG = 49,
        MODEM_TRANSACTION_RSSI = 50,
        MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC = 51,
        MODEM_TRANSACTION_READ_RC_SECRETS = 52,
        MODEM_TRANSACTION_WRITE_RC_SECRETS = 53,
        MODEM_TRANSACTION_GET_FLASH_INFO = 54,
        MODEM_TRANSACTION_GET_JOURNAL_SIZES = 55,
        MODEM_TRANSACTION_READ_JOURNAL = 56,
    };
    Q_ENUM(MODEM_TRANSACTION_T)

    // Access level reported by the stick.
    enum MODEM_PROTECTION_T : int {
        MODEM_PROTECTION_NONE = 0,
        MODEM_PROTECTION_USER = 1,
        MODEM_PROTECTION_ADMIN = 2,
    };
    Q_ENUM(MODEM_PROTECTION_T)

    // Part of the additional RC data to read or write. The stick knows only
    // the whole; callers pass 0.
    enum MODEM_SECRETS_T : int {};

    // Version bytes 2 and 3 the stick must report after a firmware update.
    struct RequiredVersion
    {
        quint8 byte2 = 0;
        quint8 byte3 = 0;
        bool enabled = false;
    };

    explicit QModem(QObject *parent = nullptr);

    // Family id, hardware id, firmware version number, software id.
    QByteArray version() const { return m_version; }
    // Keeps the old version unless given exactly 4 bytes.
    bool setVersion(const QByteArray &version);

    quint32 memFree() const { return m_memFree; }
    void setMemFree(quint32 value) { m_memFree = value; }
    quint32 memTotal() const { return m_memTotal; }
    void setMemTotal(quint32 value) { m_memTotal = value; }

    MODEM_TRANSACTION_T currentTransaction() const { return m_currentTransaction; }
    void setCurrentTransaction(MODEM_TRANSACTION_T transaction) { m_currentTransaction = transaction; }

    bool updating() const { return m_updating; }
    void setUpdating(bool value) { m_updating = value; }
    bool connected() const { return m_connected; }
    void setConnected(bool value) { m_connected = value; }

    MODEM_PROTECTION_T protectionMode() const { return m_protectionMode; }
    void setProtectionMode(MODEM_PROTECTION_T mode) { m_protectionMode = mode; }

    // Serial number of the RC reported last during a search; -1 = none.
    int foundRcId() const { return m_foundRcId; }
    void setFoundRcId(int id) { m_foundRcId = id; }

    quint8 functionFlags() const { return m_functionFlags; }
    void setFunctionFlags(quint8 flags) { m_functionFlags = flags; }
    quint8 functionInfo() const { return m_functionInfo; }
    void setFunctionInfo(quint8 info) { m_functionInfo = info; }

    RequiredVersion requiredVersion() const { return m_requiredVersion; }
    void setRequiredVersion(bool enabled, quint8 byte2, quint8 byte3);
    bool isVersionAccepted() const;

    MODEM_OPERATION_LIST_T operationListKind() const { return m_operationListKind; }
    QList<MODEM_OPERATION_T> operationList() const { return m_operationList; }
    void setOperationList(MODEM_OPERATION_LIST_T kind);
    MODEM_OPERATION_T nextOperation();
    MODEM_OPERATION_T currentOperation() const { return m_operationCode; }

    bool standAloneMode() const { return m_standAloneMode; }
    void setStandAloneMode(bool value) { m_standAloneMode = value; }

    // The message for an error status word of the stick in the current
    // transaction.
    QString errorText(quint16 status) const;

private:
    QByteArray m_version = QByteArray(4, '\0');
    quint32 m_memFree = 0;
    quint32 m_memTotal = 0;
    MODEM_TRANSACTION_T m_currentTransaction = MODEM_TRANSACTION_NONE;
    bool m_updating = false;
    bool m_connected = false;
    MODEM_PROTECTION_T m_protectionMode = MODEM_PROTECTION_ADMIN;
    int m_foundRcId = -1;
    quint8 m_functionFlags = 0;
    quint8 m_functionInfo = 0;
    RequiredVersion m_requiredVersion;
    MODEM_OPERATION_LIST_T m_operationListKind = MODEM_OPERATION_LIST_T(0);
    QList<MODEM_OPERATION_T> m_operationList;
    MODEM_OPERATION_T m_operationCode = MODEM_OPERATION_END;
    bool m_standAloneMode = false;
};
