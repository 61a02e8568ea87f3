#include "remotes/ownerphotoreader.h"

#include "remotes/qrcphotocache.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>

QImage OwnerPhotoReader::read(QImageReader &reader, int limit, Failure *failure, QSize *size)
{
    *failure = Failure::Unreadable;
    // A picture that does not tell its size could be any size.
    *size = reader.size();
    if (!size->isValid() || size->isEmpty())
        return QImage();
    if (qint64(size->width()) * size->height() > MaxPixels) {
        *failure = Failure::TooLarge;
        return QImage();
    }
    const QSize fitted = QRCPhotoCache::fittedSize(*size, limit);
    if (fitted != *size)
        reader.setScaledSize(fitted);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return QImage();
    *failure = Failure::None;
    // A format that ignores the scaled size comes whole: fitted here.
    return QRCPhotoCache::fitted(image, limit);
}

OwnerPhotoReader::Result OwnerPhotoReader::readFile(const QString &path, int limit)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), tr("Не удалось открыть файл %1.").arg(name)};
    QImageReader reader(&file);
    Failure failure = Failure::None;
    QSize size;
    const QImage image = read(reader, limit, &failure, &size);
    switch (failure) {
    case Failure::None:
        return {image, QString()};
    case Failure::TooLarge:
        return {QImage(), tr("Изображение в файле %1 слишком большое: %2 × %3 пикселей. Фотография владельца может "
                             "быть не больше %4 мегапикселей.")
                              .arg(name, QString::number(size.width()), QString::number(size.height()),
                                   QString::number(MaxPixels / 1000000))};
    case Failure::Unreadable:
        break;
    }
    return {QImage(), tr("Файл %1 не удалось прочитать как изображение: он повреждён или не является фотографией "
                         "в формате JPEG или PNG.")
                          .arg(name)};
}

QImage OwnerPhotoReader::readData(const QByteArray &data, int limit)
{
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    Failure failure = Failure::None;
    QSize size;
    return read(reader, limit, &failure, &size);
}
