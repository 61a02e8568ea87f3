#include "model/qdeviceparamsconfiguration.h"

namespace {

const char *const Context = "QDeviceParamsConfiguration";

struct Row
{
    const char *name;
    int typeSet; // 0: types 0-3, 1: type 0 only, 2: type 4 only
    QDeviceParamsConfiguration::PARAM_KIND_T kind;
    quint64 defaultValue;
    quint64 minValue;
    quint64 maxValue;
    // Combo rows: their items (unused places null); bool rows use Off and On.
    const char *items[4];
    int decimals;
    double scale;
    double step;
    const char *rangeText;
    const char *unitText;
};

using P = QDeviceParamsConfiguration;

const char *const Off = QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Отключено");
const char *const On = QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Включено");

const Row Rows[] = {
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Импульсный режим работы"),
     0, P::PARAM_KIND_BOOL, 0, 0, 1,
     {nullptr},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Режим предварительного включения проблесковой лампы"),
     0, P::PARAM_KIND_BOOL, 0, 0, 1,
     {nullptr},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Фототест перед работой"),
     0, P::PARAM_KIND_COMBO, 0, 0, 3,
     {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Фототест выключен"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Фототест включен для фотоэлементов на закрытие и на открытие"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Фототест включен для фотоэлементов на закрытие"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Фототест включен для фотоэлементов на открытие")},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Увеличение времени старта на максимальном усилии"),
     0, P::PARAM_KIND_BOOL, 0, 0, 1,
     {nullptr},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Выбор работы входа"),
     0, P::PARAM_KIND_COMBO, 2, 0, 2,
     {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Отключено"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Оптокрай"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Резистивный край")},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Режим коллективного использования"),
     0, P::PARAM_KIND_BOOL, 0, 0, 1,
     {nullptr},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Закрытие после подачи питания"),
     0, P::PARAM_KIND_BOOL, 0, 0, 1,
     {nullptr},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Разрешение режима пешеходной калитки"),
     1, P::PARAM_KIND_BOOL, 0, 0, 1,
     {nullptr},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Рабочее усилие (диммирование)"),
     1, P::PARAM_KIND_SPIN, 1, 1, 30,
     {nullptr},
     1, 1.0, 1.0, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 1 - 30:\t"), nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Время движения на рабочем усилии"),
     0, P::PARAM_KIND_SPIN, 2, 2, 99,
     {nullptr},
     1, 1.0, 1.0, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 2 - 99 сек.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "сек.")},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Время замедления"),
     1, P::PARAM_KIND_SPIN, 0, 0, 10,
     {nullptr},
     1, 1.0, 1.0, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 0 - 10 сек.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "сек.")},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Время торможения (включения реверса)"),
     0, P::PARAM_KIND_SPIN, 0, 0, 8,
     {nullptr},
     2, 20.0, 0.05, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 0 - 0.4 сек.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "сек.")},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Время паузы перед автозакрытием"),
     0, P::PARAM_KIND_SPIN, 0, 0, 99,
     {nullptr},
     1, 1.0, 1.0, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 0 - 99 сек.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "сек.")},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Режим “закрыть через 5 сек. после фото”"),
     0, P::PARAM_KIND_BOOL, 0, 0, 1,
     {nullptr},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Время открытия пешеходной калитки"),
     1, P::PARAM_KIND_SPIN, 11, 3, 11,
     {nullptr},
     1, 1.0, 1.0, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 3 - 11 сек.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "сек.")},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Режим работы"),
     2, P::PARAM_KIND_COMBO, 0, 0, 3,
     {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Короткой команды"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Роллетный"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Жалюзийный"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Непрерывной команды")},
     1, 1.0, 0.0, nullptr, nullptr},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Длительность команды для режима 'Короткой команды'"),
     2, P::PARAM_KIND_SPIN, 10, 10, 60,
     {nullptr},
     2, 20.0, 0.05, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 0.5 - 3 сек.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "сек.")},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Длительность команды для режима 'Роллетный' и 'Жалюзийный'"),
     2, P::PARAM_KIND_SPIN, 60, 1, 180,
     {nullptr},
     0, 1.0, 1.0, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 1 - 180 сек.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "сек.")},
    {QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Дальность управления Tessel 4730 с пультов"),
     2, P::PARAM_KIND_SPIN, 100, 1, 100,
     {nullptr},
     0, 1.0, 1.0, QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "Диапазон 1 - 100 %.:\t"), QT_TRANSLATE_NOOP("QDeviceParamsConfiguration", "%")},
};

