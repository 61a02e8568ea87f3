#include "model/qdbmanipulator.h"

#include "model/qdeviceparamsconfiguration.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qpropertymap.h"
#include "model/qremotecontrol.h"
#include "model/qremotecontrolsconfiguration.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSaveFile>
#include <QVariant>

#include <memory>
#include <vector>

namespace {

const QString KeyVersion = QStringLiteral("version");
const QString KeyProgramId = QStringLiteral("program_id");
const QString KeyTime = QStringLiteral("time");
const QString KeyConfigs = QStringLiteral("configs");
const QString KeyHash = QStringLiteral("hash");
const QString KeyConfigType = QStringLiteral("config_type");
const QString KeyConfigList = QStringLiteral("config_list");
const QString KeyName = QStringLiteral("name");
const QString KeyNumber = QStringLiteral("number");
const QString KeyDevices = QStringLiteral("devices");
const QString KeyDevType = QStringLiteral("dev_type");
const QString KeyParams = QStringLiteral("params");
const QString KeyId = QStringLiteral("id");
const QString KeyRcLink = QStringLiteral("rc_link");

const QString TypeRc = QStringLiteral("rc_configs");
const QString TypeParams = QStringLiteral("params_configs");
const QString TypeExeDev = QStringLiteral("exdev_configs");

const QString FileVersion = QStringLiteral("64");
const QString ScriptSetName = QStringLiteral("script_cd");

int toInt(const QJsonValue &value) { return value.toVariant().toInt(); }
qint64 toInt64(const QJsonValue &value) { return value.toVariant().toLongLong(); }
quint8 toByte(const QJsonValue &value) { return quint8(toInt(value)); }

QString openError(const QString &path)
{
    return QDbManipulator::tr("Ошибка открытия файла ") + path;
}

QString tooLargeError(const QString &path)
{
    return QDbManipulator::tr("Файл слишком большой для файла базы данных или файла пультов: ") + path;
}

// Only a regular file is opened: a pipe or a device would block the reader,
// and a file beyond the limit is no file of the program's.
bool checkReadable(const QString &path, QString &error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        error = openError(path);
        return false;
    }
    if (info.size() > QDbManipulator::MaxFileSize) {
        error = tooLargeError(path);
        return false;
    }
    return true;
}

