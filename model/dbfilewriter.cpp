// The members of each configuration kind, as the database and remote-control files hold them.
#include "model/dbfilewriter.h"

#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QDateTime>

namespace dbfile {

void writeHeader(IndentedJsonWriter &json, const char *programId)
{
    json.key(KeyProgramId);
    json.value(QString::fromLatin1(programId));
    json.key(KeyTime);
    json.value(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy hh:mm:ss")));
    json.key(KeyVersion);
    json.value(FileVersion);
}

void writeRc(IndentedJsonWriter &json, const QRemoteControl &rc)
{
    json.beginObject();
    json.key("active");
    json.value(rc.active());
    json.key("group");
    json.value(qint64(rc.group()));
    json.key("id");
    json.value(qint64(rc.id()));
    json.key("ownerName");
    json.value(rc.ownerName());
    json.key("scriptAction");
    json.value(qint64(rc.scriptAction()));
    json.key("system");
    json.value(qint64(rc.systemProperty()));
    json.key("workMode");
    json.value(qint64(rc.workMode()));
    json.endObject();
}

void writeRcArray(IndentedJsonWriter &json, const QList<QRemoteControl> &rcs)
{
    json.beginArray();
    for (const QRemoteControl &rc : rcs)
        writeRc(json, rc);
    json.endArray();
}

void writeBytes(IndentedJsonWriter &json, const QByteArray &data)
{
    json.beginArray();
    for (const char byte : data)
        json.value(qint64(quint8(byte)));
    json.endArray();
}

void writeNameAndNumber(IndentedJsonWriter &json, const QConfiguration &configuration)
{
    json.key(KeyName);
    json.value(configuration.name);
    json.key(KeyNumber);
    json.value(qint64(configuration.number));
}

void writeConfiguration(IndentedJsonWriter &json, const QConfiguration &configuration)
{
    json.beginObject();
    switch (configuration.type()) {
    case QConfiguration::CONFIG_TYPE_RC:
        json.key(KeyDevices);
        writeRcArray(json, static_cast<const QRemoteControlsConfiguration &>(configuration).remoteControls());
        writeNameAndNumber(json, configuration);
        break;
    case QConfiguration::CONFIG_TYPE_PARAMS: {
        const auto &set = static_cast<const QDeviceParamsConfiguration &>(configuration);
        json.key(KeyDevType);
        json.value(qint64(set.deviceType));
        writeNameAndNumber(json, configuration);
        json.key(KeyParams);
        json.beginArray();
        for (int i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i) {
            const QByteArray value = set.value(quint16(i));
            if (value.isEmpty())
                json.null();
            else
                json.value(QString::fromLatin1(value.toHex()));
        }
        json.endArray();
        break;
    }
    case QConfiguration::CONFIG_TYPE_EXEDEV: {
        const auto &unit = static_cast<const QExeDeviceConfiguration &>(configuration);
        json.key(KeyId);
        json.value(qint64(unit.id));
        writeNameAndNumber(json, configuration);
        json.key(KeyRcLink);
        json.value(qint64(unit.rcLink));
        json.key(KeyVersion);
        json.beginArray();
        for (const char byte : unit.version())
            json.value(qint64(qint8(byte)));
        json.endArray();
        break;
    }
    default:
        writeNameAndNumber(json, configuration);
        break;
    }
    json.endObject();
}

void writeGroup(IndentedJsonWriter &json, const QString &type, const std::function<void()> &list)
{
    json.beginObject();
    json.key(KeyConfigList);
    json.beginArray();
    list();
    json.endArray();
    json.key(KeyConfigType);
    json.value(type);
    json.endObject();
}

QString groupType(int kind)
{
    switch (kind) {
    case QConfiguration::CONFIG_TYPE_RC:
        return TypeRc;
    case QConfiguration::CONFIG_TYPE_PARAMS:
        return TypeParams;
    case QConfiguration::CONFIG_TYPE_EXEDEV:
        return TypeExeDev;
    default:
        return QString();
    }
}

} // namespace dbfile
