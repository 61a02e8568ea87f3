// Owner photos from outside: files the user picks in the add/edit dialog and
// pictures kept in the photo store. A picture is decoded at the size it is
// kept in, one beyond the stated size is refused before it is decoded, and
// one that cannot be read is told in words while the stored photo stays.
// Only JPEG, PNG and BMP are taken, by their content; what a decode would
// cost in memory and in passes is read from the picture's own header; only a
// regular file is read, and a read that takes long can be cancelled.
// Real files, the real dialog offscreen, the real SQLite store.

#include "common/testregistry.h"
#include "photofixtures.h"
#include "photostore.h"
#include "rcopsrig.h"

#include "widgets/qchoicedialog.h"
#include "widgets/qwaitdialog.h"
#include "common/processmemory.h"
#include "remotes/ownerphotoreader.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qdatabase_manager.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"
#include "common/remotecontrolstesthooks.h"
#include "ui_mainwindow.h"
#include "common/sticksessiontesthooks.h"

#include <QApplication>
#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace photofixtures;
using photostore::DirectConnection;
using photostore::picture;
using photostore::settle;
using photostore::Store;
using photostore::StoredTimeLimit;
using rcops::Rig;
using rcwindow::remote;

namespace {

// A PNG of 8-bit RGB that says it is width x height and holds a few rows of
// it: cheap to make, and all a decoder sees before it allocates the picture.
QByteArray pngSaying(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    const QByteArray rows = qCompress(QByteArray(3 * 4096, '\0')).mid(4); // zlib stream
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows)
           + pngChunk("IEND", QByteArray());
}

// A whole PNG: header, `rows` rows of `row` each (after a filter byte of
// none) and the end.
QByteArray png(quint32 width, quint32 height, int depth, int colour, bool interlaced, const QByteArray &row,
               int rows)
{
    QByteArray data;
    data.reserve((row.size() + 1) * rows);
    for (int y = 0; y < rows; ++y)
        data += '\0' + row;
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = char(depth);
    header[9] = char(colour);
    header[12] = interlaced ? 1 : 0;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", qCompress(data).mid(4))
           + pngChunk("IEND", QByteArray());
}

