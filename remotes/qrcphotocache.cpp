/*
 * Keeps the photos of table RCList in memory and answers requests from there at once, reading and
 * writing the database behind the caller's back. Requests become jobs in an urgent and a
 * background queue; pump posts one at a time, answered takes its result into entries or passes it
 * to settle, and pump goes on. m_pending holds photos set but not yet written and is asked before
 * entries, so callers see the newest picture. An entry's level says what was read: 1 the small
 * picture, 2 both. The keys should be loaded before writes run, since they decide between update
 * and insert.
 */
#include "remotes/qrcphotocache.h"

#include "remotes/ownerphotoreader.h"
#include "remotes/qdatabase_manager.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>

namespace {

const QString kSmall = QStringLiteral("photo_small");
const QString kBig = QStringLiteral("photo_big");

// A stored blob is outside input as much as a file. One beyond a photo
// file's bound is not even read (SQLite knows a blob's length without
// reading it); the others are decoded in the database thread, one at a
// time, each within the time of one stored picture, through the same
// reader as a file, and come back fitted.
QString photoColumn(const QString &column)
{
    // Anything that is not a blob, or is too long, comes back as NULL and so as no photo. The
    // alias keeps the plain column name, by which both the worker's photo list and value() find
    // the column.
    return QStringLiteral("CASE WHEN typeof(%1) = 'blob' AND length(%1) <= %2 THEN %1 END AS %1")
        .arg(column, QString::number(OwnerPhotoReader::MaxFileBytes));
}

const QDatabase_Manager::PHOTO_COLUMNS_T &photoColumns()
{
    // The same list serves the query that selects only the small photo, as the worker skips names
    // not in the result.
    static const QDatabase_Manager::PHOTO_COLUMNS_T columns = {
        qMakePair(kSmall, int(QRCPhotoCache::SMALL_PHOTO_SIZE)),
        qMakePair(kBig, int(QRCPhotoCache::BIG_PHOTO_SIZE)),
    };
    return columns;
}

QString updateStatement()
{
    return QStringLiteral("UPDATE RCList SET photo_big = :photo_big,photo_small = :photo_small WHERE rc = :rc;");
}

QString insertStatement()
{
    return QStringLiteral("INSERT INTO RCList (rc,photo_big,photo_small) VALUES (:rc,:photo_big,:photo_small);");
}

QImage photoOf(const QVariant &decoded)
{
    // A variant that holds no image gives a null one, which stands for no photo.
    return decoded.value<QImage>();
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QDatabase_Manager::BIND_LIST_T keyBind(qint64 key)
{
    return {qMakePair(QStringLiteral(":rc"), QVariant(key))};
}

// Both photos as PNG and the key, for an update or an insert.
QDatabase_Manager::BIND_LIST_T photoBinds(qint64 key, const QImage &big, const QImage &small)
{
    // Bound by name, so one list fits both statements although they name the columns in a
    // different order.
    return {
        qMakePair(QStringLiteral(":photo_big"), QVariant(pngBytes(big))),
        qMakePair(QStringLiteral(":photo_small"), QVariant(pngBytes(small))),
        qMakePair(QStringLiteral(":rc"), QVariant(key)),
    };
}

} // namespace

qint64 QRCPhotoCache::photoKey(int serial, int system)
{
    // The low 8 bits of system go above the 32 bits of serial: serial 5, system 2 gives 2 *
    // 4294967296 + 5 = 8589934597. The cast to quint32 keeps a negative serial from spreading its
    // sign over the system bits.
    return qint64(quint64(quint8(system)) << 32 | quint64(quint32(serial)));
}

// Shrinks but does not enlarge: with limit 200, 1000x500 becomes 200x100 and 150x80 stays. 1000x1
// would become 200x0 and is raised to 200x1.
QSize QRCPhotoCache::fittedSize(const QSize &size, int limit)
{
    if (size.width() <= limit && size.height() <= limit)
        return size;
    QSize fitted = size.scaled(limit, limit, Qt::KeepAspectRatio);
    // A very thin picture must not round down to nothing: that would turn a
    // photo into a deletion.
    return fitted.expandedTo(QSize(1, 1));
}

QImage QRCPhotoCache::fitted(const QImage &image, int limit)
{
    if (image.isNull())
        return QImage();
    const QSize size = fittedSize(image.size(), limit);
    if (size == image.size())
        return image;
    // The size already carries the proportions and the one-pixel minimum, so it is taken exactly
    // as computed.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRCPhotoCache::QRCPhotoCache(QObject *parent, QDatabase_Manager *database)
    : QObject(parent), database(database)
{
    // Without a database the cache stays empty: usable() is false, so no job gets queued.
    if (!database)
        return;
    connect(database, &QDatabase_Manager::signal_command_done, this, &QRCPhotoCache::answered);
    // What was asked while the store was being opened goes once it is, after
    // what the opener does at that moment (the tables, the load).
    connect(database, &QDatabase_Manager::signal_connect_done, this, [this] {
        // Runs after a failed open too; pump then finds the store neither connected nor connecting
        // and settles the waiting jobs as failed.
        QMetaObject::invokeMethod(this, [this] { pump(); }, Qt::QueuedConnection);
    });
}

QRCPhotoCache::~QRCPhotoCache()
{
    if (!database)
        return;
    // Waiting below keeps the thread's events going, so the connections are cut first; otherwise
    // answered could run in the middle of the destruction.
    disconnect(database, nullptr, this, nullptr);
    if (m_command >= 0) {
        // A photo being written is waited for; a read is told to stop.
        if (m_running.kind == Job::Write || m_running.kind == Job::Remove)
            database->waitForAnswer(m_command);
        database->releaseCommand(m_command);
        m_command = -1;
    }
    // Writes and removals are only queued in m_urgent, so the background queue can be left. Going
    // in queue order makes the last photo set for a key the one that stays.
    for (const Job &job : m_urgent)
        if (job.kind == Job::Write || job.kind == Job::Remove)
            writeNow(job);
}

bool QRCPhotoCache::usable() const
{
    // A store still being opened counts, so requests made meanwhile are queued rather than
    // refused.
    return database && (database->isConnected() || database->isConnecting());
}

int QRCPhotoCache::findEntry(qint64 key) const
{
    return m_index.value(key, -1);
}

void QRCPhotoCache::reindex()
{
    // Built anew after a removal, because every entry behind the removed one has moved down by
    // one.
    m_index.clear();
    m_index.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i)
        m_index.insert(photoKey(entries.at(i).serial, entries.at(i).system), i);
}

bool QRCPhotoCache::isReading(int serial, int system, bool big) const
{
    const qint64 key = photoKey(serial, system);
    // A big read brings the small picture along, so it counts for both sizes; a small read counts
    // only for the small one.
    return m_askedBig.contains(key) || (!big && m_askedSmall.contains(key));
}

bool QRCPhotoCache::isIdle() const
{
    return m_command < 0 && m_urgent.empty() && m_background.empty();
}

bool QRCPhotoCache::loadAll(int what)
{
    // 0 loads the keys alone, 1 also queues the small pictures and 2 both sizes. True means the
    // load was accepted, not that it has finished.
    if (what < 0 || what > 2 || !usable())
        return false;
    Job job;
    job.kind = Job::Keys;
    job.what = what;
    // Before the writes still queued: whether one updates or inserts is
    // told by the rows known.
    m_urgent.push_front(job);
    pump();
    return true;
}

QImage QRCPhotoCache::smallPhoto(int serial, int system)
{
    const qint64 key = photoKey(serial, system);
    const auto pending = m_pending.constFind(key);
    // A removal waiting to run has null pictures here, so the photo is gone for the caller while
    // its row still exists.
    if (pending != m_pending.cend())
        return pending->small;
    const int index = findEntry(key);
    if (index < 0)
        return QImage();
    if (entries.at(index).level >= 1)
        return entries.at(index).small;
    // The caller gets nothing now; signal_photo_changed tells it to ask again once the row has
    // been read.
    ask(Job::Small, key);
    return QImage();
}

QImage QRCPhotoCache::bigPhoto(int serial, int system)
{
    const qint64 key = photoKey(serial, system);
    const auto pending = m_pending.constFind(key);
    if (pending != m_pending.cend())
        return pending->big;
    const int index = findEntry(key);
    if (index < 0)
        return QImage();
    // Level 1 is not enough here: such an entry has a null big picture only because none was read.
    if (entries.at(index).level == 2)
        return entries.at(index).big;
    ask(Job::Big, key);
    return QImage();
}

void QRCPhotoCache::ask(Job::Kind kind, qint64 key)
{
    if (!usable())
        return;
    if (kind == Job::Small) {
        // Either read will bring the small picture, so a repeated request, as from a view that
        // repaints, adds no second job.
        if (m_askedSmall.contains(key) || m_askedBig.contains(key))
            return;
        m_askedSmall.insert(key);
        Job job;
        job.kind = Job::Small;
        job.key = key;
        m_background.push_back(job);
    } else {
        if (m_askedBig.contains(key)) {
            // Asked by the load: someone waits for it now.
            const auto queued = std::find_if(m_background.begin(), m_background.end(),
                                             [key](const Job &j) { return j.kind == Job::Big && j.key == key; });
            // Not found in the background means it is already urgent or running, and there is
            // nothing to move.
            if (queued != m_background.end()) {
                m_urgent.push_back(*queued);
                m_background.erase(queued);
            }
            return;
        }
        // A small read of the same key may still be queued; if this one finishes first, start
        // turns that one down.
        m_askedBig.insert(key);
        Job job;
        job.kind = Job::Big;
        job.key = key;
        m_urgent.push_back(job);
    }
    pump();
}

bool QRCPhotoCache::setPhoto(int serial, int system, const QImage &image)
{
    const qint64 key = photoKey(serial, system);
    const QImage big = fitted(image, BIG_PHOTO_SIZE);

    // What the user was last shown of this photo: one set and not written
    // yet, or the one read; no row is no photo.
    bool known = true;
    // For a row whose big picture was not read, known becomes false and shown says nothing. With
    // neither a pending photo nor a row, shown stays null and counts as known, so removing a photo
    // that does not exist ends below without a job.
    QImage shown;
    const auto pending = m_pending.constFind(key);
    const int index = findEntry(key);
    if (pending != m_pending.cend()) {
        shown = pending->big;
    } else if (index >= 0) {
        known = entries.at(index).level == 2;
        shown = entries.at(index).big;
    }
    // Both sides are fitted to the big size, so setting the same picture again writes nothing.
    if (known && big == shown)
        return true;
    // A stored photo not read yet has been shown to nobody, so nobody can
    // have removed it: it stays.
    if (big.isNull() && !known)
        return true;

    if (!usable()) {
        // With no store a removal still leaves the cache, while a new photo is not kept; both
        // return false.
        if (big.isNull() && index >= 0) {
            entries.removeAt(index);
            reindex();
        }
        return false;
    }
    Job job;
    job.kind = big.isNull() ? Job::Remove : Job::Write;
    job.key = key;
    job.big = big;
    if (!big.isNull())
        job.small = fitted(image, SMALL_PHOTO_SIZE);
    // Numbers this write so that settle can tell it from a later one. If photos 1 and 2 are set
    // for one key before the first is written, the answer to write 1 finds write 2 in m_pending
    // and leaves it there.
    job.write = ++m_writes;
    m_pending.insert(key, Pending{job.small, job.big, job.write});
    m_urgent.push_back(job);
    // Sent after m_pending is filled, so a receiver that asks for the photo right away gets the
    // new one.
    emit signal_photo_changed(serial, system);
    pump();
    return true;
}

void QRCPhotoCache::pump()
{
    // One command runs at a time; while it does, pump returns at once and answered calls it again.
    // A job that cannot start is settled as failed and the loop takes the next.
    while (m_command < 0 && database && !(m_urgent.empty() && m_background.empty())) {
        if (!database->isConnected()) {
            // Taken up again when the store answers.
            if (!database->isConnecting())
                dropQueued();
            return;
        }
        std::deque<Job> &queue = m_urgent.empty() ? m_background : m_urgent;
        // Copied and popped before it is used, because settle emits signals whose receivers may
        // queue more work or enter pump again.
        const Job job = queue.front();
        queue.pop_front();
        if (!start(job))
            settle(job, false);
    }
}

// Posts the statement for one job and remembers it as the running one. False means that nothing
// was posted, and the caller has to settle the job.
bool QRCPhotoCache::start(const Job &job)
{
    const QString small = photoColumn(kSmall);
    const QString big = photoColumn(kBig);
    const QDatabase_Manager::BIND_LIST_T binds = keyBind(job.key);
    const int index = findEntry(job.key);
    int id = -1;
    switch (job.kind) {
    case Job::Keys:
        id = database->postCommand(QStringLiteral("SELECT rc FROM RCList;"));
        break;
    case Job::Small:
        // The row may have been removed, or read by a big job, while this one was queued.
        if (index < 0 || entries.at(index).level >= 1)
            return false; // nothing left to read
        id = database->postCommand(QStringLiteral("SELECT %1 FROM RCList WHERE rc=:rc").arg(small), &binds,
                                   &photoColumns());
        break;
    case Job::Big:
        if (index < 0 || entries.at(index).level == 2)
            return false;
        id = database->postCommand(QStringLiteral("SELECT %1,%2 FROM RCList WHERE rc=:rc").arg(big, small), &binds,
                                   &photoColumns());
        break;
    case Job::Write: {
        // The PNG encoding happens here, in the calling thread, so it costs time only when the
        // write's turn comes.
        const QDatabase_Manager::BIND_LIST_T values = photoBinds(job.key, job.big, job.small);
        // Decided from the cache alone, which knows every row once loaded.
        id = database->postCommand(index >= 0 ? updateStatement() : insertStatement(), &values);
        break;
    }
    case Job::Remove:
        id = database->postCommand(QStringLiteral("DELETE FROM RCList WHERE rc=:rc;"), &binds);
        break;
    }
    // The command was not accepted, as when no id is free.
    if (id < 0)
        return false;
    m_command = id;
    m_running = job;
    return true;
}

void QRCPhotoCache::answered(int id, bool ok)
{
    // The manager tells the answers of all posted commands, so those of others are passed over.
    if (id != m_command || id < 0)
        return;
    // Copied, and m_command cleared, before any signal goes out: a receiver may reach pump and
    // start the next job, which overwrites both. The answered id stays held until the release
    // below, so the new command cannot get the same one.
    const Job job = m_running;
    m_command = -1;
    if (ok && job.kind == Job::Keys) {
        // Kept to find the rows that have vanished since the last load.
        const QList<qint64> before = m_index.keys();
        QList<RC_PHOTO_T> rebuilt;
        while (database->nextRecord(id)) {
            const qint64 key = database->value(id, QStringLiteral("rc")).toLongLong();
            RC_PHOTO_T entry;
            entry.serial = serialOf(key);
            entry.system = systemOf(key);
            rebuilt.append(entry);
        }
        // The new entries hold keys only; pictures read earlier are dropped and read again when
        // loaded or asked for.
        entries = rebuilt;
        reindex();
        // The load's photos, a row at a time, after whatever the user asks.
        m_background.clear();
        // Small reads wait only in the background queue, just emptied, so none is outstanding. Big
        // reads in the urgent queue survive and get their marks back.
        m_askedSmall.clear();
        m_askedBig.clear();
        for (const Job &queued : m_urgent)
            if (queued.kind == Job::Big)
                m_askedBig.insert(queued.key);
        if (job.what >= 1) {
            for (const RC_PHOTO_T &entry : qAsConst(entries)) {
                Job read;
                // A big read may now stand in both queues for one key. The urgent one runs first,
                // and start refuses the other because the level is then 2.
                read.kind = job.what == 1 ? Job::Small : Job::Big;
                read.key = photoKey(entry.serial, entry.system);
                (job.what == 1 ? m_askedSmall : m_askedBig).insert(read.key);
                m_background.push_back(read);
            }
        }
        for (const qint64 key : before)
            if (!m_index.contains(key))
                emit signal_photo_changed(serialOf(key), systemOf(key));
    } else if (ok && (job.kind == Job::Small || job.kind == Job::Big)) {
        QImage small;
        QImage big;
        // False when the row is no longer in the table; the entry is then left as it is and
        // nothing is signalled.
        const bool found = database->nextRecord(id);
        if (found) {
            small = photoOf(database->value(id, kSmall));
            big = photoOf(database->value(id, kBig));
        }
        (job.kind == Job::Small ? m_askedSmall : m_askedBig).remove(job.key);
        // Other work may have changed the cache meanwhile.
        const int index = findEntry(job.key);
        if (found && index >= 0) {
            RC_PHOTO_T &entry = entries[index];
            // The level only goes up, so a small result cannot replace an entry that already has
            // both pictures.
            if (job.kind == Job::Small && entry.level == 0) {
                entry.small = small;
                entry.big = QImage();
                // Raised even if the picture came back null, so a row without a usable photo is
                // not read over and over.
                entry.level = 1;
            } else if (job.kind == Job::Big && entry.level < 2) {
                // The big statement selects both columns, which spares a later read of the small
                // one.
                entry.small = small;
                entry.big = big;
                entry.level = 2;
            }
            emit signal_photo_changed(entry.serial, entry.system);
        }
    } else {
        settle(job, ok);
    }
    // Released only now, since the rows above are read out of the command.
    database->releaseCommand(id);
    pump();
}

// Ends a job that failed, could not start or was dropped, and every write or removal that was
// answered.
void QRCPhotoCache::settle(const Job &job, bool ok)
{
    switch (job.kind) {
    case Job::Keys:
        return; // the cache stays as it was
    // Clearing the mark lets the photo be asked for again; no signal is sent, as nothing shown has
    // changed.
    case Job::Small:
    case Job::Big:
        (job.kind == Job::Small ? m_askedSmall : m_askedBig).remove(job.key);
        return;
    case Job::Write:
    case Job::Remove:
        break;
    }
    const auto pending = m_pending.find(job.key);
    // Erased only if no later photo was set for the key. After a failed write callers then see the
    // entry's old picture again.
    if (pending != m_pending.end() && pending->write == job.write)
        m_pending.erase(pending);
    const int index = findEntry(job.key);
    if (job.kind == Job::Remove) {
        // Gone from the cache whether or not the statement ran.
        if (index >= 0) {
            entries.removeAt(index);
            reindex();
        }
    } else if (ok) {
        // Both pictures are at hand, so the entry gets level 2 and needs no read.
        const RC_PHOTO_T stored{serialOf(job.key), systemOf(job.key), job.small, job.big, 2};
        if (index >= 0) {
            entries[index] = stored;
        } else {
            entries.append(stored);
            // Appending moves no other entry, so one insertion keeps the index right without a
            // rebuild.
            m_index.insert(job.key, entries.size() - 1);
        }
    }
    // Sent on failure as well, because what the caller sees may have gone back to the stored
    // photo.
    emit signal_photo_changed(serialOf(job.key), systemOf(job.key));
    if (!ok)
        emit signal_write_failed(serialOf(job.key), systemOf(job.key));
}

void QRCPhotoCache::dropQueued()
{
    std::deque<Job> dropped;
    // Taken out of the member first: settle emits signals, and a receiver that queues a job must
    // not change the list being walked.
    dropped.swap(m_urgent);
    for (const Job &job : m_background)
        dropped.push_back(job);
    m_background.clear();
    for (const Job &job : dropped)
        settle(job, false);
}

// The waiting form for the destructor: it runs the statement directly and sends no signals of its
// own.
void QRCPhotoCache::writeNow(const Job &job)
{
    const int index = findEntry(job.key);
    int id = -1;
    if (job.kind == Job::Remove) {
        const auto binds = keyBind(job.key);
        id = database->execCommand(QStringLiteral("DELETE FROM RCList WHERE rc=:rc;"), &binds);
        // Entries and index are kept up even here, because the next queued job may have the same
        // key: after a removal it must insert, and after an insert it must update.
        if (index >= 0) {
            entries.removeAt(index);
            reindex();
        }
    } else {
        const QDatabase_Manager::BIND_LIST_T values = photoBinds(job.key, job.big, job.small);
        id = database->execCommand(index >= 0 ? updateStatement() : insertStatement(), &values);
        // A failed insert adds no entry, so a later write of this key tries to insert again.
        if (id >= 0 && index < 0) {
            entries.append(RC_PHOTO_T{serialOf(job.key), systemOf(job.key), job.small, job.big, 2});
            m_index.insert(job.key, entries.size() - 1);
        }
    }
    database->releaseCommand(id);
}
