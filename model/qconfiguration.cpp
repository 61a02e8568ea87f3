#include "model/qconfiguration.h"

#include "model/utf8text.h"

QConfiguration::QConfiguration(CONFIG_TYPE_T type, quint8 number, const QString &name)
    : name(name), number(number), m_type(type)
{
}

QConfiguration::~QConfiguration() = default;

void QConfiguration::setNameFromBytes(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    name = utf8Text(zero >= 0 ? bytes.left(zero) : bytes);
}

bool QConfiguration::isValidName(const QString &name)
{
    return name.size() >= MinNameLength && name.size() <= MaxNameLength;
}

int QConfiguration::maxNumber(int type)
{
    switch (type) {
    case CONFIG_TYPE_RC:
        return 254;
    case CONFIG_TYPE_PARAMS:
    case CONFIG_TYPE_EXEDEV:
    case CONFIG_TYPE_FLASH:
        return 15;
    case CONFIG_TYPE_LINK:
        return 63;
    default:
        return -1;
    }
}