// An icon file whose one entry says 256 x 256 and holds the PNG given.
QByteArray icoHolding(const QByteArray &image)
{
    QByteArray ico(6 + 16, '\0');
    qToLittleEndian(quint16(1), ico.data() + 2); // icon
    qToLittleEndian(quint16(1), ico.data() + 4); // one entry
    // width and height 0: 256
    qToLittleEndian(quint16(1), ico.data() + 6 + 4); // planes
    qToLittleEndian(quint16(32), ico.data() + 6 + 6); // bits
    qToLittleEndian(quint32(image.size()), ico.data() + 6 + 8);
    qToLittleEndian(quint32(ico.size()), ico.data() + 6 + 12);
    return ico + image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The PNG with the check value of its first chunk of `type` spoilt.
QByteArray pngSpoilt(QByteArray png, const char *type)
{
    for (const int at : pngChunkOffsets(png)) {
        if (png.mid(at + 4, 4) != QByteArray(type, 4))
            continue;
        const int crc = at + 8 + int(qFromBigEndian<quint32>(png.constData() + at));
        png[crc] = char(png.at(crc) ^ 0x5A);
        break;
    }
    return png;
}

QByteArray text(std::initializer_list<QByteArray> fields)
{
    QByteArray out;
    for (const QByteArray &field : fields)
        out += field + '\0';
    out.chop(1);
    return out;
}

// A colour profile a decoder would take (Adobe RGB, which no picture here
// is in).
QByteArray profile()
{
    return QColorSpace(QColorSpace::AdobeRgb).iccProfile();
}

// What a PNG decoder would keep beside the picture: texts plain, compressed
// and international, a colour profile, a suggested palette and a private
// chunk.
QByteArray pngExtras()
{
    return pngChunk("tEXt", text({"Comment", "Иванов"}))
           + pngChunk("zTXt", text({"Title", QByteArray(1, '\0') + zlibStream("Ворота")}))
           + pngChunk("iTXt", text({"Author", QByteArray(2, '\0') + "ru", "Автор", "Пётр"}))
           + pngChunk("iCCP", text({"Adobe", QByteArray(1, '\0') + zlibStream(profile())}))
           + pngChunk("sPLT", text({"palette", QByteArray("\x08\xFF\0\0\xFF\0\x01", 7)}))
           + pngChunk("prVt", QByteArray(64, 'p'));
}

// What a JPEG decoder would keep beside the picture: a comment, Exif that
// turns the picture, a colour profile, and a Photoshop segment.
QByteArray jpegExtras()
{
    const QByteArray exif =
        QByteArray("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    return jpegSegment(0xFE, "Comment: Иванов") + jpegSegment(0xE1, exif)
           + jpegSegment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile())
           + jpegSegment(0xED, QByteArray("Photoshop 3.0\0", 14) + QByteArray(100, 'x'));
}

// The bytes of a fixture by its name in the tables below.
QByteArray fixture(const QString &kind)
{
    if (kind == QLatin1String("png 600x400"))
        return encoded(picture(600, 400), "PNG");
    if (kind == QLatin1String("jpeg 2400x1800"))
        return encoded(picture(2400, 1800), "JPEG");
    if (kind == QLatin1String("jpeg 20x20"))
        return encoded(picture(20, 20), "JPEG");
    if (kind == QLatin1String("png 1000x800"))
        return encoded(picture(1000, 800), "PNG");
    if (kind == QLatin1String("png 500x500"))
        return encoded(picture(500, 500), "PNG");
    if (kind == QLatin1String("truncated png")) {
        const QByteArray whole = encoded(picture(600, 400), "PNG");
        return whole.left(whole.size() / 2);
    }
    if (kind == QLatin1String("bad header")) {
        QByteArray bytes = encoded(picture(600, 400), "PNG");
        bytes.replace(0, 8, "XXXXXXXX");
        return bytes;
    }
    if (kind == QLatin1String("text"))
        return "Иванов Иван, кв. 12\n";
    if (kind == QLatin1String("says 40000x40000"))
        return pngSaying(40000, 40000);
    if (kind == QLatin1String("says 10000x5000"))
        return pngSaying(10000, 5000);
    if (kind == QLatin1String("says 10000x5001"))
        return pngSaying(10000, 5001);
    if (kind == QLatin1String("bmp 600x400"))
        return encoded(picture(600, 400), "BMP");
    if (kind == QLatin1String("ico: 1-bit png says 40000x40000"))
        return icoHolding(png(40000, 40000, 1, 0, false, QByteArray(5000, '\0'), 16));
    if (kind == QLatin1String("ico 32x32"))
        return encoded(picture(32, 32), "ICO");
    if (kind == QLatin1String("interlaced 16-bit rgba says 7000x7000"))
        return png(7000, 7000, 16, 6, true, QByteArray(4096, '\0'), 1);
    if (kind == QLatin1String("16-bit rgba 2000x1500"))
        return png(2000, 1500, 16, 6, false, QByteArray(2000 * 8, '\x40'), 1500);
    if (kind == QLatin1String("1-bit 10000x5000"))
        return png(10000, 5000, 1, 0, false, QByteArray(1250, '\x55'), 5000);
    if (kind == QLatin1String("grey 7000x7000"))
        return png(7000, 7000, 8, 0, false, QByteArray(7000, '\x80'), 7000);
    if (kind == QLatin1String("jpeg 64 scans"))
        return progressiveJpeg(picture(600, 600), OwnerPhotoReader::MaxJpegScans);
    if (kind == QLatin1String("jpeg 65 scans"))
        return progressiveJpeg(picture(600, 600), OwnerPhotoReader::MaxJpegScans + 1);
    if (kind == QLatin1String("jpeg 20000 scans"))
        return progressiveJpeg(picture(600, 600), 20000);
    if (kind == QLatin1String("png: tEXt says 2^31-1 bytes"))
        return pngWithEndlessText();
    if (kind == QLatin1String("png: 990 zTXt chunks"))
        return pngWithInflatingTexts();
    if (kind == QLatin1String("png: texts, profile and others"))
        return pngWith(encoded(picture(600, 400), "PNG"), pngExtras(), pngChunk("tEXt", text({"After", "пиксели"})));
    if (kind == QLatin1String("png 20x20: texts, profile and others"))
        return pngWith(encoded(picture(20, 20), "PNG"), pngExtras(), pngChunk("tEXt", text({"After", "пиксели"})));
    if (kind == QLatin1String("png: text runs past the end"))
        return pngWith(encoded(picture(600, 400), "PNG"), pngChunkSaying("tEXt", 5000000, "Comment"));
    if (kind == QLatin1String("png: bad check value in the pixels"))
        return pngSpoilt(encoded(picture(600, 400), "PNG"), "IDAT");
    if (kind == QLatin1String("png: bad check value in a text"))
        return pngSpoilt(pngWith(encoded(picture(600, 400), "PNG"), pngChunk("tEXt", text({"Comment", "x"}))), "tEXt");
    if (kind == QLatin1String("png: unknown critical chunk"))
        return pngWith(encoded(picture(600, 400), "PNG"), pngChunk("Xtra", "x"));
    if (kind == QLatin1String("png: end without its check value")) {
        const QByteArray whole = encoded(picture(600, 400), "PNG");
        return whole.left(whole.size() - 4);
    }
    if (kind == QLatin1String("jpeg: comment, Exif, profile and others"))
        return jpegWith(encoded(picture(600, 400), "JPEG"), jpegExtras());
    if (kind == QLatin1String("jpeg 20x20: comment, Exif, profile and others"))
        return jpegWith(encoded(picture(20, 20), "JPEG"), jpegExtras());
    if (kind == QLatin1String("jpeg 20x20: Exif runs past the end")) // says 65520 bytes of 1 kB
        return jpegWith(encoded(picture(20, 20), "JPEG"), jpegSegment(0xE1, QByteArray("Exif\0\0", 6)))
            .replace(4, 2, QByteArray("\xFF\xF0", 2));
    if (kind == QLatin1String("jpeg: 24 MB of comments, Exif and profiles"))
        return jpegWithSegments(24);
    if (kind == QLatin1String("png 32x32: pixels run on"))
        return pngWithPixelsRunningOn(32, 2 << 20);
    if (kind == QLatin1String("png 32x32: repeated gamma"))
        return pngWithRepeatedGamma(20000);
    if (kind == QLatin1String("65 MB blob"))
        return QByteArray(65 * 1024 * 1024, '\0');
    return QByteArray();
}

// The file of a row in path: the fixture, or a name that is no regular file.
bool makeFile(const QString &kind, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("missing"))
        return true;
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(native.constData(), 0600) == 0;
    if (kind == QLatin1String("link to fifo"))
        return ::mkfifo(QFile::encodeName(path + QStringLiteral(".fifo")).constData(), 0600) == 0
               && QFile::link(path + QStringLiteral(".fifo"), path);
    if (kind == QLatin1String("link to png 600x400"))
        return writeFile(path + QStringLiteral(".png"), fixture(QStringLiteral("png 600x400")))
               && QFile::link(path + QStringLiteral(".png"), path);
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("65 MB, sparse")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(65LL * 1024 * 1024);
    }
    return writeFile(path, fixture(kind));
}

// Watches for the wait box of a photo being read: whether one came up, and
// what is done with it (cancelled at once, or only after a deadline so that no
// test can wait for ever).
class WaitBoxWatch : public QObject
{
public:
    explicit WaitBoxWatch(bool cancelAtOnce, int deadlineMs = 60000)
        : m_cancelAtOnce(cancelAtOnce), m_deadlineMs(deadlineMs)
    {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start();
    }

    bool seen = false;
    bool timedOut = false;

private:
    void look()
    {
        auto *wait = qobject_cast<QWaitDialog *>(QApplication::activeModalWidget());
        if (!wait || !wait->isVisible())
            return;
        seen = true;
        if (m_cancelAtOnce) {
            // As the user does: the box's own cancel button.
            for (QPushButton *button : wait->findChildren<QPushButton *>())
                if (button->isVisible() && button->isEnabled())
                    return button->click();
        } else if (m_clock.elapsed() > m_deadlineMs) {
            timedOut = true;
            wait->systemReject();
        }
    }

