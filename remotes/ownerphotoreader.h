#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class QByteArray;
class QImageReader;

// Owner photos read from outside: a file the user picks, a blob of the
// photo store. A picture says its size in a few header bytes, and its
// decoded pixels can take a thousand times its file (a 190 kB PNG of 40000 x
// 40000 points is 6 GB): the size is read first, a picture beyond
// MaxPixels is refused before anything is decoded, and the rest is decoded
// straight at the size it is kept in (JPEG and plain PNG scale while
// decoding and never hold the whole picture).
class OwnerPhotoReader
{
    Q_DECLARE_TR_FUNCTIONS(OwnerPhotoReader)

public:
    // Above any camera of today's phones in their usual modes (12 to 50 Mpx).
    static constexpr qint64 MaxPixels = 50LL * 1000 * 1000;

    struct Result
    {
        QImage image; // null when refused
        QString error; // why, in words naming the file; empty when read
    };

    // The picture in file path, fitted within limit x limit points, never
    // enlarged.
    static Result readFile(const QString &path, int limit);
    // A stored picture fitted likewise; a null image when it is none, is
    // damaged or is too large.
    static QImage readData(const QByteArray &data, int limit);

private:
    enum class Failure { None, Unreadable, TooLarge };
    static QImage read(QImageReader &reader, int limit, Failure *failure, QSize *size);
};
