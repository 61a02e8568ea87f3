#include "remotes/remotecontrols.h"

#include "configs/configurations.h"
#include "configs/qconfigregistry.h"
#include "model/qexedeviceconfiguration.h"
#include "model/qremotecontrolsconfiguration.h"
#include "remotes/qrcphotocache.h"
#include "remotes/rctooltip.h"
#include "model/shownname.h"

#include <QBuffer>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <QToolTip>

// Tooltips of the remote-control table and the radio-events list. Owner
// texts and set names come from the stick and the files, so they are escaped
// before they go into the rich text; the photo travels inside the text as a
// data URI, never as a path.

namespace {

// The platform's tooltip window may take a moment to go or come; a tooltip
// it never shows must not hold the GUI thread.
constexpr int tooltipWaitMs = 600;
constexpr int tooltipPollMs = 10;
// A photo still being read is waited for this long before the tooltip shows
// without it; it is put in when it comes.
constexpr int tooltipPhotoWaitMs = 300;

void waitTooltipVisible(bool visible)
{
    if (QToolTip::isVisible() == visible)
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, visible] {
        if (QToolTip::isVisible() == visible)
            loop.quit();
    });
    poll.start(tooltipPollMs);
    QTimer::singleShot(tooltipWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void hideTooltip()
{
    QToolTip::showText(QPoint(0, 0), QString());
}

QString statusText(bool active)
{
    return active ? QStringLiteral("<span style='color:green'>")
                        + QCoreApplication::translate("QRemoteControl", "Активен") + QStringLiteral("</span>")
                  : QStringLiteral("<span style='color:red'>")
                        + QCoreApplication::translate("QRemoteControl", "Заблокирован") + QStringLiteral("</span>");
}

} // namespace

QString image_to_html_img(QImage image)
{
    QByteArray png;
    if (!image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    return QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(png.toBase64()));
}

QString rc_tooltip_text(const QRemoteControl &rc, const QImage &photo, const QString &others)
{
    const QString bold = QStringLiteral("<b>");
    const QString unbold = QStringLiteral("</b>");
    return QStringLiteral("<p align=center><h3>%1</h3></p><table><tr><td>%2</td><td><nobr>%3</nobr><br>"
                          "<nobr>%4</nobr><br><nobr>%5</nobr><br><nobr>%6</nobr>%7</td></tr></table>")
        .arg(rc.ownerName().toHtmlEscaped(), image_to_html_img(photo),
             bold + RemoteControls::tr("Пульт ") + unbold + RemoteControls::tr("№") + QString::number(rc.id()),
             bold + RemoteControls::tr("Группа: ") + unbold + QString::number(rc.group()),
             bold + RemoteControls::tr("Тип: ") + unbold + rc.systemName().toHtmlEscaped(),
             bold + RemoteControls::tr("Статус: ") + unbold + statusText(rc.active()), others);
}

void RemoteControls::ui_show_rc_tooltip(int row)
{
    if (row == m_lastTooltipRow)
        return;
    m_lastTooltipRow = row;
    const int index = rc_index_of_row(row);
    if (index < 0) {
        hideTooltip();
        return;
    }

    const QRemoteControlsConfiguration *shown = nullptr;
    if (m_tableKind == DATA_SOURCE_MODEM) {
        shown = currentRcSet(m_configs.registry());
        if (!shown)
            return;
    } else if (m_tableKind == DATA_SOURCE_EXEDEV) {
        const QExeDeviceConfiguration *unit = currentExeDevice(m_configs.registry());
        if (!unit) {
            hideTooltip();
            return;
        }
        shown = &unit->remoteControls;
    } else {
        return;
    }
    if (index >= shown->remoteControls().size()) {
        hideTooltip();
        return;
    }

    // The tooltip may show only once the photo is read: everything needed
    // from the shown list is taken now.
    const QRemoteControl rc = shown->remoteControls().at(index);
    const int skipped = m_tableKind == DATA_SOURCE_MODEM ? shown->number : -1;

    QString others;
    for (const QConfiguration *c : m_configs.registry().configurationsOfType(QConfiguration::CONFIG_TYPE_RC)) {
        const auto *set = dynamic_cast<const QRemoteControlsConfiguration *>(c);
        if (!set || (skipped >= 0 && set->number == skipped))
            continue;
        for (const QRemoteControl &r : set->remoteControls()) {
            if (r.id() != rc.id() || r.system() != rc.system())
                continue;
            if (others.isEmpty())
                others = QStringLiteral("<br><br><b>%1</b>").arg(tr("Присутствие в других наборах пультов:"));
            others += QStringLiteral("<br><nobr>%1: %2, %3</nobr>")
                          .arg(shownName(set->name).toHtmlEscaped(), tr("Группа %1").arg(r.group()), statusText(r.active()));
        }
    }

    show_photo_tooltip(row, int(rc.id()), int(rc.system()), true,
                       [rc, others](const QImage &photo) { return rc_tooltip_text(rc, photo, others); });
}

void RemoteControls::ui_show_rc_log_tooltip(int row, int number, QRemoteControl::RC_SYSTEM_T system)
{
    if (row == m_lastTooltipRow)
        return;
    m_lastTooltipRow = row;
    show_photo_tooltip(row, number, int(system), false, [](const QImage &photo) { return image_to_html_img(photo); });
}

void RemoteControls::show_photo_tooltip(int row, int serial, int system, bool waitShown,
                                        const std::function<QString(const QImage &)> &text)
{
    m_tooltipPhotoTimer.stop();
    m_pendingTooltip = PendingTooltip();
    const QImage photo = m_photoCache ? m_photoCache->bigPhoto(serial, system) : QImage();
    if (m_photoCache && m_photoCache->isReading(serial, system, true)) {
        // The photo is read beside the window: nothing here waits for it.
        m_pendingTooltip = PendingTooltip{row, QRCPhotoCache::photoKey(serial, system), false, waitShown, text};
        hideTooltip();
        m_tooltipPhotoTimer.start(tooltipPhotoWaitMs);
        return;
    }
    show_tooltip_text(text(photo), waitShown);
}

void RemoteControls::show_tooltip_text(const QString &text, bool waitShown)
{
    hideTooltip();
    waitTooltipVisible(false);
    QToolTip::showText(QCursor::pos(), text);
    if (waitShown)
        waitTooltipVisible(true);
}

void RemoteControls::pending_tooltip_due()
{
    const PendingTooltip pending = m_pendingTooltip;
    if (pending.row < 0 || pending.shown || pending.row != m_lastTooltipRow)
        return;
    m_pendingTooltip.shown = true;
    show_tooltip_text(pending.text(QImage()), pending.waitShown);
}

void RemoteControls::tooltip_photo_read(qint64 key)
{
    const PendingTooltip pending = m_pendingTooltip;
    if (pending.row < 0 || pending.key != key || !m_photoCache)
        return;
    const int serial = QRCPhotoCache::serialOf(key);
    const int system = QRCPhotoCache::systemOf(key);
    if (m_photoCache->isReading(serial, system, true))
        return;
    m_tooltipPhotoTimer.stop();
    m_pendingTooltip = PendingTooltip();
    // The mouse has left the row, or the tooltip shown without the photo
    // has gone by itself: nothing is shown.
    if (pending.row != m_lastTooltipRow || (pending.shown && !QToolTip::isVisible()))
        return;
    show_tooltip_text(pending.text(m_photoCache->bigPhoto(serial, system)), pending.waitShown);
}
