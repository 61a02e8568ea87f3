#pragma once

#include <QString>
#include <QTableWidget>

// The remote-control table of the control tab; reports tooltip requests.
class QRCTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit QRCTableWidget(QWidget *parent = nullptr);
    ~QRCTableWidget() override;

signals:
    // Row under the pointer for a tooltip; -1 = none.
    void signal_show_tooltip(int row);
    void signal_log_message(QString text);
};
