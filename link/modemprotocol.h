#pragma once
// Vocabulary of the USB-stick protocol: command and answer words, status
// classes, parameter ids, targets, configuration items, operating modes,
// function bits, the operation codes of long operations and their lists,
// and the few byte layouts that several senders and readers share.
// Every multi-byte field on the wire is little-endian.

#include <QByteArray>
#include <QtGlobal>

// Command words. Data requests carry the class in the low byte and the
// operation within the class in the high byte; every answer has 0x09 in the
// low byte; short frames are byte 7 (kind) plus byte 8 (operation) << 8.
enum MODEM_COMMAND_T : quint16 {
    // class 0x01, radio
    MODEM_COMMAND_GET_SNIFFER_MESSAGE = 0x0501,
    MODEM_COMMAND_GET_RSSI = 0x0601,
    // class 0x02, firmware
    MODEM_COMMAND_GET_FLASH_INFO = 0x0102,
    MODEM_COMMAND_FLASH_BEGIN = 0x0902,
    MODEM_COMMAND_FLASH_BLOCK = 0x0A02,
    MODEM_COMMAND_FLASH_END = 0x0D02,
    // class 0x03, remote-control memory
    MODEM_COMMAND_WRITE_RC = 0x0103,
    MODEM_COMMAND_DELETE_RC = 0x0203,
    MODEM_COMMAND_READ_RC_LIST = 0x0303,
    MODEM_COMMAND_READ_NEXT_RC = 0x0403,
    MODEM_COMMAND_CLEAR_RC_MEMORY = 0x0503,
    MODEM_COMMAND_COPY_RC_MEMORY = 0x0603,
    MODEM_COMMAND_GET_RC_MEMORY_HASH = 0x0703,
    MODEM_COMMAND_READ_RC_SECRETS = 0x0803,
    MODEM_COMMAND_WRITE_RC_SECRETS = 0x0903,
    // class 0x04, configurations, parameters and control units
    MODEM_COMMAND_READ_PARAM = 0x0104,
    MODEM_COMMAND_FIND_RC = 0x0204,
    MODEM_COMMAND_GET_PROGRESS = 0x0304,
    MODEM_COMMAND_INIT_DEVICE = 0x0404,
    MODEM_COMMAND_WRITE_PARAM = 0x0504,
    MODEM_COMMAND_RESET_PARAMS = 0x0604,
    MODEM_COMMAND_GET_CONFIG_NUMBERS = 0x0A04,
    MODEM_COMMAND_READ_CONFIG_ITEM = 0x0B04,
    MODEM_COMMAND_SELECT_CONFIG = 0x0C04,
    MODEM_COMMAND_CREATE_CONFIG = 0x0D04,
    MODEM_COMMAND_DELETE_CONFIG = 0x0E04,
    MODEM_COMMAND_WRITE_CONFIG_ITEM = 0x0F04,
    MODEM_COMMAND_FORMAT_MEMORY = 0x1004,
    // class 0x05, access control
    MODEM_COMMAND_GET_PRIVILEGES = 0x0105,
    MODEM_COMMAND_AUTHORIZE = 0x0205,
    MODEM_COMMAND_SET_PASSWORD = 0x0305,
    MODEM_COMMAND_PROTECTION_CLEAR = 0x0405,
    // class 0x07, journal of a control unit
    MODEM_COMMAND_GET_JOURNAL_SIZES = 0x0107,
    MODEM_COMMAND_READ_JOURNAL = 0x0207,

    // short requests
    MODEM_COMMAND_IDENTIFY = 0x1220,
    MODEM_COMMAND_GET_FUNCTIONS = 0x1520,
    MODEM_COMMAND_SET_MODE = 0x0119,

    // data answers
    MODEM_COMMAND_STATUS = 0x0009,
    MODEM_COMMAND_SNIFFER_MESSAGE = 0x1509,
    MODEM_COMMAND_RSSI_DATA = 0x1609,
    MODEM_COMMAND_FLASH_INFO = 0x2109,
    MODEM_COMMAND_RC_RECORD = 0x3109,
    MODEM_COMMAND_RC_MEMORY_HASH = 0x3709,
    MODEM_COMMAND_RC_SECRETS_DATA = 0x3809,
    MODEM_COMMAND_PARAM_VALUE = 0x4109,
    MODEM_COMMAND_RC_FOUND = 0x4209,
    MODEM_COMMAND_INIT_DEVICE_STATE = 0x4409,
    MODEM_COMMAND_CONFIG_NUMBERS = 0x4A09,
    MODEM_COMMAND_CONFIG_ITEM = 0x4B09,
    MODEM_COMMAND_PRIVILEGES = 0x5109,
    MODEM_COMMAND_PROTECTION_CLEAR_STATE = 0x5409,
    MODEM_COMMAND_JOURNAL_SIZES = 0x7109,
    MODEM_COMMAND_JOURNAL_DATA = 0x7209,

