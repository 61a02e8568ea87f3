#pragma once

#include "link/qrs232message.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// Turns a firmware image into the ordered list of flash frames for its
// target: begin, one block per piece of at most 121 bytes, end. Loading
// checks the whole image and counts its frames; each frame is then made from
// the image as it is handed out, so a transfer holds no more than the file
// (an image of empty records would otherwise take thirty times its size).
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
    // No target has nearly this much memory; a larger file is no image.
    static constexpr qint64 maxImageBytes = 16 * 1024 * 1024;

    QFlashUpdater(QObject *parent, const QString &path, int target, uchar unit);
    ~QFlashUpdater() override;

    // Reads and checks the image; true when every frame can be made. On
    // false nothing is loaded and errorString() tells why.
    bool loadImage(const QString &path, int target, uchar unit);
    // Why the last load was refused, in the user's words; empty after a
    // load that succeeded.
    QString errorString() const { return error; }

    // The first frame (position 0); ok false and an empty frame when nothing
    // is loaded.
    QRS232Message firstMessage(bool *ok);
    // The frame after the current one; an empty frame and ok false after
    // the last (the position stays on it).
    QRS232Message nextMessage(bool *ok);

    FLASH_IMAGE_HEADER_T imageHeader() const { return header; }
    int messageCount() const { return count; }
    int currentIndex() const { return position; }
    void skipToEnd() { position = count; }

    // The argument word of every frame for a target; 0 for an unknown one.
    static quint16 targetWord(int target, uchar unit);

private:
    // One block of the image: the record it belongs to (file offset of its
    // head), its index within the record and its counter over all records.
    struct Block
    {
        qint64 record = 0;
        qint64 index = 0;
        quint32 counter = 0;
    };

    QRS232Message frameAt(int index);
    QRS232Message blockFrame(const Block &block) const;
    void nextBlock(Block &block) const;
    void unload();
    bool refuse(const QString &text);

    QByteArray image; // the file loaded last, whole
    quint16 word = 0;
    int count = 0;
    int position = -1;
    // The block of frame cursorFrame; -1: none yet.
    Block cursor;
    int cursorFrame = -1;
    FLASH_IMAGE_HEADER_T header;
    QString error;
};
