#pragma once

#include <QObject>

class QEvent;

// Installed on the main window: turns its resize events into table_resize()
// so that the table columns follow the new width.
class Event_Filter : public QObject
{
    Q_OBJECT

public:
    explicit Event_Filter(QObject *parent = nullptr);
    ~Event_Filter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void table_resize();
};
