#include "remotes/qrctablewidget.h"

QRCTableWidget::QRCTableWidget(QWidget *parent) : QTableWidget(parent) {}

QRCTableWidget::~QRCTableWidget() = default;
