// A large database file read entry by entry, each entry parsed and read on a worker thread once found.
#pragma once

#include "model/dbfileformat.h"
#include "model/qconfiguration.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace dbfile {

// --- a large database file, read entry by entry ---
//
// A database file is almost all configuration entries (an RC set of a
// thousand remote controls is some 370 KB of text). Parsing the whole file
// at once would hold its text, Qt's document and the registry being built
// together; instead a skim finds each entry of each group's list, the rest
// (the skeleton: the file with every such entry replaced by {}) is parsed
// as one small document, and the entries are parsed one by one from the
// file as they are needed. Whatever the skim does, Qt's parser still judges
// every byte: the skeleton and each entry are valid JSON exactly when the
// file is.

struct FileLayout
{
    struct Cut
    {
        qint64 skeletonAt; // where its "{}" stands in the skeleton
        qint64 fileStart;
        qint64 fileEnd; // past its closing brace
    };
    QByteArray skeleton;
    std::vector<Cut> cuts;
    // For each element of "configs", for each entry of its "config_list":
    // the index of its cut, or -1 for an entry left in the skeleton.
    std::vector<std::vector<int>> entries;
    // false: the file's shape is one the skim does not follow (a key written
    // with escapes, a member twice); it is then parsed whole.
    bool usable = true;

    qint64 fileOffset(qint64 skeletonOffset) const
    {
        auto after = std::upper_bound(cuts.begin(), cuts.end(), skeletonOffset,
                                      [](qint64 offset, const Cut &cut) { return offset < cut.skeletonAt; });
        if (after == cuts.begin())
            return skeletonOffset;
        const Cut &cut = *(after - 1);
        if (skeletonOffset < cut.skeletonAt + 2)
            return cut.fileStart + (skeletonOffset - cut.skeletonAt);
        return cut.fileEnd + (skeletonOffset - cut.skeletonAt - 2);
    }
};

// A database file opened for reading entry by entry: the skeleton parsed,
// the entries of the groups' lists parsed from the file one at a time (from
// any thread). A file the skim does not follow is parsed whole, and its
// entries come from that document.
class EntryFile
{
public:
    // found: as for the skim; the entry's text can be had from
    // entryAt() at once, while the skim goes on.
    bool open(const QString &path, QString &error,
              const std::function<void(int cut, qint64 start, qint64 end)> &found = {});

    const QJsonObject &root() const { return m_root; }
    const QString &path() const { return m_path; }

    struct Entry
    {
        QJsonObject object;
        bool readFailed = false;
        QJsonParseError::ParseError parseError = QJsonParseError::NoError;
        qint64 errorOffset = 0;
    };

    int entryCount(int group) const
    {
        return int(m_root.value(KeyConfigs).toArray().at(group).toObject().value(KeyConfigList).toArray().size());
    }


    Entry entry(int group, int index) const
    {
        Entry entry;
        const int cut = cutOf(group, index);
        if (cut < 0) {
            entry.object =
                m_root.value(KeyConfigs).toArray().at(group).toObject().value(KeyConfigList).toArray().at(index).toObject();
            return entry;
        }
        const FileLayout::Cut &range = m_layout.cuts[size_t(cut)];
        return entryAt(range.fileStart, range.fileEnd);
    }

    // The entry whose text stands from start up to end in the file.
    Entry entryAt(qint64 start, qint64 end) const
    {
        Entry entry;
        QByteArray text;
        {
            std::lock_guard<std::mutex> lock(m_reading);
            if (m_entries.seek(start))
                text = m_entries.read(end - start);
        }
        if (text.size() != end - start) {
            entry.readFailed = true;
            return entry;
        }
        QJsonParseError parseError;
        entry.object = QJsonDocument::fromJson(text, &parseError).object();
        if (parseError.error != QJsonParseError::NoError) {
            entry.parseError = parseError.error;
            entry.errorOffset = start + parseError.offset;
        }
        return entry;
    }

    bool usesCuts() const { return m_layout.usable; }

