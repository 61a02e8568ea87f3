#include "model/qdbmanipulator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>

int QDbManipulator::fileKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return 0;
    // "1" and 1 both count: the id is converted to an integer.
    const int id = document.object().value(QStringLiteral("program_id")).toVariant().toInt();
    return (id == 1 || id == 2) ? id : 0;
}
