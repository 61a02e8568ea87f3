#include "diagnostics/qrclogwidget.h"

#include <QHelpEvent>

QRCLogWidget::QRCLogWidget(QWidget *parent) : QListWidget(parent) {}

QRCLogWidget::~QRCLogWidget() = default;

void QRCLogWidget::addItem(const QString &line, int rcNumber, QRemoteControl::RC_SYSTEM_T system)
{
    entries.append({rcNumber, system});
    QListWidget::addItem(line);
}

void QRCLogWidget::clearAll()
{
    entries.clear();
    clear();
}

bool QRCLogWidget::event(QEvent *event)
{
    return showTooltip(event) || QListWidget::event(event);
}

bool QRCLogWidget::viewportEvent(QEvent *event)
{
    return showTooltip(event) || QListWidget::viewportEvent(event);
}

bool QRCLogWidget::showTooltip(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // Only the row matters, whatever the column of the pointer.
        if (QListWidgetItem *item = itemAt(QPoint(20, help->pos().y()))) {
            const int r = row(item);
            if (r >= 0 && r < entries.size()) {
                emit signal_show_tooltip(r, entries.at(r).rcNumber, entries.at(r).system);
                event->accept();
                return true;
            }
        }
    }
    return false;
}