    // short answers
    MODEM_COMMAND_IDENTIFY_ANSWER = 0x1221,
    MODEM_COMMAND_FUNCTIONS = 0x1521,
    MODEM_COMMAND_MEMORY = 0x1121,
    MODEM_COMMAND_SHORT_STATUS = 0x0F21,
};

// Status class: the low byte of a status word; the high byte is a detail, or
// the progress of the running operation for MODEM_STATUS_BUSY.
enum MODEM_STATUS_T : quint8 {
    MODEM_STATUS_OK = 1,
    MODEM_STATUS_INTERFACE_ERROR = 2,
    MODEM_STATUS_INTERNAL_ERROR = 3,
    MODEM_STATUS_BAD_DATA = 4,
    MODEM_STATUS_NOT_SUPPORTED = 5,
    MODEM_STATUS_DEVICE_NO_ANSWER = 7,
    MODEM_STATUS_BUSY = 8,
    MODEM_STATUS_ACCESS_DENIED = 9,
    MODEM_STATUS_DEVICE_ERROR = 10,
};

// Argument word of the parameter read and write requests.
enum MODEM_TARGET_T : quint16 {
    MODEM_TARGET_STICK = 0,
    MODEM_TARGET_DEVICE = 1,
    MODEM_TARGET_CONFIG = 2,
};

// Parameter id, payload bytes 0..1 of the parameter commands. Ids 0 to 63 are
// the control unit's parameters (the descriptor index in a parameter set).
enum MODEM_PARAM_T : quint16 {
    MODEM_PARAM_VERSION = 0x80,
    MODEM_PARAM_REMOTE_CONNECT = 0x81,
    MODEM_PARAM_MEMORY = 0x82,
    MODEM_PARAM_CONFIG_MEMORY = 0x83,
};

// Item code, payload byte 2 of the configuration item requests and answers
// (bytes 0 and 1 are the configuration's type and number).
enum MODEM_CONFIG_ITEM_T : quint8 {
    MODEM_CONFIG_ITEM_NAME = 0x01,
    MODEM_CONFIG_ITEM_LINKS = 0x80,
    MODEM_CONFIG_ITEM_DEVICE_ID = 0x90,
    MODEM_CONFIG_ITEM_DEVICE_TYPE = 0x91,
    MODEM_CONFIG_ITEM_DEVICE_RC_SET = 0x92,
    MODEM_CONFIG_ITEM_DEVICE_HASH = 0x93,
};

// Operating mode, byte 9 of the short mode request.
enum MODEM_MODE_T : quint8 {
    MODEM_MODE_NORMAL = 1,
    MODEM_MODE_RC_SEARCH = 2,
    MODEM_MODE_RSSI = 8,
};

// Function bits, byte 10 of the short functions answer. The other bits are
// kept as the stick sent them.
constexpr quint8 MODEM_FUNCTION_DEVICE_HASHES = 0x04;
constexpr quint8 MODEM_FUNCTION_DEVICE_RELINK = 0x08;

// One code of a long operation. Codes above 30 are passed over by the runner,
// so the type holds any value.
enum MODEM_OPERATION_T : int {
    MODEM_OPERATION_END = 0,
    MODEM_OPERATION_GET_VERSION = 1,
    MODEM_OPERATION_GET_FUNCTIONS = 2,
    MODEM_OPERATION_GET_PARAMS = 3,
    MODEM_OPERATION_GET_PRIVILEGES = 4,
    MODEM_OPERATION_LOAD_CONFIG_NUMBERS = 5,
    MODEM_OPERATION_LOAD_CONFIG_NAMES = 6,
    MODEM_OPERATION_LOAD_STANDALONE_LINKS = 7,
    MODEM_OPERATION_LOAD_DEVICE_LINKS = 8,
    MODEM_OPERATION_LOAD_DEVICE_IDS = 9,
    MODEM_OPERATION_LOAD_FLASH_INFO = 10,
    MODEM_OPERATION_FORMAT_MODEM = 11,
    MODEM_OPERATION_PREPARE_SAVE_RC_SETS = 12,
    MODEM_OPERATION_PREPARE_SAVE_PARAM_SETS = 13,
    MODEM_OPERATION_PREPARE_SAVE_DEVICES = 14,
    MODEM_OPERATION_PREPARE_SAVE_STANDALONE_SETS = 15,
    MODEM_OPERATION_SAVE_NEXT_RC_SET = 16,
    MODEM_OPERATION_SAVE_NEXT_PARAM_SET = 17,
    MODEM_OPERATION_SAVE_NEXT_DEVICE = 18,
    MODEM_OPERATION_SAVE_NEXT_STANDALONE_SET = 19,
    MODEM_OPERATION_SAVE_RC_SECRETS = 20,
    MODEM_OPERATION_LOAD_RC_SET_MEMORY = 21,
    MODEM_OPERATION_LOAD_RC_LIST = 22,
    MODEM_OPERATION_LOAD_DEVICE_HASHES = 23,
    MODEM_OPERATION_LOAD_PARAMS_DEVTYPE = 24,
    MODEM_OPERATION_LOAD_PARAMS = 25,
    MODEM_OPERATION_RESET_STEP = 26,
    MODEM_OPERATION_RESET_STEP_AGAIN = 27,
    MODEM_OPERATION_LOAD_NEXT_CONFIG = 28,
    MODEM_OPERATION_LOAD_NEXT_CONFIG_AGAIN = 29,
    MODEM_OPERATION_LOAD_RC_SECRETS = 30,
};

