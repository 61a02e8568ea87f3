#pragma once
// The words of the stick protocol as the simulated stick knows them. Kept
// apart from the program's own identifiers on purpose: the stand-in must not
// share a misreading with the code it is testing.

#include <QtGlobal>

namespace SimWords {

// Data requests: class in the low byte, operation in the high byte.
constexpr quint16 MODEM_COMMAND_GET_SNIFFER_MESSAGE = 0x0501;
constexpr quint16 MODEM_COMMAND_GET_RSSI = 0x0601;
constexpr quint16 MODEM_COMMAND_GET_FLASH_INFO = 0x0102;
constexpr quint16 MODEM_COMMAND_FLASH_BEGIN = 0x0902;
constexpr quint16 MODEM_COMMAND_FLASH_BLOCK = 0x0A02;
constexpr quint16 MODEM_COMMAND_FLASH_END = 0x0D02;
constexpr quint16 MODEM_COMMAND_WRITE_RC = 0x0103;
constexpr quint16 MODEM_COMMAND_DELETE_RC = 0x0203;
constexpr quint16 MODEM_COMMAND_READ_RC_LIST = 0x0303;
constexpr quint16 MODEM_COMMAND_READ_NEXT_RC = 0x0403;
constexpr quint16 MODEM_COMMAND_CLEAR_RC_MEMORY = 0x0503;
constexpr quint16 MODEM_COMMAND_COPY_RC_MEMORY = 0x0603;
constexpr quint16 MODEM_COMMAND_GET_RC_MEMORY_HASH = 0x0703;
constexpr quint16 MODEM_COMMAND_READ_RC_SECRETS = 0x0803;
constexpr quint16 MODEM_COMMAND_WRITE_RC_SECRETS = 0x0903;
constexpr quint16 MODEM_COMMAND_READ_PARAM = 0x0104;
constexpr quint16 MODEM_COMMAND_FIND_RC = 0x0204;
constexpr quint16 MODEM_COMMAND_GET_PROGRESS = 0x0304;
constexpr quint16 MODEM_COMMAND_INIT_DEVICE = 0x0404;
constexpr quint16 MODEM_COMMAND_WRITE_PARAM = 0x0504;
constexpr quint16 MODEM_COMMAND_RESET_PARAMS = 0x0604;
constexpr quint16 MODEM_COMMAND_GET_CONFIG_NUMBERS = 0x0A04;
constexpr quint16 MODEM_COMMAND_READ_CONFIG_ITEM = 0x0B04;
constexpr quint16 MODEM_COMMAND_SELECT_CONFIG = 0x0C04;
constexpr quint16 MODEM_COMMAND_CREATE_CONFIG = 0x0D04;
constexpr quint16 MODEM_COMMAND_DELETE_CONFIG = 0x0E04;
constexpr quint16 MODEM_COMMAND_WRITE_CONFIG_ITEM = 0x0F04;
constexpr quint16 MODEM_COMMAND_FORMAT_MEMORY = 0x1004;
constexpr quint16 MODEM_COMMAND_GET_PRIVILEGES = 0x0105;
constexpr quint16 MODEM_COMMAND_AUTHORIZE = 0x0205;
constexpr quint16 MODEM_COMMAND_SET_PASSWORD = 0x0305;
constexpr quint16 MODEM_COMMAND_PROTECTION_CLEAR = 0x0405;
constexpr quint16 MODEM_COMMAND_GET_JOURNAL_SIZES = 0x0107;
constexpr quint16 MODEM_COMMAND_READ_JOURNAL = 0x0207;

// Short requests: byte 7 the kind, byte 8 the operation.
constexpr quint16 MODEM_COMMAND_IDENTIFY = 0x1220;
constexpr quint16 MODEM_COMMAND_GET_FUNCTIONS = 0x1520;
constexpr quint16 MODEM_COMMAND_SET_MODE = 0x0119;

// Answers.
constexpr quint16 MODEM_COMMAND_STATUS = 0x0009;
constexpr quint16 MODEM_COMMAND_SNIFFER_MESSAGE = 0x1509;
constexpr quint16 MODEM_COMMAND_RSSI_DATA = 0x1609;
constexpr quint16 MODEM_COMMAND_FLASH_INFO = 0x2109;
constexpr quint16 MODEM_COMMAND_RC_RECORD = 0x3109;
constexpr quint16 MODEM_COMMAND_RC_MEMORY_HASH = 0x3709;
constexpr quint16 MODEM_COMMAND_RC_SECRETS_DATA = 0x3809;
constexpr quint16 MODEM_COMMAND_PARAM_VALUE = 0x4109;
constexpr quint16 MODEM_COMMAND_RC_FOUND = 0x4209;
constexpr quint16 MODEM_COMMAND_INIT_DEVICE_STATE = 0x4409;
constexpr quint16 MODEM_COMMAND_CONFIG_NUMBERS = 0x4A09;
constexpr quint16 MODEM_COMMAND_CONFIG_ITEM = 0x4B09;
constexpr quint16 MODEM_COMMAND_PRIVILEGES = 0x5109;
constexpr quint16 MODEM_COMMAND_PROTECTION_CLEAR_STATE = 0x5409;
constexpr quint16 MODEM_COMMAND_JOURNAL_SIZES = 0x7109;
constexpr quint16 MODEM_COMMAND_JOURNAL_DATA = 0x7209;
constexpr quint16 MODEM_COMMAND_IDENTIFY_ANSWER = 0x1221;
constexpr quint16 MODEM_COMMAND_FUNCTIONS = 0x1521;
constexpr quint16 MODEM_COMMAND_MEMORY = 0x1121;
constexpr quint16 MODEM_COMMAND_SHORT_STATUS = 0x0F21;

// Status classes (low byte of a status word).
constexpr quint8 MODEM_STATUS_OK = 1;
constexpr quint8 MODEM_STATUS_INTERFACE_ERROR = 2;
constexpr quint8 MODEM_STATUS_INTERNAL_ERROR = 3;
constexpr quint8 MODEM_STATUS_BAD_DATA = 4;
constexpr quint8 MODEM_STATUS_NOT_SUPPORTED = 5;
constexpr quint8 MODEM_STATUS_DEVICE_NO_ANSWER = 7;
constexpr quint8 MODEM_STATUS_BUSY = 8;
constexpr quint8 MODEM_STATUS_ACCESS_DENIED = 9;
constexpr quint8 MODEM_STATUS_DEVICE_ERROR = 10;

// Parameter ids and targets of the parameter commands.
constexpr quint16 MODEM_PARAM_LAST_UNIT_PARAM = 63; // control-unit parameters are 0 to 63
constexpr quint16 MODEM_PARAM_VERSION = 0x80;
constexpr quint16 MODEM_PARAM_REMOTE_CONNECT = 0x81;
constexpr quint16 MODEM_PARAM_MEMORY = 0x82;
constexpr quint16 MODEM_PARAM_CONFIG_MEMORY = 0x83;
constexpr quint16 MODEM_TARGET_STICK = 0;
constexpr quint16 MODEM_TARGET_DEVICE = 1;
constexpr quint16 MODEM_TARGET_CONFIG = 2;

// Configuration kinds (the type byte of the configuration commands).
constexpr quint8 CONFIG_TYPE_RC = 0;
constexpr quint8 CONFIG_TYPE_PARAMS = 1;
constexpr quint8 CONFIG_TYPE_EXEDEV = 2;
constexpr quint8 CONFIG_TYPE_LINK = 3;
constexpr quint8 CONFIG_TYPE_FLASH = 4;

// Item codes of the configuration item commands.
constexpr quint8 MODEM_CONFIG_ITEM_NAME = 0x01;
constexpr quint8 MODEM_CONFIG_ITEM_LINKS = 0x80;
constexpr quint8 MODEM_CONFIG_ITEM_DEVICE_ID = 0x90;
constexpr quint8 MODEM_CONFIG_ITEM_DEVICE_TYPE = 0x91;
constexpr quint8 MODEM_CONFIG_ITEM_DEVICE_RC_SET = 0x92;
constexpr quint8 MODEM_CONFIG_ITEM_DEVICE_HASH = 0x93;

// States of a firmware slot in the flash-info answer.
constexpr quint8 FLASH_SLOT_END = 0;
constexpr quint8 FLASH_SLOT_STORED = 1;
constexpr quint8 FLASH_SLOT_EMPTY = 2;

// Function bits of the functions answer.
constexpr quint8 MODEM_FUNCTION_DEVICE_HASHES = 0x04;
constexpr quint8 MODEM_FUNCTION_DEVICE_RELINK = 0x08;

// Frame envelope.
constexpr quint8 FRAME_FLAG = 0x7E;
constexpr quint8 FRAME_ESCAPE = 0x7D;
constexpr quint8 FRAME_TYPE_SHORT = 1;
constexpr quint8 FRAME_TYPE_DATA = 2;
constexpr quint8 SHORT_KIND_ANSWER = 0x21;
// Bits 12 to 14 of a data request's argument word carry its sequence number.
constexpr quint16 SEQUENCE_MASK = 0x7000;

// The word a value answer to a data request carries: the class moves to the
// high nibble, the operation beside it, 0x09 below. Both RC-list reads share
// the word of operation 1.
constexpr quint16 answerWordFor(quint16 command)
{
    const quint16 cls = command & 0xFF;
    const quint16 op = command >> 8;
    if (command == MODEM_COMMAND_READ_RC_LIST || command == MODEM_COMMAND_READ_NEXT_RC)
        return MODEM_COMMAND_RC_RECORD;
    return quint16((((cls << 4) | op) & 0xFF) << 8 | 0x09);
}

} // namespace SimWords
