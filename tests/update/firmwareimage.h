#pragma once
// Firmware image files for the update tests, built byte by byte from the file
// layout: an 18-byte head, then records of load address, length and data.

#include <QByteArray>
#include <QList>
#include <QString>

namespace firmware {

struct Record
{
    quint32 address = 0;
    QByteArray data;
    qint64 declaredLength = -1; // the length field when it should lie
};

struct Image
{
    quint16 dataOffset = 18;
    quint32 beginValue = 0x11223344;
    qint64 imageSize = -1; // -1: the file's own length
    quint8 familyId = 0x58;
    quint8 version = 6;
    quint8 softId = 0x60;
    quint8 hardId = 0x01;
    quint8 byte14 = 0xA5;
    QByteArray gap;       // between the head and dataOffset (dataOffset follows it)
    QList<Record> records;
    QByteArray trailer = QByteArray::fromHex("deadbeef");
};

void appendU32(QByteArray &bytes, quint32 value);
QByteArray imageBytes(const Image &image);
// Writes the bytes to path; false when the file could not be written.
bool writeFile(const QString &path, const QByteArray &bytes);
// An image with the head of image and count empty records at address
// (its own records are left out), built straight as bytes.
QByteArray emptyRecordsImage(const Image &image, qint64 count, quint32 address = 0x08000000);
// The data of n bytes counting up from start.
QByteArray pattern(int n, int start = 0);

} // namespace firmware
