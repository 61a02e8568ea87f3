#pragma once

#include "model/qremotecontrol.h"

#include <QListWidget>
#include <QString>
#include <QVector>

class QEvent;

// The list of radio events heard by the stick; each row remembers which RC
// its message came from.
class QRCLogWidget : public QListWidget
{
    Q_OBJECT

public:
    struct Entry
    {
        int rcNumber = 0;
        QRemoteControl::RC_SYSTEM_T system = QRemoteControl::RC_SYSTEM_T(0);
    };

    explicit QRCLogWidget(QWidget *parent = nullptr);
    ~QRCLogWidget() override;

    QVector<Entry> entries;

    using QListWidget::addItem;

public slots:
    // Appends the line as the last row and remembers which RC it names.
    void addItem(const QString &line, int rcNumber, QRemoteControl::RC_SYSTEM_T system);
    void clearAll();

signals:
    void signal_show_tooltip(int row, int rcNumber, QRemoteControl::RC_SYSTEM_T system);

protected:
    bool event(QEvent *event) override;
    // Tooltip events reach the list through its viewport.
    bool viewportEvent(QEvent *event) override;

private:
    bool showTooltip(QEvent *event);
};