    bool m_cancelAtOnce;
    int m_deadlineMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// The photo button clicked, "Изменить фотографию" (or "Установить
// фотографию") chosen and path picked; a warning, if any, answered.
void pickPhoto(ScriptedPrompt &prompt, QAddEditRCDialog &dialog, const QString &path)
{
    prompt.answerChoice(0);
    prompt.answerFile(path);
    prompt.answerAlways(QMessageBox::Ok);
    dialog.photoButton()->click();
}

} // namespace

class TestOwnerPhotos : public QObject
{
    Q_OBJECT

private slots:
    void pickedFile_data();
    void pickedFile();
    void onlyThePictureIsDecoded_data();
    void onlyThePictureIsDecoded();
    void decodedWholeStaysSmall_data();
    void decodedWholeStaysSmall();
    void slowReadRefused();
    void cancelWhileReading();
    void applyAfterUnreadableKeepsStoredPhoto();
    void refusedWriteIsTold();
    void storedPicture_data();
    void storedPicture();
    void storedHostilePicturesStaySmall();
    void storedPhotosTakeTheirTimeAtMost();
    void windowRunsWhileStoredPhotosDecode();
    void windowTakesInputWhileStoredPhotosDecode();
    void closingWhileStoredPhotosDecodeEndsAtOnce();
    void editDialogOpensWhileItsPhotoDecodes();
};

void TestOwnerPhotos::pickedFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("shown"); // the photo taken; invalid: refused
    QTest::addColumn<QString>("says"); // what the refusal says besides the file's name

    QTest::newRow("PNG, fitted") << "png 600x400" << "фото.png" << QSize(300, 200) << QString();
    QTest::newRow("JPEG, scaled while decoded") << "jpeg 2400x1800" << "p.jpg" << QSize(300, 225) << QString();
    QTest::newRow("small JPEG, never enlarged") << "jpeg 20x20" << "p.jpeg" << QSize(20, 20) << QString();
    QTest::newRow("PNG named .jpg: read by content") << "png 600x400" << "p.jpg" << QSize(300, 200) << QString();
    QTest::newRow("truncated PNG") << "truncated png" << "p.png" << QSize() << "повреждён";
    QTest::newRow("bad header") << "bad header" << "p.png" << QSize() << "повреждён";
    QTest::newRow("text file") << "text" << "p.jpg" << QSize() << "повреждён";
    QTest::newRow("empty file") << "" << "p.png" << QSize() << "повреждён";
    QTest::newRow("no such file") << "missing" << "p.png" << QSize() << "Не удалось открыть";
    QTest::newRow("says 40000 x 40000") << "says 40000x40000" << "bomb.png" << QSize()
                                        << "40000 × 40000 пикселей. Фотография владельца может быть не больше 50 "
                                           "мегапикселей.";
    // At the limit the picture is decoded (this one holds too few rows).
    QTest::newRow("says 50 Mpx, at the limit") << "says 10000x5000" << "p.png" << QSize() << "повреждён";
    QTest::newRow("says a row more") << "says 10000x5001" << "p.png" << QSize() << "10000 × 5001 пикселей";

    QTest::newRow("BMP, fitted") << "bmp 600x400" << "p.bmp" << QSize(300, 200) << QString();
    // The icon directory says 256 x 256; the PNG inside would be 6 GB.
    QTest::newRow("ICO holding a 1-bit PNG of 40000 x 40000")
        << "ico: 1-bit png says 40000x40000" << "p.ico" << QSize() << "в формате ICO";
    QTest::newRow("ICO named .png") << "ico 32x32" << "p.png" << QSize() << "в формате ICO";
    QTest::newRow("progressive JPEG, 64 scans") << "jpeg 64 scans" << "p.jpg" << QSize(300, 300) << QString();
    QTest::newRow("progressive JPEG, 65 scans") << "jpeg 65 scans" << "p.jpg" << QSize() << "более чем 64 проходами";
    QTest::newRow("progressive JPEG, 20000 scans")
        << "jpeg 20000 scans" << "p.jpg" << QSize() << "более чем 64 проходами";
    // 7000 x 7000 points of 8 bytes, decoded whole however it is fitted.
    QTest::newRow("interlaced 16-bit PNG says 7000 x 7000")
        << "interlaced 16-bit rgba says 7000x7000" << "p.png" << QSize()
        << "(7000 × 7000 пикселей) займёт при чтении 373.8 МБ памяти. Фотография владельца может занимать при "
           "чтении не больше 256 МБ.";
    QTest::newRow("16-bit PNG within the bound") << "16-bit rgba 2000x1500" << "p.png" << QSize(300, 225) << QString();
    QTest::newRow("1-bit PNG of 10000 x 5000") << "1-bit 10000x5000" << "p.png" << QSize(300, 150) << QString();
    QTest::newRow("FIFO") << "fifo" << "p.jpg" << QSize() << "не является обычным файлом";
    QTest::newRow("link to a FIFO") << "link to fifo" << "p.jpg" << QSize() << "не является обычным файлом";
    QTest::newRow("link to a PNG") << "link to png 600x400" << "p.png" << QSize(300, 200) << QString();
    QTest::newRow("folder") << "folder" << "p.png" << QSize() << "не является обычным файлом";
    QTest::newRow("larger than a photo file") << "65 MB, sparse" << "p.jpg" << QSize()
                                              << "слишком большой: 65.0 МБ. Файл фотографии владельца может быть "
                                                 "не больше 64 МБ.";

    // Every chunk is checked against the file's end before anything is
    // decoded; what does not make the picture is not decoded at all.
    QTest::newRow("PNG whose text says 2^31-1 bytes") << "png: tEXt says 2^31-1 bytes" << "p.png" << QSize()
                                                      << "повреждён";
    QTest::newRow("PNG whose text runs past the end") << "png: text runs past the end" << "p.png" << QSize()
                                                      << "повреждён";
    QTest::newRow("PNG of 300 x 300 with 990 zTXt chunks") << "png: 990 zTXt chunks" << "p.png" << QSize(300, 300)
                                                           << QString();
    QTest::newRow("PNG with texts, profile and private chunks")
        << "png: texts, profile and others" << "p.png" << QSize(300, 200) << QString();
    // As the decoder has it: a critical chunk's check value is the picture's,
    // an ancillary one's only its own.
    QTest::newRow("PNG, bad check value in the pixels") << "png: bad check value in the pixels" << "p.png" << QSize()
                                                        << "повреждён";
    QTest::newRow("PNG, bad check value in a text") << "png: bad check value in a text" << "p.png" << QSize(300, 200)
                                                    << QString();
    QTest::newRow("PNG with a critical chunk unknown") << "png: unknown critical chunk" << "p.png" << QSize()
                                                       << "повреждён";
    QTest::newRow("PNG whose end lacks its check value") << "png: end without its check value" << "p.png"
                                                         << QSize(300, 200) << QString();
    QTest::newRow("JPEG with comment, Exif, profile and Photoshop segments")
        << "jpeg: comment, Exif, profile and others" << "p.jpg" << QSize(300, 200) << QString();
    QTest::newRow("JPEG whose Exif runs past the end") << "jpeg 20x20: Exif runs past the end" << "p.jpg" << QSize()
                                                       << "повреждён";
}

