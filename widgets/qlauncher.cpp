/*
 * Keeps one process-wide choice of launcher: the installed one, which is never deleted here, or
 * else a desktop launcher built on the first call to current().
 */
#include "widgets/qlauncher.h"

#include "widgets/qdesktoplauncher.h"

namespace {

QLauncher *installed = nullptr;

} // namespace

QLauncher::~QLauncher() = default;

bool QLauncher::openUrl(const QUrl &url, std::function<void()> failedLater)
{
    Q_UNUSED(failedLater)
    return openUrl(url);
}

QLauncher &QLauncher::current()
{
    static QDesktopLauncher desktop;
    return installed ? *installed : desktop;
}

QLauncher *QLauncher::install(QLauncher *launcher)
{
    QLauncher *previous = installed;
    installed = launcher;
    return previous;
}
