#include "link/secretbytes.h"

#include <cstring>

namespace {

// The whole allocation, not only the current size: a buffer that shrank
// still holds what was cut off.
template<typename Data>
void zero(Data *d, std::size_t unit)
{
    if (!d || d->ref.isStatic() || d->alloc == 0)
        return;
    ::explicit_bzero(d->data(), std::size_t(d->alloc) * unit);
}

} // namespace

namespace secret {

void wipe(QByteArray &bytes)
{
    zero(bytes.data_ptr(), sizeof(char));
    bytes = QByteArray();
}

void release(QByteArray &bytes)
{
    if (bytes.isDetached())
        zero(bytes.data_ptr(), sizeof(char));
    bytes = QByteArray();
}

void wipe(QString &text)
{
    zero(text.data_ptr(), sizeof(QChar));
    text = QString();
}

} // namespace secret