// Edit mode with a stored photo: a picture that is taken shows at once; one
// refused is told and the photo (shown and to be stored) stays the old one.
void TestOwnerPhotos::pickedFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QSize, shown);
    QFETCH(QString, says);

    Store store;
    QVERIFY(store.open());
    QRCPhotoCache cache(nullptr, store.manager.get());
    const QImage stored = picture(120, 80);
    QVERIFY(cache.setPhoto(12, 2, stored));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QVERIFY(makeFile(kind, path));

    ScriptedPrompt prompt;
    const QRemoteControl rc = remote(12, 1, QStringLiteral("Иванов"), true, 2);
    QAddEditRCDialog dialog(nullptr, &rc, &cache);
    dialog.show();
    QVERIFY(!dialog.photo.isNull());
    const QImage before = dialog.photo;
    {
        // Whatever the file, no read may go on for ever.
        const WaitBoxWatch watch(false);
        pickPhoto(prompt, dialog, path);
        QVERIFY(!watch.timedOut);
    }

    if (shown.isValid()) {
        QCOMPARE(prompt.asked().size(), 0);
        QCOMPARE(dialog.photo.size(), shown);
    } else {
        QCOMPARE(prompt.asked().size(), 1);
        const QString text = prompt.asked().at(0).question.text;
        QCOMPARE(prompt.asked().at(0).question.icon, QMessageBox::Warning);
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        QVERIFY2(text.contains(says), qPrintable(text));
        QCOMPARE(dialog.photo, before);
    }
    // Either way a photo is shown, not a blank button.
    QVERIFY(dialog.photoButton()->text().isEmpty());
    QVERIFY(!dialog.photoButton()->icon().isNull());

    dialog.applyButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // What the caller stores afterwards.
    QVERIFY(cache.setPhoto(12, 2, dialog.photo));
    QVERIFY(settle(cache));
    QRCPhotoCache fresh(nullptr, store.manager.get());
    QVERIFY(fresh.loadAll(2));
    QVERIFY(settle(fresh));
    QCOMPARE(fresh.bigPhoto(12, 2).size(), shown.isValid() ? shown : stored.size());
}

void TestOwnerPhotos::onlyThePictureIsDecoded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("plain"); // the same picture without the rest, read by Qt alone
    QTest::newRow("PNG") << "png 20x20: texts, profile and others" << encoded(picture(20, 20), "PNG");
    QTest::newRow("JPEG") << "jpeg 20x20: comment, Exif, profile and others" << encoded(picture(20, 20), "JPEG");
}

// Texts, Exif, profiles and private data never reach the decoder: the photo
// taken is point for point the picture alone, carries no texts, and is not
// turned or given a colour space by them.
void TestOwnerPhotos::onlyThePictureIsDecoded()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, plain);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QVERIFY(makeFile(kind, path));
    QBuffer buffer(&plain);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QImage alone = QImageReader(&buffer).read();
    QVERIFY(!alone.isNull());

    ScriptedPrompt prompt;
    const QRemoteControl rc = remote(12, 1, QStringLiteral("Иванов"), true, 2);
    QAddEditRCDialog dialog(nullptr, &rc, nullptr);
    dialog.show();
    pickPhoto(prompt, dialog, path);
    QCOMPARE(prompt.asked().size(), 0);
    QCOMPARE(photostore::asArgb(dialog.photo), photostore::asArgb(alone));
    QCOMPARE(dialog.photo.textKeys(), QStringList());
    QVERIFY(!dialog.photo.colorSpace().isValid());
}

void TestOwnerPhotos::decodedWholeStaysSmall_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("boundMB"); // what the read may add to the peak resident size
    // Decoded whole: 6 MB of points, 200 MB once turned into 32-bit ones.
    QTest::newRow("1-bit PNG of 10000 x 5000") << "1-bit 10000x5000" << QSize(300, 150) << 40;
    // 49 MB of points, 245 MB with a 32-bit copy.
    QTest::newRow("grey PNG of 7000 x 7000") << "grey 7000x7000" << QSize(300, 300) << 100;
    // Beside the picture a decoder would set aside 2 GB for the text, or
    // inflate 2 GB of texts, or keep the segments whole and the comments
    // twice more as texts (5 times the file): here each costs its file.
    QTest::newRow("PNG whose text says 2^31-1 bytes, refused") << "png: tEXt says 2^31-1 bytes" << QSize() << 16;
    QTest::newRow("PNG of 300 x 300 with 990 zTXt chunks") << "png: 990 zTXt chunks" << QSize(300, 300) << 32;
    QTest::newRow("JPEG after 24 MB of comments, Exif and profiles")
        << "jpeg: 24 MB of comments, Exif and profiles" << QSize(300, 200) << 24 + 16;
}