bool readDocument(const QString &path, QJsonObject &root, QString &error)
{
    if (!checkReadable(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = openError(path);
        return false;
    }
    // The file may have grown since it was measured.
    const QByteArray content = file.read(QDbManipulator::MaxFileSize + 1);
    if (content.size() > QDbManipulator::MaxFileSize) {
        error = tooLargeError(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = parseError.errorString();
        return false;
    }
    root = document.object();
    return true;
}

// The previous file stays whole until the new one is complete.
bool writeDocument(const QString &path, const QJsonObject &root, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = openError(path);
        return false;
    }
    const QByteArray content = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (file.write(content) != content.size() || !file.commit()) {
        file.cancelWriting();
        error = QDbManipulator::tr("Ошибка записи файла ") + path;
        return false;
    }
    return true;
}

QJsonObject header(const QString &programId)
{
    QJsonObject root;
    root.insert(KeyVersion, FileVersion);
    root.insert(KeyProgramId, programId);
    root.insert(KeyTime, QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yy hh:mm:ss")));
    return root;
}

QJsonObject rcObject(const QRemoteControl &rc)
{
    QJsonObject object;
    object.insert(QStringLiteral("ownerName"), rc.ownerName());
    object.insert(QStringLiteral("id"), double(rc.id()));
    object.insert(QStringLiteral("group"), int(rc.group()));
    object.insert(QStringLiteral("active"), rc.active());
    object.insert(QStringLiteral("system"), int(rc.systemProperty()));
    object.insert(QStringLiteral("workMode"), rc.workMode());
    object.insert(QStringLiteral("scriptAction"), rc.scriptAction());
    return object;
}

QJsonArray rcArray(const QList<QRemoteControl> &rcs)
{
    QJsonArray array;
    for (const QRemoteControl &rc : rcs)
        array.append(rcObject(rc));
    return array;
}

QJsonArray bytesArray(const QByteArray &data)
{
    QJsonArray array;
    for (const char byte : data)
        array.append(int(quint8(byte)));
    return array;
}

QJsonObject configurationObject(const QConfiguration &configuration)
{
    QJsonObject object;
    object.insert(KeyName, configuration.name);
    object.insert(KeyNumber, int(configuration.number));
    switch (configuration.type()) {
    case QConfiguration::CONFIG_TYPE_RC: {
        const auto &set = static_cast<const QRemoteControlsConfiguration &>(configuration);
        object.insert(KeyDevices, rcArray(set.remoteControls()));
        break;
    }
    case QConfiguration::CONFIG_TYPE_PARAMS: {
        const auto &set = static_cast<const QDeviceParamsConfiguration &>(configuration);
        object.insert(KeyDevType, set.deviceType);
        QJsonArray params;
        for (int i = 0; i < QDeviceParamsConfiguration::ValueCount; ++i) {
            const QByteArray value = set.value(quint16(i));
            params.append(value.isEmpty() ? QJsonValue(QJsonValue::Null)
                                          : QJsonValue(QString::fromLatin1(value.toHex())));
        }
        object.insert(KeyParams, params);
        break;
    }
    case QConfiguration::CONFIG_TYPE_EXEDEV: {
        const auto &unit = static_cast<const QExeDeviceConfiguration &>(configuration);
        object.insert(KeyId, double(unit.id));
        object.insert(KeyRcLink, int(unit.rcLink));
        QJsonArray version;
        for (const char byte : unit.version())
            version.append(int(qint8(byte)));
        object.insert(KeyVersion, version);
        break;
    }
    default:
        break;
    }
    return object;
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

// The config_list of the last group of that type; later groups win.
QJsonArray configList(const QJsonArray &groups, const QString &type, bool *found = nullptr)
{
    QJsonArray list;
    bool any = false;
    for (const QJsonValue &group : groups) {
        const QJsonObject object = group.toObject();
        if (object.value(KeyConfigType).toString() == type) {
            list = object.value(KeyConfigList).toArray();
            any = true;
        }
    }
    if (found)
        *found = any;
    return list;
}

// A blank working record for every entry: a member an entry lacks is never
// taken over from the entry before it.
QRemoteControl rcFromEntry(const QJsonValue &entry)
{
    QRemoteControl rc;
    if (entry.isObject())
        apply_property_map(entry.toObject().toVariantMap(), rc);
    rc.setOwnerName(QRemoteControl::limitOwnerText(rc.ownerName()));
    return rc;
}

void appendBytes(const QJsonArray &array, QByteArray &data)
{
    data.reserve(data.size() + array.size());
    for (const QJsonValue &value : array)
        data.append(char(toByte(value)));
}

using Owned = std::vector<std::unique_ptr<QConfiguration>>;

bool readRcSets(const QJsonArray &list, int already, Owned &read, QStringList *dropped, QString &error)
{
    for (const QJsonValue &entry : list) {
        const QJsonObject object = entry.toObject();
        const quint8 number = toByte(object.value(KeyNumber));
        if (number == QConfiguration::NoNumber) {
            error = QDbManipulator::tr("Ошибочный номер конфигурации пультов в файле.");
            return false;
        }
        auto set = std::make_unique<QRemoteControlsConfiguration>(number, object.value(KeyName).toString());
        const QJsonArray devices = object.value(KeyDevices).toArray();
        const int kept = qMin(int(devices.size()), QDbManipulator::MaxRemoteControlsPerSet);
        QList<QRemoteControl> rcs;
        rcs.reserve(kept);
        for (int i = 0; i < kept; ++i)
            rcs.append(rcFromEntry(devices.at(i)));
        set->setRemoteControls(rcs);
        if (dropped) {
            const QString label = QDbManipulator::tr("Конфигурация пультов '%1' (%2)").arg(set->name).arg(number);
            if (devices.size() > kept)
                dropped->append(label + QDbManipulator::tr(": пропущено пультов сверх %1: %2")
                                            .arg(QDbManipulator::MaxRemoteControlsPerSet)
                                            .arg(devices.size() - kept));
            if (set->remoteControls().size() < rcs.size())
                dropped->append(label + QDbManipulator::tr(": пропущено повторяющихся пультов (тот же адрес и тип): %1")
                                            .arg(rcs.size() - set->remoteControls().size()));
        }
        read.push_back(std::move(set));
    }
    if (already + int(read.size()) > QDbManipulator::MaxRcSets) {
        error = QDbManipulator::tr("Количество конфигураций пультов в файле выше допустимого.");
        return false;
    }
    return true;
}

bool readParamsSets(const QJsonArray &list, int already, Owned &read, QString &error)
{
    for (const QJsonValue &entry : list) {
        const QJsonObject object = entry.toObject();
        const quint8 number = toByte(object.value(KeyNumber));
        if (number > 15) {
            error = QDbManipulator::tr("Ошибочный номер конфигурации параметров в файле.");
            return false;
        }
        auto set = std::make_unique<QDeviceParamsConfiguration>(number, object.value(KeyName).toString(),
                                                                toInt(object.value(KeyDevType)));
        const QJsonArray params = object.value(KeyParams).toArray();
        const int count = qMin(int(params.size()), QDeviceParamsConfiguration::ValueCount);
        for (int i = 0; i < count; ++i)
            set->setValue(quint16(i), QByteArray::fromHex(params.at(i).toString().toLatin1()));
        read.push_back(std::move(set));
    }
    if (already + int(read.size()) > QDbManipulator::MaxParamsSets) {
        error = QDbManipulator::tr("Количество конфигураций параметров в файле выше допустимого.");
        return false;
    }
    return true;
}

bool readExeDevices(const QJsonArray &list, int already, Owned &read, QString &error)
{
    for (const QJsonValue &entry : list) {
        const QJsonObject object = entry.toObject();
        const quint8 number = toByte(object.value(KeyNumber));
        if (number > 15) {
            error = QDbManipulator::tr("Ошибочный номер конфигурации блока управления в файле.");
            return false;
        }
        auto unit = std::make_unique<QExeDeviceConfiguration>(number, object.value(KeyName).toString());
        unit->id = quint32(toInt64(object.value(KeyId)));
        unit->rcLink = toByte(object.value(KeyRcLink));
        const QJsonArray version = object.value(KeyVersion).toArray();
        if (version.size() == QExeDeviceConfiguration::VersionSize) {
            QByteArray bytes;
            for (const QJsonValue &byte : version)
                bytes.append(char(toByte(byte)));
            unit->setVersion(bytes);
        }
        read.push_back(std::move(unit));
    }
    if (already + int(read.size()) > QDbManipulator::MaxExeDevices) {
        error = QDbManipulator::tr("Количество блоков управления в файле выше допустимого.");
        return false;
    }
    return true;
}

// --- file kind: a skim over the top-level object, without building it ---

class Skimmer
{
public:
    explicit Skimmer(QFile &file) : m_file(file) {}

    bool next(char &c)
    {
        if (m_pos >= m_buffer.size()) {
            if (m_total >= QDbManipulator::MaxFileSize)
                return false;
            m_buffer = m_file.read(64 * 1024);
            m_pos = 0;
            m_total += m_buffer.size();
            if (m_buffer.isEmpty())
                return false;
        }
        c = m_buffer.at(m_pos++);
        return true;
    }

    bool nextSignificant(char &c)
    {
        while (next(c)) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return true;
        }
        return false;
    }

    // After the opening quote; keeps at most limit raw bytes of the text.
    bool string(QByteArray *raw, int limit)
    {
        char c;
        bool escaped = false;
        while (next(c)) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                return true;
            }
            if (raw && raw->size() < limit)
                raw->append(c);
        }
        return false;
    }

    // Skips the value starting with c; *after is the significant character
    // that follows it.
    bool skipValue(char c, char *after)
    {
        if (c == '"') {
            if (!string(nullptr, 0))
                return false;
            return nextSignificant(*after);
        }
        if (c == '{' || c == '[') {
            int depth = 1;
            while (depth > 0) {
                if (!next(c))
                    return false;
                if (c == '"') {
                    if (!string(nullptr, 0))
                        return false;
                } else if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
                    --depth;
                }
            }
            return nextSignificant(*after);
        }
        // number, true, false, null
        while (next(c)) {
            if (c == ',' || c == '}' || c == ']') {
                *after = c;
                return true;
            }
        }
        return false;
    }

    // The value starting with c as JSON text (at most a short one).
    bool rawValue(char c, QByteArray &raw)
    {
        raw.append(c);
        if (c == '"') {
            if (!string(&raw, 64))
                return false;
            raw.append('"');
            return true;
        }
        while (next(c)) {
            if (c == ',' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r')
                return true;
            if (raw.size() < 64)
                raw.append(c);
        }
        return true;
    }

private:
    QFile &m_file;
    QByteArray m_buffer;
    int m_pos = 0;
    qint64 m_total = 0;
};

