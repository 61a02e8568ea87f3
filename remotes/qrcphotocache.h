#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>

class QDatabase_Manager;

// Owner photos of the remote controls, by serial and radio system, kept in
// the photo store's table RCList and cached in memory. GUI thread only; the
// stored pictures are read and decoded in the database thread, while the
// GUI thread keeps running its events.
class QRCPhotoCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int BIG_PHOTO_SIZE = 300;
    static constexpr int SMALL_PHOTO_SIZE = 32;

    struct RC_PHOTO_T
    {
        int serial = 0;  // bit pattern of the 32-bit serial
        int system = 0;  // radio system
        QImage small;
        QImage big;
        int level = 0;   // 0 row known, 1 small photo loaded, 2 both loaded
    };

    QRCPhotoCache(QObject *parent, QDatabase_Manager *database);
    ~QRCPhotoCache() override;

    bool loadAll(int what);
    QImage smallPhoto(int serial, int system);
    QImage bigPhoto(int serial, int system);
    bool setPhoto(int serial, int system, const QImage &image);

    // The row key: system in bits 32..39, the serial taken unsigned in bits 0..31.
    static qint64 photoKey(int serial, int system);
    // The largest size within limit x limit with the image's aspect ratio,
    // never enlarged and never less than one pixel a side.
    static QSize fittedSize(const QSize &size, int limit);
    // The image scaled to fittedSize(); itself when it fits already.
    static QImage fitted(const QImage &image, int limit);

private:
    int findEntry(int serial, int system) const;

    QList<RC_PHOTO_T> entries;
    QDatabase_Manager *database;
};
