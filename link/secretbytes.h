#pragma once

#include <QByteArray>
#include <QString>

// Passwords must not outlive their use in memory (a core dump would show
// them). These zero a buffer where it lies, without detaching: every
// implicitly shared copy of it reads zeros afterwards, which is the point,
// since the shared buffer is the one that holds the secret. The variable
// itself is left empty. Data the variable does not own (raw data, literals)
// is left alone.
namespace secret {

void wipe(QByteArray &bytes);
void wipe(QString &text);
// Empties the variable; when it was the buffer's only holder, the buffer
// is zeroed first (copies elsewhere keep what they hold).
void release(QByteArray &bytes);

} // namespace secret