int programIdOf(QFile &file)
{
    Skimmer skim(file);
    char c;
    if (!skim.nextSignificant(c) || c != '{')
        return 0;
    if (!skim.nextSignificant(c) || c == '}')
        return 0;
    for (;;) {
        if (c != '"')
            return 0;
        QByteArray key;
        if (!skim.string(&key, 32))
            return 0;
        if (!skim.nextSignificant(c) || c != ':')
            return 0;
        if (!skim.nextSignificant(c))
            return 0;
        if (key == "program_id") {
            QByteArray raw;
            if (!skim.rawValue(c, raw))
                return 0;
            const QJsonDocument value = QJsonDocument::fromJson("[" + raw + "]");
            return toInt(value.array().at(0));
        }
        char after;
        if (!skim.skipValue(c, &after) || after != ',')
            return 0;
        if (!skim.nextSignificant(c))
            return 0;
    }
}

} // namespace

bool QDbManipulator::saveDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error)
{
    QJsonObject root = header(QStringLiteral("1"));
    QJsonArray groups;
    for (const DB_TARGET_T &target : targets) {
        if (target.kind == 4) {
            root.insert(KeyHash, bytesArray(target.data ? *target.data : QByteArray()));
            continue;
        }
        const QString type = groupType(target.kind);
        if (type.isEmpty())
            continue;
        QJsonArray list;
        if (target.configurations) {
            for (const QConfiguration *configuration : *target.configurations) {
                if (configuration && configuration->type() == target.kind)
                    list.append(configurationObject(*configuration));
            }
        }
        QJsonObject group;
        group.insert(KeyConfigType, type);
        group.insert(KeyConfigList, list);
        groups.append(group);
    }
    root.insert(KeyConfigs, groups);
    return writeDocument(path, root, error);
}

