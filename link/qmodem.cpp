#include "link/qmodem.h"

#include <initializer_list>

namespace {

// The fixed codes of each kind of long operation, in the order they run.
QList<MODEM_OPERATION_T> operationCodes(MODEM_OPERATION_LIST_T kind)
{
    switch (kind) {
    case MODEM_OPERATION_LIST_STICK_INFO:
        return {MODEM_OPERATION_GET_VERSION, MODEM_OPERATION_GET_FUNCTIONS,
                MODEM_OPERATION_GET_PARAMS, MODEM_OPERATION_GET_PRIVILEGES};
    case MODEM_OPERATION_LIST_CONNECT:
        return {MODEM_OPERATION_GET_VERSION, MODEM_OPERATION_GET_FUNCTIONS,
                MODEM_OPERATION_GET_PARAMS, MODEM_OPERATION_GET_PRIVILEGES,
                MODEM_OPERATION_LOAD_CONFIG_NUMBERS, MODEM_OPERATION_LOAD_CONFIG_NAMES,
                MODEM_OPERATION_LOAD_STANDALONE_LINKS, MODEM_OPERATION_LOAD_DEVICE_LINKS,
                MODEM_OPERATION_LOAD_DEVICE_IDS, MODEM_OPERATION_LOAD_DEVICE_HASHES};
    case MODEM_OPERATION_LIST_LOAD_CONFIGS:
        return {MODEM_OPERATION_RESET_STEP, MODEM_OPERATION_LOAD_NEXT_CONFIG};
    case MODEM_OPERATION_LIST_SAVE_ALL:
        return {MODEM_OPERATION_FORMAT_MODEM,
                MODEM_OPERATION_PREPARE_SAVE_RC_SETS, MODEM_OPERATION_SAVE_NEXT_RC_SET,
                MODEM_OPERATION_PREPARE_SAVE_PARAM_SETS, MODEM_OPERATION_SAVE_NEXT_PARAM_SET,
                MODEM_OPERATION_PREPARE_SAVE_DEVICES, MODEM_OPERATION_SAVE_NEXT_DEVICE,
                MODEM_OPERATION_PREPARE_SAVE_STANDALONE_SETS,
                MODEM_OPERATION_SAVE_NEXT_STANDALONE_SET,
                MODEM_OPERATION_SAVE_RC_SECRETS};
    case MODEM_OPERATION_LIST_LOAD_RC_SET:
        return {MODEM_OPERATION_LOAD_RC_SET_MEMORY, MODEM_OPERATION_LOAD_RC_LIST};
    case MODEM_OPERATION_LIST_LOAD_PARAM_SET:
        return {MODEM_OPERATION_LOAD_PARAMS_DEVTYPE, MODEM_OPERATION_LOAD_PARAMS};
    case MODEM_OPERATION_LIST_LOAD_UNSYNCED:
        return {MODEM_OPERATION_RESET_STEP, MODEM_OPERATION_LOAD_NEXT_CONFIG,
                MODEM_OPERATION_RESET_STEP_AGAIN, MODEM_OPERATION_LOAD_NEXT_CONFIG_AGAIN,
                MODEM_OPERATION_LOAD_RC_SECRETS};
    }
    return {};
}

} // namespace

QModem::QModem(QObject *parent)
    : QObject(parent)
{
}

bool QModem::setVersion(const QByteArray &version)
{
    if (version.size() != 4)
        return false;
    m_version = version;
    return true;
}

void QModem::setRequiredVersion(bool enabled, quint8 byte2, quint8 byte3)
{
    m_requiredVersion.byte2 = byte2;
    m_requiredVersion.byte3 = byte3;
    m_requiredVersion.enabled = enabled;
}

bool QModem::isVersionAccepted() const
{
    if (!m_requiredVersion.enabled)
        return true;
    return quint8(m_version[2]) == m_requiredVersion.byte2
        && quint8(m_version[3]) == m_requiredVersion.byte3;
}

void QModem::setOperationList(MODEM_OPERATION_LIST_T kind)
{
    m_operationCode = MODEM_OPERATION_END;
    m_operationListKind = kind;
    m_operationList = operationCodes(kind);
}

MODEM_OPERATION_T QModem::nextOperation()
{
    m_operationCode = m_operationList.isEmpty() ? MODEM_OPERATION_END : m_operationList.takeFirst();
    return m_operationCode;
}