static_assert(sizeof(Rows) / sizeof(Rows[0]) == P::DescriptorCount, "one row per parameter");

QString translated(const char *text)
{
    return text ? QCoreApplication::translate(Context, text) : QString();
}

QList<int> deviceTypesOf(int typeSet)
{
    switch (typeSet) {
    case 0:
        return {0, 1, 2, 3};
    case 1:
        return {0};
    default:
        return {4};
    }
}

} // namespace

QDeviceParamsConfiguration::QDeviceParamsConfiguration(quint8 number, const QString &name,
                                                       int deviceType)
    : QConfiguration(CONFIG_TYPE_PARAMS, number, name), deviceType(deviceType)
{
    resetValues();
    buildDescriptors();
}

QByteArray QDeviceParamsConfiguration::value(quint16 index) const
{
    return index < m_values.size() ? m_values.at(index) : QByteArray();
}

void QDeviceParamsConfiguration::setValue(quint16 index, const QByteArray &value)
{
    if (index < m_values.size())
        m_values[index] = value;
}

void QDeviceParamsConfiguration::resetValues()
{
    m_values.clear();
    m_values.reserve(ValueCount);
    for (int i = 0; i < ValueCount; ++i)
        m_values.append(QByteArray());
}

QString QDeviceParamsConfiguration::paramName(quint16 index)
{
    return index < DescriptorCount ? translated(Rows[index].name) : QString();
}

QList<quint16> QDeviceParamsConfiguration::applicableParams() const
{
    QList<quint16> indexes;
    for (const PARAM_DESCRIPTOR_T &descriptor : m_descriptors) {
        if (descriptor.deviceTypes.contains(deviceType))
            indexes.append(quint16(descriptor.index));
    }
    return indexes;
}

void QDeviceParamsConfiguration::buildDescriptors()
{
    m_descriptors.clear();
    for (int i = 0; i < DescriptorCount; ++i) {
        const Row &row = Rows[i];
        PARAM_DESCRIPTOR_T d;
        d.index = i;
        d.name = translated(row.name);
        d.deviceTypes = deviceTypesOf(row.typeSet);
        d.kind = row.kind;
        d.defaultValue = row.defaultValue;
        d.minValue = row.minValue;
        d.maxValue = row.maxValue;
        if (row.kind == PARAM_KIND_BOOL) {
            d.items << translated(Off) << translated(On);
        } else {
            for (const char *item : row.items) {
                if (item)
                    d.items << translated(item);
            }
        }
        d.decimals = row.decimals;
        d.scale = row.scale;
        d.step = row.step;
        d.rangeText = translated(row.rangeText);
        d.unitText = translated(row.unitText);
        m_descriptors.append(d);
    }
}

QByteArray QDeviceParamsConfiguration::valueFromNumber(qint32 value)
{
    QByteArray bytes;
    for (int k = 0; k < 4; ++k) {
        const qint32 rest = value >> (8 * k);
        bytes.append(char(rest & 0xFF));
        if (rest == 0)
            break;
    }
    return bytes;
}

quint64 QDeviceParamsConfiguration::numberFromValue(const QByteArray &value)
{
    quint64 number = 0;
    const int count = qMin(value.size(), MaxNumberBytes);
    for (int i = 0; i < count; ++i)
        number |= quint64(quint8(value.at(i))) << (8 * i);
    return number;
}

quint8 QDeviceParamsConfiguration::wireByte(const QByteArray &value)
{
    return value.isEmpty() ? 0xFF : quint8(value.at(0));
}