// A picture that is decoded whole is fitted without a 32-bit copy of it: the
// read costs about what its points take in their own format. Whatever else
// the file holds costs no more than the file.
void TestOwnerPhotos::decodedWholeStaysSmall()
{
    if (runsSanitized)
        QSKIP("memory figures mean nothing under a sanitizer");
    QFETCH(QString, kind);
    QFETCH(QSize, shown);
    QFETCH(int, boundMB);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QVERIFY(makeFile(kind, path));
    if (!resetPeakResident() || peakResidentBytes() < 0)
        QSKIP("the peak resident size cannot be read here");

    ScriptedPrompt prompt;
    const QRemoteControl rc = remote(12, 1, QStringLiteral("Иванов"), true, 2);
    QAddEditRCDialog dialog(nullptr, &rc, nullptr);
    dialog.show();
    const qint64 before = residentBytes();
    QVERIFY(resetPeakResident());
    {
        const WaitBoxWatch watch(false);
        pickPhoto(prompt, dialog, path);
        QVERIFY(!watch.timedOut);
    }
    const qint64 added = peakResidentBytes() - before;
    QCOMPARE(prompt.asked().size(), shown.isValid() ? 0 : 1);
    QCOMPARE(dialog.photo.size(), shown.isValid() ? shown : QSize(0, 0));
    QVERIFY2(added < qint64(boundMB) * 1024 * 1024, qPrintable(QStringLiteral("%1 MB").arg(added >> 20)));
}

// A read that runs past the time limit is refused in words; the photo stays.
void TestOwnerPhotos::slowReadRefused()
{
    struct Limit
    {
        Limit() { OwnerPhotoReader::setTimeLimitMs(50); }
        ~Limit() { OwnerPhotoReader::setTimeLimitMs(OwnerPhotoReader::DefaultTimeLimitMs); }
    } limit;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    // 60 passes over 9 Mpx: a few hundred ms, within every other bound.
    QVERIFY(writeFile(path, progressiveJpeg(gradient(3000, 3000), 60)));

    ScriptedPrompt prompt;
    const QRemoteControl rc = remote(12, 1, QStringLiteral("Иванов"), true, 2);
    QAddEditRCDialog dialog(nullptr, &rc, nullptr);
    dialog.photo = picture(40, 30);
    dialog.show();
    {
        const WaitBoxWatch watch(false);
        pickPhoto(prompt, dialog, path);
        QVERIFY(!watch.timedOut);
    }
    QCOMPARE(prompt.asked().size(), 1);
    const QString text = prompt.asked().at(0).question.text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)) && text.contains(QStringLiteral("заняло больше 0.05 с")),
             qPrintable(text));
    QCOMPARE(dialog.photo.size(), QSize(40, 30));
}

// A long read shows a wait box whose "Отмена" ends it at once: nothing is
// told, the photo stays, and the dialog takes the next picture.
void TestOwnerPhotos::cancelWhileReading()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString slow = dir.filePath(QStringLiteral("slow.jpg"));
    // 64 passes over 36 Mpx: a second or more of decoding.
    QVERIFY(writeFile(slow, progressiveJpeg(gradient(6000, 6000), OwnerPhotoReader::MaxJpegScans)));
    const QString good = dir.filePath(QStringLiteral("good.png"));
    QVERIFY(makeFile(QStringLiteral("png 600x400"), good));

    Store store;
    QVERIFY(store.open());
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.setPhoto(12, 2, picture(120, 80)));
    ScriptedPrompt prompt;
    const QRemoteControl rc = remote(12, 1, QStringLiteral("Иванов"), true, 2);
    QAddEditRCDialog dialog(nullptr, &rc, &cache);
    dialog.show();
    const QImage before = dialog.photo;
    QVERIFY(!before.isNull());
    {
        const WaitBoxWatch watch(true);
        pickPhoto(prompt, dialog, slow);
        QVERIFY(watch.seen);
    }
    QCOMPARE(prompt.asked().size(), 0);
    QCOMPARE(dialog.photo, before);

    pickPhoto(prompt, dialog, good);
    QCOMPARE(prompt.asked().size(), 0);
    QCOMPARE(dialog.photo.size(), QSize(300, 200));
    dialog.applyButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Through the window: "Изменить фотографию" with a file that is no picture,
// then "Применить": the RC's stored photo is still there.
void TestOwnerPhotos::applyAfterUnreadableKeepsStoredPhoto()
{
    Rig rig;
    QVERIFY(rig.w.show());
    QVERIFY(rig.start());
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    rig.w->remotes().table()->setCurrentCell(0, 0);
    const QRemoteControl rc = rig.set(0)->remoteControls().at(rig.w->remotes().rc_index_of_row(0));
    const QImage stored = picture(90, 60);
    QVERIFY(RemoteControlsTestHooks::photoCache(rig.w->remotes())->setPhoto(int(rc.id()), int(rc.system()), stored));
    const QString file = rig.w.dir.filePath(QStringLiteral("владелец.png"));
    QVERIFY(writeFile(file, fixture(QStringLiteral("text"))));

    rig.prompt.answerDialog([](QDialog *dialog) {
        auto *edit = qobject_cast<QAddEditRCDialog *>(dialog);
        edit->photoButton()->click();
        edit->applyButton()->click();
        return edit->result();
    });
    rig.prompt.answerChoice(0);
    rig.prompt.answerFile(file);
    rig.prompt.answer(QMessageBox::Ok);
    rig.stick.clearLog();
    rig.w->remotes().ui_edit_rc_button_clicked();

    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY(rig.prompt.asked().at(0).question.text.contains(QDir::toNativeSeparators(file)));
    QCOMPARE(rig.stick.requestCount(), 0);
    QVERIFY(settle(*RemoteControlsTestHooks::photoCache(rig.w->remotes())));
    QRCPhotoCache fresh(nullptr, RemoteControlsTestHooks::database(rig.w->remotes()));
    QVERIFY(fresh.loadAll(2));
    QVERIFY(settle(fresh));
    QCOMPARE(photostore::asArgb(fresh.bigPhoto(int(rc.id()), int(rc.system()))), photostore::asArgb(stored));
}

