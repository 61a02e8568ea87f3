#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>

#include <deque>

class QDatabase_Manager;

// Owner photos of the remote controls, by serial and radio system, kept in
// the photo store's table RCList and cached in memory. GUI thread only, and
// nothing here waits for the store: what is not known yet is asked of the
// database thread, which reads and decodes it, and signal_photo_changed
// tells when it is there. A photo set is shown as set at once and written
// behind the caller; signal_write_failed tells when the store refused it.
// One statement is under way at a time, the user's (writes, the big photos
// of tooltips and dialogs, the load) before the photos of the load, so no
// photo the user waits for queues behind more than one other.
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
    // Photos set and not written yet are written first; a read still under
    // way is told to stop.
    ~QRCPhotoCache() override;

    // Rebuilds the cache from the table: the key of every row first, then
    // (what 1) the small photos or (what 2) both, a row at a time. False
    // when the store is not open nor being opened, or what is none of 0, 1
    // and 2; the cache is then left as it is.
    bool loadAll(int what);
    // What is known now: the photo, or a null image when the RC has none,
    // it could not be read, or it is still to come (isReading).
    QImage smallPhoto(int serial, int system);
    QImage bigPhoto(int serial, int system);
    // Stores the photo given in any size, or removes the stored one for a
    // null image; true when nothing was to change or the store was given
    // the change, false when the store is not open.
    bool setPhoto(int serial, int system, const QImage &image);

    // Whether that RC's small photo (big: its big one) has been asked of the
    // store and not answered yet.
    bool isReading(int serial, int system, bool big) const;
    // Nothing asked of the store is waiting for its answer.
    bool isIdle() const;

    // The row key: system in bits 32..39, the serial taken unsigned in bits 0..31.
    static qint64 photoKey(int serial, int system);
    static int serialOf(qint64 key) { return int(quint32(quint64(key) & 0xFFFFFFFFu)); }
    static int systemOf(qint64 key) { return int((quint64(key) >> 32) & 0xFFu); }
    // The largest size within limit x limit with the image's aspect ratio,
    // never enlarged and never less than one pixel a side.
    static QSize fittedSize(const QSize &size, int limit);
    // The image scaled to fittedSize(); itself when it fits already.
    static QImage fitted(const QImage &image, int limit);

signals:
    // A photo of that RC was read, written, removed or refused: what the
    // two photo functions give for it may have changed.
    void signal_photo_changed(int serial, int system);
    // The store did not take a photo set (or its removal).
    void signal_write_failed(int serial, int system);

private:
    struct Job
    {
        enum Kind { Keys, Small, Big, Write, Remove };
        Kind kind = Keys;
        qint64 key = 0;
        int what = 0;    // Keys
        QImage small;    // Write
        QImage big;      // Write
        quint64 write = 0; // Write, Remove: which setPhoto
    };
    // A photo set whose statement has not been answered yet.
    struct Pending
    {
        QImage small;
        QImage big; // null: a removal
        quint64 write = 0;
    };

    bool usable() const;
    int findEntry(qint64 key) const;
    void reindex();
    void ask(Job::Kind kind, qint64 key);
    void pump();
    // Posts the job's statement; false when it needs none or could not be posted.
    bool start(const Job &job);
    void answered(int id, bool ok);
    void settle(const Job &job, bool ok);
    void dropQueued();
    // A write still queued, run at once and waited for.
    void writeNow(const Job &job);

    QList<RC_PHOTO_T> entries;
    QDatabase_Manager *database;

    QHash<qint64, int> m_index; // key -> position in entries
    QHash<qint64, Pending> m_pending;
    std::deque<Job> m_urgent;
    std::deque<Job> m_background;
    QSet<qint64> m_askedSmall;
    QSet<qint64> m_askedBig;
    int m_command = -1; // the statement under way
    Job m_running;
    quint64 m_writes = 0;
};
