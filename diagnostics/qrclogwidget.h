#pragma once

#include "model/qremotecontrol.h"

#include <QListWidget>
#include <QString>

// The list of radio events heard by the stick.
class QRCLogWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit QRCLogWidget(QWidget *parent = nullptr);
    ~QRCLogWidget() override;

    using QListWidget::addItem;
    // Appends the line as the last row and remembers which RC it names.
    void addItem(const QString &line, int rcNumber, QRemoteControl::RC_SYSTEM_T system);
};