// Kind of a long operation; QModem::setOperationList turns it into its codes.
// 0 means no long operation; any other value is stored as given.
enum MODEM_OPERATION_LIST_T : int {
    MODEM_OPERATION_LIST_STICK_INFO = 1,
    MODEM_OPERATION_LIST_CONNECT = 2,
    MODEM_OPERATION_LIST_LOAD_CONFIGS = 3,
    MODEM_OPERATION_LIST_SAVE_ALL = 4,
    MODEM_OPERATION_LIST_LOAD_RC_SET = 5,
    MODEM_OPERATION_LIST_LOAD_PARAM_SET = 6,
    MODEM_OPERATION_LIST_LOAD_UNSYNCED = 7,
};

// Word of the answer that carries values for a data request: class c and
// operation o give ((c << 4) | o) << 8 | 0x09. Both RC-list requests are
// answered with the word of operation 1 of their class.
constexpr quint16 modemAnswerWord(quint16 request)
{
    if (request == MODEM_COMMAND_READ_RC_LIST || request == MODEM_COMMAND_READ_NEXT_RC)
        return MODEM_COMMAND_RC_RECORD;
    const unsigned cls = request & 0xFFu;
    const unsigned op = request >> 8;
    return quint16(((((cls << 4) | op) << 8) | 0x09u) & 0xFFFFu);
}

// The stick sends its version as firmware version number, family id,
// hardware id, software id; it is kept as family id, hardware id, firmware
// version number, software id. Anything but 4 bytes gives an empty array.
QByteArray modemVersionFromWire(const QByteArray &wire);

// Argument word of the stored-firmware listing for a slot (bits 2 to 5), the
// slot named by such an argument word, and the flash target of an image kept
// in the stick for a control unit.
constexpr quint16 modemFlashSlotArgument(int slot) { return quint16((slot & 0x0F) << 2); }
constexpr int modemFlashSlotOf(quint16 argument) { return (argument >> 2) & 0x0F; }
constexpr quint16 modemStoredImageTarget(int slot) { return quint16(2 + 4 * (slot & 0x0F)); }

// The 44 presence bytes of the configuration-numbers answer: one range per
// configuration type, in the order they are listed.
constexpr int MODEM_CONFIG_NUMBERS_SIZE = 44;
struct ModemConfigNumberRange
{
    int type;  // QConfiguration::CONFIG_TYPE_T
    int start; // first byte of the range
    int last;  // last number of the range
};
inline constexpr ModemConfigNumberRange MODEM_CONFIG_NUMBER_RANGES[] = {
    {0, 0, 254}, // RC sets (the bit of number 255 is not used)
    {1, 32, 15}, // parameter sets
    {3, 34, 63}, // stand-alone sets
    {2, 42, 15}, // control units
};
// Whether configuration `number` of the range starting at byte `start` is
// present; a bit beyond the payload counts as absent.
bool modemConfigNumberPresent(const QByteArray &bits, int start, int number);

// Payload limits of the requests.
constexpr int MODEM_CREATE_CONFIG_MAX_PAYLOAD = 32; // type, number and name bytes
constexpr int MODEM_PASSWORD_MAX_BYTES = 20;        // UTF-8 bytes of a password
constexpr int MODEM_FLASH_MAX_BLOCK = 121;          // image bytes per flash block
constexpr int MODEM_RC_SECRETS_CHUNK = 128;         // bytes per additional-data write
constexpr int MODEM_RC_SECRETS_FIRST_BATCH = 13;    // RCs in the first per-RC read
constexpr int MODEM_RC_SECRETS_NEXT_BATCH = 14;     // RCs in each further per-RC read
constexpr int MODEM_RC_SECRETS_READ_STEPS = 147;    // progress shown for a whole read in a long operation
constexpr quint8 MODEM_JOURNAL_READ_CONSTANT = 10;  // byte 4 of a journal read
constexpr int MODEM_FORMAT_PAGES = 7;               // 8 with MODEM_FUNCTION_DEVICE_HASHES
