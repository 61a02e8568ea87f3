#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <atomic>

class QByteArray;

// Owner photos read from outside: a file the user picks, a blob of the
// photo store. A picture's decoded pixels can take a thousand times its file
// (a 190 kB PNG of 40000 x 40000 points is 6 GB), and a container says one
// size in its own header and holds a picture of another. So only the three
// formats a photo comes in are taken (JPEG, PNG, BMP), told by their content;
// the size, the memory and the work the decoder will need are read from the
// picture's own header, and whatever is beyond the bounds below is refused
// before anything is decoded. Every chunk or segment of the file is checked
// against the file's end first, and the decoder is given only those that
// make the picture: texts, profiles and whatever else a decoder would keep
// beside the picture never reach it. What is decoded is read from memory,
// never from the path, and fitted to the size it is kept in.
class OwnerPhotoReader
{
    Q_DECLARE_TR_FUNCTIONS(OwnerPhotoReader)

public:
    // Above any camera of today's phones in their usual modes (12 to 50 Mpx).
    static constexpr qint64 MaxPixels = 50LL * 1000 * 1000;
    // A 50 Mpx camera JPEG is up to about 30 MB.
    static constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
    // What one decode may hold: any 8-bit picture within MaxPixels whole
    // (4 bytes a point) with room for the decoder's own buffers; a 16-bit PNG
    // (8 bytes a point) up to about 33 Mpx, a progressive JPEG's coefficients
    // (2 bytes a sample of every component) likewise.
    static constexpr qint64 MaxDecodeBytes = 256LL * 1024 * 1024;
    // Cameras write one scan, progressive encoders about 10 to 12 and the
    // most thorough of them a few dozen; each scan is a pass over the whole
    // picture, so the count bounds the time a JPEG takes.
    static constexpr int MaxJpegScans = 64;
    // A decode still running after this is given up and refused; the bounds
    // above keep any photo far below it.
    static constexpr int DefaultTimeLimitMs = 10000;
    // The time one stored picture may take, from its first byte looked at
    // to its last: a photo as the program stores it takes a few
    // milliseconds. One still being read after this is given up and reads
    // as no photo; it stays stored. The reading goes on in the photo
    // database thread, never in the window's.
    static constexpr int DefaultStoredTimeLimitMs = 250;

    struct Result
    {
        QImage image; // null when refused
        QString error; // why, in words naming the file; empty when read or cancelled
        bool cancelled = false;
    };

    // What one read may be stopped by: a flag another thread sets, and a
    // time limit from the start of the read.
    struct Control
    {
        const std::atomic<bool> *cancel = nullptr;
        int timeLimitMs = DefaultTimeLimitMs;
    };

    // The picture in file path, fitted within limit x limit points, never
    // enlarged. Only a regular file is read (a link to one is followed); the
    // file is opened without waiting, so a FIFO or a device is refused at
    // once. Safe in any thread.
    static Result readFile(const QString &path, int limit, const Control &control);
    // The time limit the add/edit dialog gives a read of a picked file:
    // DefaultTimeLimitMs unless set otherwise (tests set it lower).
    static int timeLimitMs();
    static void setTimeLimitMs(int ms);
    // The time of one stored picture: DefaultStoredTimeLimitMs unless set
    // otherwise (tests set it).
    static int storedTimeLimitMs();
    static void setStoredTimeLimitMs(int ms);

    // A stored picture fitted likewise; a null image when it is none, is
    // damaged, is beyond the bounds, or its read was stopped. The time
    // limit counts from here: the look at the picture's parts is part of it.
    static QImage readData(const QByteArray &data, int limit, const Control &control);

private:
    enum class Failure {
        None,
        Unreadable,
        NotPhotoFormat,
        TooLarge,
        TooCostly,
        TooManyScans,
        TooSlow,
        Cancelled
    };
    struct Decoded;
    static Decoded decode(const QByteArray &data, int limit, const Control &control);
};
