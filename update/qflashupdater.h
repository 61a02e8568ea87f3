#pragma once

#include "link/qrs232message.h"

#include <QList>
#include <QObject>
#include <QString>

// Turns a firmware image into the complete, ordered list of flash frames for
// its target: begin, one block per piece of at most 121 bytes, end. The whole
// list is built at load time, so the reply path only copies the next frame.
class QFlashUpdater : public QObject
{
    Q_OBJECT

public:
    enum FLASH_DEVICE_T : int {
        FLASH_DEVICE_MODEM = 0,
        FLASH_DEVICE_EXDEV = 1,
        FLASH_DEVICE_EXDEV_DELAYED = 2,
    };
    Q_ENUM(FLASH_DEVICE_T)

    // The image head as held in memory.
    struct FLASH_IMAGE_HEADER_T
    {
        quint16 dataOffset = 0;
        quint32 beginValue = 0;
        quint32 imageSize = 0;
        quint8 familyId = 0;
        quint8 version = 0;
        quint8 softId = 0;
        quint8 hardId = 0;
        quint8 byte14 = 0;
    };

    static constexpr int headerSize = 18;
    static constexpr int blockSize = 121;

    QFlashUpdater(QObject *parent, const QString &path, int target, uchar unit);
    ~QFlashUpdater() override;

    // Reads the image and rebuilds the frame list; true when the whole list
    // was built. On false nothing is loaded (the list is empty).
    bool loadImage(const QString &path, int target, uchar unit);

    // The first frame (position 0); ok false and an empty frame when nothing
    // is loaded.
    QRS232Message firstMessage(bool *ok);
    // The prepared frame after the current one; an empty frame and ok false
    // after the last (the position stays on it).
    QRS232Message nextMessage(bool *ok);

    FLASH_IMAGE_HEADER_T imageHeader() const { return header; }
    int messageCount() const { return int(frames.size()); }
    int currentIndex() const { return position; }
    void skipToEnd() { position = int(frames.size()); }

    // The argument word of every frame for a target; 0 for an unknown one.
    static quint16 targetWord(int target, uchar unit);

private:
    QList<QRS232Message> frames;
    int position = -1;
    FLASH_IMAGE_HEADER_T header;
};