// Through the window: a photo set while another holder keeps the store
// locked is refused by the store after the edit is done; that is told, and
// the RC shows no photo.
void TestOwnerPhotos::refusedWriteIsTold()
{
    Rig rig;
    QVERIFY(rig.w.show());
    QVERIFY(rig.start());
    QDatabase_Manager &database = *RemoteControlsTestHooks::database(rig.w->remotes());
    QRCPhotoCache &cache = *RemoteControlsTestHooks::photoCache(rig.w->remotes());
    QVERIFY(photostore::settleOpened(database, cache));
    database.releaseCommand(database.execCommand(QStringLiteral("PRAGMA busy_timeout = 200;")));
    StickSessionTestHooks::modem(rig.w->stick()).setStandAloneMode(true);
    rig.w->remotes().table()->setCurrentCell(0, 0);
    const QRemoteControl rc = rig.set(0)->remoteControls().at(rig.w->remotes().rc_index_of_row(0));
    const QString file = rig.w.dir.filePath(QStringLiteral("owner.png"));
    QVERIFY(writeFile(file, encoded(picture(40, 30), "PNG")));
    DirectConnection direct(database.databaseFile());
    QVERIFY(direct.lock());

    rig.prompt.answerDialog([](QDialog *dialog) {
        auto *edit = qobject_cast<QAddEditRCDialog *>(dialog);
        edit->photoButton()->click();
        edit->applyButton()->click();
        return edit->result();
    });
    rig.prompt.answerChoice(0);
    rig.prompt.answerFile(file);
    rig.prompt.answer(QMessageBox::Ok);
    rig.w->remotes().ui_edit_rc_button_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(rig.prompt.asked().size(), 1, 20000);
    QCOMPARE(rig.prompt.asked().at(0).question.text, QStringLiteral("Ошибка при записи данных в базу данных"));
    QVERIFY(direct.unlock());
    QVERIFY(settle(cache));
    QVERIFY(cache.bigPhoto(int(rc.id()), int(rc.system())).isNull());
    QCOMPARE(direct.column(QStringLiteral("SELECT count(*) FROM RCList;")), QVariantList({qint64(0)}));
}

void TestOwnerPhotos::storedPicture_data()
{
    QTest::addColumn<QString>("column"); // the blob written behind the program's back
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("read"); // invalid: no photo
    QTest::newRow("big: says 40000 x 40000") << "photo_big" << "says 40000x40000" << QSize();
    QTest::newRow("big: larger than kept, fitted") << "photo_big" << "png 1000x800" << QSize(300, 240);
    QTest::newRow("big: JPEG, fitted") << "photo_big" << "jpeg 2400x1800" << QSize(300, 225);
    QTest::newRow("small: larger than kept, fitted") << "photo_small" << "png 500x500" << QSize(32, 32);
    QTest::newRow("big: truncated") << "photo_big" << "truncated png" << QSize();
    QTest::newRow("big: ICO holding a PNG of 40000 x 40000") << "photo_big" << "ico: 1-bit png says 40000x40000"
                                                             << QSize();
    QTest::newRow("big: interlaced 16-bit PNG says 7000 x 7000")
        << "photo_big" << "interlaced 16-bit rgba says 7000x7000" << QSize();
    QTest::newRow("big: JPEG of 65 scans") << "photo_big" << "jpeg 65 scans" << QSize();
    QTest::newRow("big: BMP, fitted") << "photo_big" << "bmp 600x400" << QSize(300, 200);
    QTest::newRow("big: PNG whose text says 2^31-1 bytes") << "photo_big" << "png: tEXt says 2^31-1 bytes" << QSize();
    QTest::newRow("big: PNG with 990 zTXt chunks, fitted") << "photo_big" << "png: 990 zTXt chunks" << QSize(300, 300);
    QTest::newRow("small: PNG with 990 zTXt chunks, fitted") << "photo_small" << "png: 990 zTXt chunks"
                                                             << QSize(32, 32);
    QTest::newRow("big: JPEG with comment, Exif and profile, fitted")
        << "photo_big" << "jpeg: comment, Exif, profile and others" << QSize(300, 200);
    QTest::newRow("big: larger than a photo file") << "photo_big" << "65 MB blob" << QSize();
    QTest::newRow("small: 32 x 32 whose pixels run on for 300 MB, past its time")
        << "photo_small" << "png 32x32: pixels run on" << QSize();
    QTest::newRow("small: 20000 repeats of its gamma chunk, read") << "photo_small" << "png 32x32: repeated gamma"
                                                                    << QSize(32, 32);
}

// A stored picture is outside input too: read at the size it stands for,
// refused beyond the limit; by the full load and on demand alike.
void TestOwnerPhotos::storedPicture()
{
    QFETCH(QString, column);
    QFETCH(QString, kind);
    QFETCH(QSize, read);
    Store store;
    QVERIFY(store.open());
    DirectConnection direct(store.file);
    const QByteArray blob = fixture(kind);
    const bool big = column == QLatin1String("photo_big");
    QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList VALUES (?, ?, ?);"),
                        {QRCPhotoCache::photoKey(5, 3), big ? QByteArray() : blob, big ? blob : QByteArray()}));

    for (const int level : {2, 0}) {
        QRCPhotoCache cache(nullptr, store.manager.get());
        QVERIFY(cache.loadAll(level));
        QVERIFY(settle(cache));
        const QImage image = big ? photostore::bigOf(cache, 5, 3) : photostore::smallOf(cache, 5, 3);
        QCOMPARE(image.size(), read.isValid() ? read : QSize(0, 0));
    }
}

// Stored pictures cost what they show, as files do: a blob beyond a photo
// file's bound is not even read, and what a PNG holds beside its picture is
// not decoded.
void TestOwnerPhotos::storedHostilePicturesStaySmall()
{
    if (runsSanitized)
        QSKIP("memory figures mean nothing under a sanitizer");
    Store store;
    QVERIFY(store.open());
    {
        DirectConnection direct(store.file);
        const QString insert = QStringLiteral("INSERT INTO RCList VALUES (?, ?, ?);");
        const QByteArray endless = pngWithEndlessText();
        QCOMPARE(endless.size(), 450);
        QVERIFY(direct.exec(insert, {QRCPhotoCache::photoKey(1, 2), endless, endless}));
        const QByteArray texts = pngWithInflatingTexts();
        QVERIFY(direct.exec(insert, {QRCPhotoCache::photoKey(2, 2), texts, texts}));
        // 200 MB of zeros a blob, made by SQLite itself.
        QVERIFY(direct.exec(QStringLiteral("INSERT INTO RCList VALUES (?, zeroblob(?), zeroblob(?));"),
                            {QRCPhotoCache::photoKey(3, 2), 200 << 20, 200 << 20}));
    }
    if (!resetPeakResident() || peakResidentBytes() < 0)
        QSKIP("the peak resident size cannot be read here");

    const qint64 before = residentBytes();
    QVERIFY(resetPeakResident());
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(2));
    QVERIFY(settle(cache));
    const qint64 added = peakResidentBytes() - before;
    QVERIFY(cache.bigPhoto(1, 2).isNull() && cache.smallPhoto(1, 2).isNull());
    QCOMPARE(cache.bigPhoto(2, 2).size(), QSize(300, 300));
    QCOMPARE(cache.smallPhoto(2, 2).size(), QSize(32, 32));
    QVERIFY(cache.bigPhoto(3, 2).isNull() && cache.smallPhoto(3, 2).isNull());
    QVERIFY2(added < 48 * 1024 * 1024, qPrintable(QStringLiteral("%1 MB").arg(added >> 20)));
}

