#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QSaveFile;

// A file saved as QSaveFile saves one: written under a temporary name next
// to the file and put in its place by commit(), so nothing is replaced until
// the whole content is written, and a failed or cancelled save removes the
// temporary file and leaves the old one as it was. A new file gets mode
// 0666 less the umask, a replaced one keeps its permissions.
//
// Unlike QSaveFile it never writes through a link that another user could
// have planted: open() walks the name once (SaveTarget), creates the
// temporary file in the very folder it found, and commit() renames it over
// the very name found there. A rename replaces the name itself and follows
// no link, so the name swapped for a link in between gets the new file, not
// the link's target.
//
// A save killed half-way (power cut, kill -9) leaves nothing to clean up:
// where the file system has them the file is written nameless (O_TMPFILE)
// and given a name only once complete, a new file its own at once, a
// replacing one a temporary name just for the rename. Elsewhere it has the
// temporary name from the start. Such a name is "<name>.~portivo-XXXXXXXX.tmp",
// and the file is locked (flock) while its save runs, so every save removes
// the leftovers in its folder that no save holds any more: regular files of
// this user under that pattern, never through a link.
class SafeSaveFile : public QIODevice
{
public:
    explicit SafeSaveFile(const QString &name, QObject *parent = nullptr);
    ~SafeSaveFile() override;

    QString fileName() const { return m_fileName; }

    // WriteOnly, with Unbuffered to have each write() reach the file at once.
    bool open(OpenMode mode) override;
    // When open() failed because of a planted link: why, in words, naming the
    // file. Empty otherwise.
    QString refusal() const { return m_refusal; }

    // Writes out what is held; false when a write has failed.
    bool flush();
    // Puts the file in place; false (and the old file kept) when anything
    // failed or writing was cancelled.
    bool commit();
    // The next commit() fails and keeps the old file.
    void cancelWriting();

    // Drops what was written, as a failed save does.
    void close() override;
    qint64 size() const override { return pos(); }
    // Only where the file already is: it is written front to back.
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // False has saves write under a temporary name from the start, as on a
    // file system without nameless files; true (the default) lets them
    // write nameless where they can.
    static void setNamelessForTesting(bool allowed);

    // What both kinds of open() begin with: the mode checked, the last
    // save's state dropped.
    bool prepareOpen(OpenMode mode);
    bool writeOut(const char *data, qint64 size);
    void fail(int error);
    void discard();

    QString m_fileName;
    QString m_refusal;
    QByteArray m_buffer;
    bool m_failed = false;
#ifdef Q_OS_LINUX
    int m_folder = -1;
    int m_fd = -1;
    QByteArray m_name;
    // Empty while the file has no name of its own (written nameless).
    QByteArray m_temporary;
    // Something other than a link was under m_name when the save began.
    bool m_replaces = false;
#else
    std::unique_ptr<QSaveFile> m_save;
#endif

    friend struct SafeSaveFileTestHooks;
};
