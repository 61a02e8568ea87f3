#pragma once
// A firmware image the stick stores for a control unit in one of its slots.

#include <QByteArray>

struct SimFlashSlot
{
    QByteArray header = QByteArray::fromHex("57010265"); // 4 bytes as the stick reports them
    quint32 size = 0;
};
