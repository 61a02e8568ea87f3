// Bounded, one-line forms of configuration names for drawing.
#include "model/shownname.h"

#include "model/textcut.h"

namespace {

QString bounded(const QString &name, int max)
{
    // The cut looks only near the bound, whatever the name's length.
    QString text = textcut::head(name, max);
    for (QChar &c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QString shownName(const QString &name) { return bounded(name, ShownNameMax); }

QString readableName(const QString &name) { return bounded(name, ReadableNameMax); }

bool isNameCut(const QString &name) { return name.size() > ShownNameMax; }
