#pragma once

#include <QDialog>

class QCircleProgressBar;
class QFrame;
class QLabel;

// How many remote-control places the stick and the current control unit use:
// one column per device with a pie gauge and the used, free and total
// counts. A capacity of 0 hides that device's column.
class QMemoryStatusDialog : public QDialog
{
    Q_OBJECT

public:
    // unitName: the control unit the second column shows, named under its title.
    QMemoryStatusDialog(QWidget *parent, int stickCapacity, int stickFree, int unitCapacity, int unitFree,
                        const QString &unitName = QString());
    ~QMemoryStatusDialog() override;

    // What a column shows for a device's figures: a device that reports more
    // free places than it has shows none used, never a negative count.
    struct Counts
    {
        int capacity = 0;
        int used = 0;
        int free = 0;
    };
    static Counts countsFor(int capacity, int free);

private:
    struct Column
    {
        QLabel *title = nullptr;
        QLabel *name = nullptr; // which device, when the title alone does not say
        QCircleProgressBar *gauge = nullptr;
        QLabel *usedSwatch = nullptr;
        QLabel *used = nullptr;
        QLabel *freeSwatch = nullptr;
        QLabel *free = nullptr;
        QFrame *horizontalLine = nullptr;
        QLabel *capacity = nullptr;
        QFrame *verticalLine = nullptr;
    };
    Column makeColumn(const QString &name, const QString &title, const QString &deviceName, int capacity, int free);
    static void hideColumn(const Column &column);
};
