// Cutting a long name for display: a thousand cuts of a 10 MB name, beside
// one cut of the whole text and one pass over every character of it. The
// cut's cost is the bound's, so the thousand cuts stay near a single pass.

#include "model/shownname.h"
#include "model/textcut.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>

int main()
{
    const QString name(10 << 20, QChar(0x0416));

    QElapsedTimer clock;
    clock.start();
    qint64 letters = 0;
    for (const QChar c : name)
        letters += c.isLetter();
    const qint64 passNs = clock.nsecsElapsed();

    clock.restart();
    const QString once = textcut::head(name, ReadableNameMax);
    const qint64 headNs = clock.nsecsElapsed();

    clock.restart();
    qint64 shown = 0;
    for (int i = 0; i < 1000; ++i)
        shown += readableName(name).size();
    const qint64 cutsNs = clock.nsecsElapsed();

    std::printf("name: %d characters (%lld letters)\n", int(name.size()), letters);
    std::printf("one pass over the name:   %10.3f ms\n", passNs / 1e6);
    std::printf("one cut of the whole:     %10.3f ms (%d characters kept)\n", headNs / 1e6, int(once.size()));
    std::printf("1000 cuts for display:    %10.3f ms (%.3f ms each, %lld characters shown)\n", cutsNs / 1e6,
                cutsNs / 1e9, shown);
    std::printf("1000 cuts / one pass:     %10.2f\n", double(cutsNs) / double(std::max<qint64>(passNs, 1)));
    return readableName(name) == once ? 0 : 1;
}
