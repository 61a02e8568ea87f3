#pragma once

// How one stick answer (or its absence) was judged; the reply dispatcher and
// the answer time-out hand it to the step handling with a status word.
enum MODEM_ANSWER_RESULT_T : int {
    MODEM_ANSWER_RESULT_OK = 0,
    // Wrong or malformed answer, or an error status (0xFFFF when none).
    MODEM_ANSWER_RESULT_ERROR = 1,
    // Still silent after the automatic repeats: the stick is lost.
    MODEM_ANSWER_RESULT_TIMEOUT = 2,
    MODEM_ANSWER_RESULT_ACCESS_DENIED = 3,
    // The control unit did not answer the stick.
    MODEM_ANSWER_RESULT_DEVICE_NO_ANSWER = 4,
};