QString QModem::errorText(quint16 status) const
{
    // The high byte is a detail the table knows nothing of: such a word is
    // not an error the stick reports, but an answer we cannot read.
    if (status > 0xFF)
        return tr("Принят неверный ответ от USB-stick");

    const int t = m_currentTransaction;
    auto in = [t](std::initializer_list<int> transactions) {
        for (int v : transactions)
            if (v == t)
                return true;
        return false;
    };

    switch (status) {
    case MODEM_STATUS_INTERFACE_ERROR:
        return tr("Произошло повреждение интерфейса USB. Связь с USB-stick нестабильная.");

    case MODEM_STATUS_INTERNAL_ERROR:
        if (in({MODEM_TRANSACTION_FLASH}))
            return tr("USB-stick сообщил о возникшей внутренней ошибке при обновлении программного обеспечения.");
        if (in({MODEM_TRANSACTION_SET_MODE}))
            return tr("USB-stick сообщил о возникшей внутренней ошибке при обработке системной команды.");
        if (in({MODEM_TRANSACTION_READ_RC_LIST}))
            return tr("USB-stick сообщил о возникшей ошибке при чтении пульта с внутренней памяти.");
        if (in({MODEM_TRANSACTION_WRITE_RC, MODEM_TRANSACTION_WRITE_RC_LIST,
                MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE}))
            return tr("USB-stick сообщил о возникшей ошибке при записи пульта во внутреннюю память. "
                      "Основные причины: нет свободного места во внутренней памяти либо повреждение "
                      "структуры внутренней памяти.");
        if (in({MODEM_TRANSACTION_DELETE_RC}))
            return tr("USB-stick сообщил о возникшей ошибке при удалении из внутренней памяти.");
        if (in({MODEM_TRANSACTION_ACTIVATE_RC, MODEM_TRANSACTION_BLOCK_RC}))
            return tr("USB-stick сообщил о возникшей ошибке при изменении заблокированности пульта во внутренней памяти.");
        if (in({MODEM_TRANSACTION_FORMAT_MODEM}))
            return tr("USB-stick сообщил о возникшей ошибке при форматировании внутренней памяти. "
                      "Возможно, память USB-stick повреждена.");
        if (in({MODEM_TRANSACTION_INIT_DEVICE}))
            return tr("USB-stick сообщил о возникшей ошибке при записи блока управления во внутреннюю память. "
                      "Основные причины: нет свободного места во внутренней памяти либо повреждение "
                      "структуры внутренней памяти.");
        if (in({MODEM_TRANSACTION_COPY_FROM_DEVICE}))
            return tr("USB-stick сообщил о возникшей ошибке при записи пульта из блока управления во "
                      "внутреннюю память. Основные причины: нет свободного места во внутренней памяти "
                      "либо повреждение структуры внутренней памяти. Операция копирования остановлена.");
        if (in({MODEM_TRANSACTION_SET_PARAM, MODEM_TRANSACTION_WRITE_DEVICE_PARAMS}))
            return tr("USB-stick сообщил о возникшей ошибке при записи параметров во внутреннюю память.");
        if (in({MODEM_TRANSACTION_CLEAR_DEVICE_RC_MEMORY}))
            return tr("USB-stick сообщил о возникшей ошибке при форматировании памяти пультов.");
        if (in({MODEM_TRANSACTION_GET_CONFIG_NUMBERS, MODEM_TRANSACTION_GET_CONFIG_NAMES,
                MODEM_TRANSACTION_GET_STANDALONE_LINKS, MODEM_TRANSACTION_GET_DEVICE_LINKS,
                MODEM_TRANSACTION_GET_DEVICE_HASHES, MODEM_TRANSACTION_GET_PARAMS_DEVTYPE,
                MODEM_TRANSACTION_GET_DEVICE_IDS}))
            return tr("USB-stick сообщил о возникшей ошибке при чтении данных конфигураций из внутренней памяти.");
        if (in({MODEM_TRANSACTION_SET_CONFIG_LINK}))
            return tr("USB-stick сообщил о возникшей ошибке при сохранении данных конфигураций во внутреннюю память.");
        if (in({MODEM_TRANSACTION_DELETE_CONFIG}))
            return tr("USB-stick сообщил о возникшей ошибке при удалении конфигурации из внутренней памяти.");
        if (in({MODEM_TRANSACTION_CREATE_CONFIG}))
            return tr("USB-stick сообщил о возникшей ошибке при создании новой конфигурации во внутренней памяти.");
        if (in({MODEM_TRANSACTION_READ_RC_SECRETS_BY_RC, MODEM_TRANSACTION_READ_RC_SECRETS}))
            return tr("USB-stick сообщил о возникшей ошибке при чтении дополнительной информации о пультах "
                      "из внутренней памяти.");
        if (in({MODEM_TRANSACTION_WRITE_RC_SECRETS}))
            return tr("USB-stick сообщил о возникшей ошибке при записи дополнительной информации о пультах "
                      "во внутреннюю память.");
        return tr("USB-stick сообщил о внутренней ошибке при обработке команды/запроса.");

    case MODEM_STATUS_BAD_DATA:
        return tr("USB-stick сообщил о некорректных данных в команде/запросе.");

    case MODEM_STATUS_NOT_SUPPORTED:
        if (in({MODEM_TRANSACTION_FLASH}))
            return tr("USB-stick сообщил о том, что не поддерживает текущий тип команды для обновления "
                      "программного обеспечения.");
        if (in({MODEM_TRANSACTION_SET_MODE}))
            return tr("USB-stick сообщил о том, что не поддерживает текущую системную команду.");
        if (in({MODEM_TRANSACTION_DELETE_RC}))
            return tr("USB-stick сообщил о том, что удаляемый пульт не обнаружен во внутренней памяти.");
        if (in({MODEM_TRANSACTION_COPY_FROM_DEVICE}))
            return tr("Блок управления содержит дубликат одного и того же пульта. Операция копирования остановлена.");
        if (in({MODEM_TRANSACTION_SELECT_CONFIG}))
            return tr("USB-stick не содержит конфигурацию, которую вы хотите сделать текущей.");
        return tr("USB-stick не поддерживает данный вид операций.");

    case MODEM_STATUS_DEVICE_NO_ANSWER:
        return tr("Блок управления не ответил на запросы/команды USB-stick.");

    case MODEM_STATUS_ACCESS_DENIED:
        if (in({MODEM_TRANSACTION_AUTHORIZE, MODEM_TRANSACTION_DELETE_PASSWORD}))
            return tr("Неверный пароль для режима Администратор.");
        return tr("У вас отсутствуют привилегии для выполнения этой команды.");

    case MODEM_STATUS_DEVICE_ERROR:
        if (in({MODEM_TRANSACTION_READ_RC_LIST}))
            return tr("Блок управления содержит поврежденную информацию о пульте, которую невозможно извлечь.");
        if (in({MODEM_TRANSACTION_WRITE_RC, MODEM_TRANSACTION_WRITE_RC_LIST,
                MODEM_TRANSACTION_WRITE_RC_LIST_DEVICE, MODEM_TRANSACTION_DELETE_RC}))
            return tr("Блок управления не содержит в памяти данный пульт.");
        if (in({MODEM_TRANSACTION_COPY_TO_DEVICE, MODEM_TRANSACTION_COPY_FROM_DEVICE}))
            return tr("Блок управления содержит поврежденную информацию о пультах, которую невозможно извлечь.");
        if (in({MODEM_TRANSACTION_GET_DEVICE_RC_HASH}))
            return tr("Блок управления не смог вычислить хэш памяти пультов. Возможно повреждена внутренняя "
                      "память блока управления.");
        if (in({MODEM_TRANSACTION_READ_CONFIG_PARAMS}))
            return tr("Блок управления сообщил о внутренней ошибке при чтении параметра.");
        if (in({MODEM_TRANSACTION_WRITE_CONFIG_DATA}))
            return tr("Блок управления сообщил о внутренней ошибке при записи параметра.");
        if (in({MODEM_TRANSACTION_RESET_DEVICE_PARAMS}))
            return tr("Блок управления сообщил о внутренней ошибке при сбросе параметров.");
        if (in({MODEM_TRANSACTION_GET_JOURNAL_SIZES, MODEM_TRANSACTION_READ_JOURNAL}))
            return tr("Блок управления не смог обработать запрос журналов.");
        return tr("Блок управления не смог успешно выполнить команду.");

    default:
        return tr("Принят неверный ответ от USB-stick");
    }
}