    // The cut an entry was read from, -1 for one of the skeleton's.
    int cutOf(int group, int index) const
    {
        if (!m_layout.usable || group < 0 || size_t(group) >= m_layout.entries.size())
            return -1;
        const std::vector<int> &entries = m_layout.entries[size_t(group)];
        return index >= 0 && size_t(index) < entries.size() ? entries[size_t(index)] : -1;
    }

private:

    // The skim and the parser saw the same groups and entries; anything else
    // and the file is parsed whole rather than trusted.
    bool matchesSkeleton() const;

    QString m_path;
    QFile m_file;
    mutable QFile m_entries;
    mutable std::mutex m_reading;
    FileLayout m_layout;
    QJsonObject m_root;
};

// One configuration entry as read: kept, left out (with the lines that say
// why), or a fault that refuses the whole file.
struct ReadEntry
{
    enum Outcome { Kept, Dropped, WrongNumber, WrongShape };
    Outcome outcome = Kept;
    std::unique_ptr<QConfiguration> configuration;
    QStringList notes;
};

// The value readers of each kind, with QDbManipulator's.
ReadEntry readRcSet(const QJsonObject &object);
ReadEntry readParamsSet(const QJsonObject &object);
ReadEntry readExeDevice(const QJsonObject &object);

// Which kind an entry is, from the members it has, before its group's type
// is known (that member follows the list in the files the program writes).
int guessedKind(const QJsonObject &object);
ReadEntry readEntry(int kind, const QJsonObject &object);

// One entry as parsed and read.
struct EntryWork
{
    qint64 start = 0;
    qint64 end = 0;
    bool readFailed = false;
    QJsonParseError::ParseError parseError = QJsonParseError::NoError;
    qint64 errorOffset = 0;
    int kind = -1; // what it was read as; -1: not read
    ReadEntry read;

    void take(const EntryFile::Entry &entry)
    {
        readFailed = entry.readFailed;
        parseError = entry.parseError;
        errorOffset = entry.errorOffset;
    }
    bool parsed() const { return !readFailed && parseError == QJsonParseError::NoError; }
};

// Entries parsed and read on worker threads while the skim goes on, each
// as the kind it looks like; the few that turn out to be of another kind
// are read again once the skeleton tells.
class EntryPool
{
public:
    explicit EntryPool(const EntryFile &file) : m_file(file) {}
    ~EntryPool() { finish(); }

    // From the skim: one more entry to read.
    void found(int cut, qint64 start, qint64 end)
    {
        bool waiting = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work.emplace_back();
            m_work.back().start = start;
            m_work.back().end = end;
            m_pending.push_back(cut);
            // A small file is read by this thread alone once skimmed: a
            // thread is started only for work that is piling up.
            waiting = m_pending.size() > 1;
        }
        m_ready.notify_one();
        if (waiting && int(m_threads.size()) < MaxThreads) {
            // Fewer threads than hoped for (a tight limit on memory or
            // threads) only leaves more for this one in finish().
            try {
                m_threads.emplace_back([this] { drain(true); });
            } catch (const std::system_error &) {
            }
        }
    }

    // The skim is over: the rest is read, this thread helping.
    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_skimmed = true;
        }
        m_ready.notify_all();
        drain(false);
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

    // After finish(): the entries by cut, in file order.
    std::deque<EntryWork> &work() { return m_work; }

private:
    static const int MaxThreads;

    void drain(bool wait)
    {
        for (;;) {
            EntryWork *work = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (wait)
                    m_ready.wait(lock, [this] { return !m_pending.empty() || m_skimmed; });
                if (m_pending.empty())
                    return;
                // A deque keeps its elements in place as it grows.
                work = &m_work[size_t(m_pending.front())];
                m_pending.pop_front();
            }
            const EntryFile::Entry entry = m_file.entryAt(work->start, work->end);
            work->take(entry);
            if (work->parsed()) {
                work->kind = guessedKind(entry.object);
                work->read = readEntry(work->kind, entry.object);
            }
        }
    }

    const EntryFile &m_file;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<EntryWork> m_work;
    std::deque<int> m_pending;
    bool m_skimmed = false;
    std::vector<std::thread> m_threads;
};

// The program id of a file, from a skim over its top-level object without
// building it; 0 when there is none to be had.
int skimProgramId(QFile &file);

} // namespace dbfile