// Each stored picture is read within its own time, whatever size it says:
// one still decoding then is refused and reads as no photo, the ones beside
// it are read all the same, larger than kept or not. The refused ones stay
// stored as they were, and every row is known, so a new photo replaces the
// old one.
void TestOwnerPhotos::storedPhotosTakeTheirTimeAtMost()
{
    const StoredTimeLimit limit(100);
    Store store;
    QVERIFY(store.open());
    // 60 passes over 9 Mpx, and 32 x 32 points whose pixels run on for
    // 300 MB: each far longer than the limit.
    const QByteArray slow = progressiveJpeg(gradient(3000, 3000), 60);
    const QByteArray runningOn = pngWithPixelsRunningOn(32, 2 << 20);
    const QByteArray larger = encoded(picture(600, 400), "PNG");
    const QByteArray fitted = encoded(picture(20, 20), "PNG");
    QVERIFY(photostore::putRows(store.file, {{QRCPhotoCache::photoKey(1, 2), slow, slow},
                                             {QRCPhotoCache::photoKey(2, 2), runningOn, runningOn},
                                             {QRCPhotoCache::photoKey(3, 2), larger, larger},
                                             {QRCPhotoCache::photoKey(4, 2), fitted, fitted}}));
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(1));
    QVERIFY(settle(cache));
    QVERIFY(cache.smallPhoto(1, 2).isNull());
    QVERIFY(cache.smallPhoto(2, 2).isNull());
    QCOMPARE(cache.smallPhoto(3, 2).size(), QSize(32, 21));
    QCOMPARE(cache.smallPhoto(4, 2).size(), QSize(20, 20));
    QVERIFY(photostore::bigOf(cache, 2, 2).isNull());
    QCOMPARE(photostore::bigOf(cache, 3, 2).size(), QSize(300, 200));
    QCOMPARE(photostore::storedBlobs(store.file, QRCPhotoCache::photoKey(2, 2)),
             (QList<QByteArray>{runningOn, runningOn}));

    QVERIFY(cache.setPhoto(1, 2, picture(40, 30)));
    QVERIFY(settle(cache));
    QRCPhotoCache fresh(nullptr, store.manager.get());
    QVERIFY(fresh.loadAll(2));
    QVERIFY(settle(fresh));
    QCOMPARE(fresh.bigPhoto(1, 2).size(), QSize(40, 30));
}

namespace {

// The store a window opens at its start: RC 1 whose pixels run on for 1.6
// GB (a 10 MB blob), RC 2 with 100000 repeats of its gamma chunk, and two
// good photos after them. Owners all hold an "a".
struct HostileStore
{
    QByteArray runningOn = pngWithPixelsRunningOn(32, 10 << 20);
    QByteArray repeats = pngWithRepeatedGamma(100000);
    QByteArray good = encoded(picture(200, 100), "PNG");

    bool put(const QString &file) const
    {
        return photostore::putRows(file, {{QRCPhotoCache::photoKey(1, 2), runningOn, runningOn},
                                          {QRCPhotoCache::photoKey(2, 2), repeats, repeats},
                                          {QRCPhotoCache::photoKey(3, 2), good, good},
                                          {QRCPhotoCache::photoKey(4, 2), good, good}});
    }
    static QList<QRemoteControl> remotes()
    {
        QList<QRemoteControl> list;
        for (uint serial = 1; serial <= 4; ++serial)
            list << remote(serial, 0, QStringLiteral("a%1").arg(serial), true, 2);
        return list;
    }
};

// The owner cell's icon of the row showing serial.
bool rowHasPhoto(MainWindow &w, uint serial)
{
    QRCTableWidget *table = w.remotes().table();
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, QRCTableWidget::ColumnSerial)->text() == QString::number(serial))
            return !table->item(row, QRCTableWidget::ColumnOwner)->icon().isNull();
    return false;
}

} // namespace

// At start the stored photos are read and decoded beside the window: its
// event loop turns all the while (a timer of its own keeps coming), however
// long the pictures take, and the photos come out fitted.
void TestOwnerPhotos::windowRunsWhileStoredPhotosDecode()
{
    // Long enough for every picture here.
    const StoredTimeLimit limit(OwnerPhotoReader::DefaultTimeLimitMs);
    rcwindow::Window w;
    // 60 passes over 9 Mpx: a few hundred ms a picture, most of the start.
    const QByteArray slow = progressiveJpeg(gradient(3000, 3000), 60);
    QVERIFY(!slow.isEmpty());
    constexpr int photos = 4;
    QList<photostore::Row> rows;
    for (int serial = 1; serial <= photos; ++serial)
        rows.append({QRCPhotoCache::photoKey(serial, 2), slow, slow});
    QVERIFY(photostore::putRows(RemoteControlsTestHooks::database(w->remotes())->databaseFile(), rows));

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    QVERIFY(w.show());
    QRCPhotoCache &cache = *RemoteControlsTestHooks::photoCache(w->remotes());
    QVERIFY(photostore::settleOpened(*RemoteControlsTestHooks::database(w->remotes()), cache));
    const qint64 took = clock.elapsed();
    longest = std::max(longest, took - last);
    tick.stop();

    for (int serial = 1; serial <= photos; ++serial)
        QCOMPARE(cache.smallPhoto(serial, 2).size(), QSize(32, 32));
    // Decoded in the window's own thread, the pictures would hold its loop
    // for nearly the whole start.
    QVERIFY2(longest < took / 2, qPrintable(QStringLiteral("still for %1 ms of %2 ms").arg(longest).arg(took)));
}

