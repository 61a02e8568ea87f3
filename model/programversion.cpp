#include "model/programversion.h"

QString programVersionText()
{
    return QStringLiteral("0.64a");
}