bool QDbManipulator::loadDatabase(const QString &path, const QList<DB_TARGET_T> &targets, QString &error,
                                  QStringList *dropped)
{
    QJsonObject root;
    if (!readDocument(path, root, error))
        return false;
    if (toInt(root.value(KeyProgramId)) != FILE_KIND_DATABASE) {
        error = tr("Неверный формат файла ") + path;
        return false;
    }
    const QJsonArray groups = root.value(KeyConfigs).toArray();

    // Everything is read before anything is handed over, so a file that
    // fails half-way leaves the caller's lists as they were.
    std::vector<Owned> read(size_t(targets.size()));
    std::vector<QByteArray> bytes(size_t(targets.size()));
    QStringList notes;
    for (int i = 0; i < targets.size(); ++i) {
        const DB_TARGET_T &target = targets.at(i);
        const int already = target.configurations ? int(target.configurations->size()) : 0;
        bool ok = true;
        switch (target.kind) {
        case QConfiguration::CONFIG_TYPE_RC:
            ok = readRcSets(configList(groups, TypeRc), already, read[size_t(i)], &notes, error);
            break;
        case QConfiguration::CONFIG_TYPE_PARAMS:
            ok = readParamsSets(configList(groups, TypeParams), already, read[size_t(i)], error);
            break;
        case QConfiguration::CONFIG_TYPE_EXEDEV:
            ok = readExeDevices(configList(groups, TypeExeDev), already, read[size_t(i)], error);
            break;
        case 4:
            appendBytes(root.value(KeyHash).toArray(), bytes[size_t(i)]);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }

    for (int i = 0; i < targets.size(); ++i) {
        const DB_TARGET_T &target = targets.at(i);
        if (target.kind == 4) {
            if (target.data)
                target.data->append(bytes[size_t(i)]);
            continue;
        }
        if (!target.configurations)
            continue;
        for (auto &configuration : read[size_t(i)])
            target.configurations->append(configuration.release());
    }
    if (dropped)
        dropped->append(notes);
    return true;
}

bool QDbManipulator::saveScript(const QString &path, const QList<QRemoteControl> &rcs, const QByteArray &data,
                                QString &error)
{
    QJsonObject root = header(QStringLiteral("2"));
    QJsonObject set;
    set.insert(KeyName, ScriptSetName);
    set.insert(KeyNumber, 0);
    set.insert(KeyDevices, rcArray(rcs));
    QJsonObject group;
    group.insert(KeyConfigType, TypeRc);
    group.insert(KeyConfigList, QJsonArray{set});
    root.insert(KeyConfigs, QJsonArray{group});
    root.insert(KeyHash, bytesArray(data));
    return writeDocument(path, root, error);
}

bool QDbManipulator::loadScript(const QString &path, QList<QRemoteControl> &rcs, QByteArray &data, QString &error)
{
    QJsonObject root;
    if (!readDocument(path, root, error))
        return false;
    const int programId = toInt(root.value(KeyProgramId));
    QJsonArray devices;
    const bool olderForm = programId != FILE_KIND_SCRIPT;
    if (!olderForm) {
        const QJsonArray list = configList(root.value(KeyConfigs).toArray(), TypeRc);
        if (list.isEmpty()) {
            error = tr("Файл скрипта не содержит данных о пультах");
            return false;
        }
        devices = list.at(0).toObject().value(KeyDevices).toArray();
    } else {
        // A database file is not read as an older remote-control file.
        if (programId != FILE_KIND_DATABASE)
            devices = root.value(KeyDevices).toArray();
        if (devices.isEmpty()) {
            error = tr("Неверный формат файла ") + path;
            return false;
        }
    }

    QList<QRemoteControl> read;
    read.reserve(devices.size());
    for (const QJsonValue &entry : devices) {
        QRemoteControl rc = rcFromEntry(entry);
        if (olderForm) {
            // Older files knew one radio system only.
            rc.setSystem(QRemoteControl::RC_SYSTEM_TESSEL);
            rc.setWorkMode(0);
            rc.setScriptAction(0);
        }
        read.append(rc);
    }
    rcs.append(read);
    appendBytes(root.value(KeyHash).toArray(), data);
    return true;
}

int QDbManipulator::fileKind(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return FILE_KIND_NONE;
    if (info.size() > MaxFileSize) {
        if (error)
            *error = tooLargeError(path);
        return FILE_KIND_NONE;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FILE_KIND_NONE;
    const int id = programIdOf(file);
    return (id == FILE_KIND_DATABASE || id == FILE_KIND_SCRIPT) ? id : FILE_KIND_NONE;
}