// While hostile stored photos are decoded at the start, a key typed and a
// click come through at once: long before one of those photos would be
// done. The good photos are shown when read; the hostile ones show as none
// and stay stored as they were.
void TestOwnerPhotos::windowTakesInputWhileStoredPhotosDecode()
{
    const StoredTimeLimit limit(2000);
    rcwindow::Window w;
    const HostileStore hostile;
    const QString file = RemoteControlsTestHooks::database(w->remotes())->databaseFile();
    QVERIFY(hostile.put(file));
    // The filter fills the table again from the current set.
    w.addSet(0, QStringLiteral("Офис"), HostileStore::remotes());
    w.setCurrent(QConfiguration::CONFIG_TYPE_RC, 0);
    w->remotes().fill_rc_table(DATA_SOURCE_FILE, HostileStore::remotes());
    QLineEdit *filter = w.ui()->lineEdit_find_owner;
    QTabBar *tabs = w.ui()->tabWidget->tabBar();
    QVERIFY(tabs->count() >= 2);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(w.show());
    QRCPhotoCache &cache = *RemoteControlsTestHooks::photoCache(w->remotes());
    // As the window system hands them in: queued, after what is under way.
    QCoreApplication::postEvent(filter, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(filter, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    const QPoint at = tabs->tabRect(1).center();
    QCoreApplication::postEvent(tabs, new QMouseEvent(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                                                      Qt::NoModifier));
    QCoreApplication::postEvent(tabs, new QMouseEvent(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                                                      Qt::NoModifier));
    QTRY_VERIFY_WITH_TIMEOUT(filter->text() == QLatin1String("a") && w.ui()->tabWidget->currentIndex() == 1, 60000);
    const qint64 handled = clock.elapsed();
    QDatabase_Manager &database = *RemoteControlsTestHooks::database(w->remotes());
    QVERIFY(!photostore::settled(database, cache));
    QVERIFY2(handled < 1000, qPrintable(QStringLiteral("the key and the click came after %1 ms").arg(handled)));

    QVERIFY(photostore::settleOpened(database, cache, 60000));
    QVERIFY(cache.smallPhoto(1, 2).isNull());
    QCOMPARE(cache.smallPhoto(2, 2).size(), QSize(32, 32));
    QCOMPARE(cache.smallPhoto(3, 2).size(), QSize(32, 16));
    QTRY_VERIFY_WITH_TIMEOUT(rowHasPhoto(*w.get(), 3) && rowHasPhoto(*w.get(), 4) && rowHasPhoto(*w.get(), 2), 5000);
    QVERIFY(!rowHasPhoto(*w.get(), 1));
    QCOMPARE(photostore::storedBlobs(file, QRCPhotoCache::photoKey(1, 2)),
             (QList<QByteArray>{hostile.runningOn, hostile.runningOn}));
    QCOMPARE(photostore::storedBlobs(file, QRCPhotoCache::photoKey(2, 2)),
             (QList<QByteArray>{hostile.repeats, hostile.repeats}));
}

// Closing the window while a hostile photo is decoded ends at once: the
// decode is told to stop, nothing waits for it to finish.
void TestOwnerPhotos::closingWhileStoredPhotosDecodeEndsAtOnce()
{
    // A whole decode of the photo would take seconds.
    const StoredTimeLimit limit(OwnerPhotoReader::DefaultTimeLimitMs);
    rcwindow::Window w;
    const HostileStore hostile;
    const QString file = RemoteControlsTestHooks::database(w->remotes())->databaseFile();
    QVERIFY(hostile.put(file));
    QVERIFY(w.show());
    QRCPhotoCache &cache = *RemoteControlsTestHooks::photoCache(w->remotes());
    QTRY_VERIFY_WITH_TIMEOUT(cache.isReading(1, 2, false) && cache.isReading(4, 2, false), 20000);
    QTest::qWait(300);
    QVERIFY(cache.isReading(1, 2, false));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(w->close());
    w.window.reset();
    const qint64 ended = clock.elapsed();
    QVERIFY2(ended < 1500, qPrintable(QStringLiteral("the window took %1 ms to go").arg(ended)));
    QCOMPARE(photostore::storedBlobs(file, QRCPhotoCache::photoKey(1, 2)),
             (QList<QByteArray>{hostile.runningOn, hostile.runningOn}));
}

// The edit dialog of an RC whose stored photo is hostile opens at once and
// shows no photo, then or later; its apply leaves the stored photo alone.
// The dialog of another RC opened meanwhile shows its photo once read.
void TestOwnerPhotos::editDialogOpensWhileItsPhotoDecodes()
{
    const StoredTimeLimit limit(2000);
    Store store;
    QVERIFY(store.open());
    const HostileStore hostile;
    QVERIFY(hostile.put(store.file));
    QRCPhotoCache cache(nullptr, store.manager.get());
    QVERIFY(cache.loadAll(0));
    QVERIFY(settle(cache));

    const QRemoteControl bad = remote(1, 0, QStringLiteral("a1"), true, 2);
    const QRemoteControl good = remote(3, 0, QStringLiteral("a3"), true, 2);
    QElapsedTimer clock;
    clock.start();
    QAddEditRCDialog first(nullptr, &bad, &cache);
    first.show();
    QAddEditRCDialog second(nullptr, &good, &cache);
    second.show();
    const qint64 opened = clock.elapsed();
    QVERIFY2(opened < 1000, qPrintable(QStringLiteral("the dialogs opened after %1 ms").arg(opened)));
    QVERIFY(cache.isReading(1, 2, true));
    QVERIFY(first.photo.isNull() && second.photo.isNull());
    QVERIFY(!first.photoButton()->text().isEmpty());

    QVERIFY(settle(cache, 60000));
    QCOMPARE(second.photo.size(), QSize(200, 100));
    QVERIFY(second.photoButton()->text().isEmpty());
    QVERIFY(first.photo.isNull());
    QVERIFY(!first.photoButton()->text().isEmpty());

    first.applyButton()->click();
    QCOMPARE(first.result(), int(QDialog::Accepted));
    QVERIFY(cache.setPhoto(1, 2, first.photo));
    QVERIFY(cache.isIdle());
    QCOMPARE(photostore::storedBlobs(store.file, QRCPhotoCache::photoKey(1, 2)),
             (QList<QByteArray>{hostile.runningOn, hostile.runningOn}));
}

PORTIVO_TEST(TestOwnerPhotos)
#include "tst_ownerphotos.moc"
