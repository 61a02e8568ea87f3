#pragma once

#include <QByteArray>

// The frame as the frame log may show it: the payload of the log-in and
// password commands (and the check value, which is computed over it) is
// replaced by '*' bytes of the same length; every other frame is returned
// as it is.
QByteArray frameForLog(const QByteArray &frame);

// A data frame of the log-in or password commands, whose payload is a
// password (also when it is cut short after the argument word).
bool frameCarriesPassword(const QByteArray &frame);
