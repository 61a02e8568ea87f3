#include "diagnostics/qrclogwidget.h"

QRCLogWidget::QRCLogWidget(QWidget *parent) : QListWidget(parent) {}

QRCLogWidget::~QRCLogWidget() = default;

void QRCLogWidget::addItem(const QString &line, int rcNumber, QRemoteControl::RC_SYSTEM_T system)
{
    Q_UNUSED(rcNumber)
    Q_UNUSED(system)
    QListWidget::addItem(line);
}
