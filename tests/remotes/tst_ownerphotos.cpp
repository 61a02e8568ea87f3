// Owner photos from outside: files the user picks in the add/edit dialog and
// pictures kept in the photo store. A picture is decoded at the size it is
// kept in, one beyond the stated size is refused before it is decoded, and
// one that cannot be read is told in words while the stored photo stays.
// Real files, the real dialog offscreen, the real SQLite store.

#include "common/testregistry.h"
#include "photostore.h"
#include "rcopsrig.h"

#include "app/qchoicedialog.h"
#include "remotes/ownerphotoreader.h"
#include "remotes/qaddeditrcdialog.h"
#include "remotes/qrcphotocache.h"
#include "remotes/qrctablewidget.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

using photostore::DirectConnection;
using photostore::picture;
using photostore::Store;
using rcops::Rig;
using rcwindow::remote;

namespace {

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

QByteArray chunk(const char *type, const QByteArray &body)
{
    QByteArray typed = QByteArray(type) + body;
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    out += typed;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(typed), crc.data());
    return out + crc;
}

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
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", rows)
           + chunk("IEND", QByteArray());
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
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
    return QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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
    void applyAfterUnreadableKeepsStoredPhoto();
    void storedPicture_data();
    void storedPicture();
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
    if (kind != QLatin1String("missing"))
        QVERIFY(writeFile(path, fixture(kind)));

    ScriptedPrompt prompt;
    const QRemoteControl rc = remote(12, 1, QStringLiteral("Иванов"), true, 2);
    QAddEditRCDialog dialog(nullptr, &rc, &cache);
    dialog.show();
    QVERIFY(!dialog.photo.isNull());
    const QImage before = dialog.photo;
    pickPhoto(prompt, dialog, path);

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
    QRCPhotoCache fresh(nullptr, store.manager.get());
    QVERIFY(fresh.loadAll(2));
    QCOMPARE(fresh.bigPhoto(12, 2).size(), shown.isValid() ? shown : stored.size());
}

// Through the window: "Изменить фотографию" with a file that is no picture,
// then "Применить": the RC's stored photo is still there.
void TestOwnerPhotos::applyAfterUnreadableKeepsStoredPhoto()
{
    Rig rig;
    QVERIFY(rig.w.show());
    QVERIFY(rig.start());
    rig.w->modem.setStandAloneMode(true);
    rig.w->rc_table->setCurrentCell(0, 0);
    const QRemoteControl rc = rig.set(0)->remoteControls().at(rig.w->rc_index_of_row(0));
    const QImage stored = picture(90, 60);
    QVERIFY(rig.w->photo_cache->setPhoto(int(rc.id()), int(rc.system()), stored));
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
    rig.w->ui_edit_rc_button_clicked();

    QCOMPARE(rig.prompt.asked().size(), 1);
    QVERIFY(rig.prompt.asked().at(0).question.text.contains(QDir::toNativeSeparators(file)));
    QCOMPARE(rig.stick.requestCount(), 0);
    QRCPhotoCache fresh(nullptr, rig.w->database_manager);
    QVERIFY(fresh.loadAll(2));
    QCOMPARE(photostore::asArgb(fresh.bigPhoto(int(rc.id()), int(rc.system()))), photostore::asArgb(stored));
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
        const QImage image = big ? cache.bigPhoto(5, 3) : cache.smallPhoto(5, 3);
        QCOMPARE(image.size(), read.isValid() ? read : QSize(0, 0));
    }
}

PORTIVO_TEST(TestOwnerPhotos)
#include "tst_ownerphotos.moc"
