#include "diagnostics/qmemorystatusdialog.h"

#include "diagnostics/qcircleprogressbar.h"
#include "model/shownname.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// As wide as the widest name the stick keeps (30 bytes: 30 wide Latin
// letters, or 15 wide Cyrillic ones): a longer one, from a file, is cut
// rather than stretch the dialog.
int nameRoom(const QFontMetrics &metrics)
{
    return std::max(metrics.horizontalAdvance(QString(30, QLatin1Char('W'))),
                    metrics.horizontalAdvance(QString(15, QChar(0x0416))));
}

QLabel *swatch(QWidget *parent, const QColor &color)
{
    QPixmap image(8, 8);
    image.fill(color);
    auto *label = new QLabel(parent);
    label->setPixmap(image);
    label->setFixedSize(image.size());
    return label;
}

QFrame *line(QWidget *parent, QFrame::Shape shape)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QHBoxLayout *row(QLabel *swatch, QLabel *text)
{
    auto *layout = new QHBoxLayout;
    layout->addWidget(swatch);
    layout->addWidget(text);
    return layout;
}

} // namespace

QMemoryStatusDialog::QMemoryStatusDialog(QWidget *parent, int stickCapacity, int stickFree, int unitCapacity,
                                         int unitFree, const QString &unitName)
    : QDialog(parent, Qt::SplashScreen)
{
    setWindowTitle(tr("Состояние памяти"));
    setStyleSheet(QStringLiteral("QDialog {border: 2px solid black;border-radius: 5px;}"));

    auto *main = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("<h3>") + tr("Память устройств") + QStringLiteral("</h3>"), this);
    header->setObjectName(QStringLiteral("label_header"));
    main->addWidget(header, 0, Qt::AlignHCenter);

    auto *columns = new QHBoxLayout;
    main->addLayout(columns);
    const struct
    {
        const char *name;
        QString title;
        QString deviceName;
        int capacity;
        int free;
    } devices[2] = {{"stick", tr("USB-stick, пульты"), QString(), stickCapacity, stickFree},
                    {"unit", tr("Устройство"), unitName, unitCapacity, unitFree}};
    Column shown[2];
    for (int i = 0; i < 2; ++i) {
        shown[i] = makeColumn(QLatin1String(devices[i].name), devices[i].title, devices[i].deviceName,
                              devices[i].capacity, devices[i].free);
        auto *layout = new QVBoxLayout;
        const Column &c = shown[i];
        layout->addWidget(c.title, 0, Qt::AlignHCenter);
        layout->addWidget(c.name, 0, Qt::AlignHCenter);
        layout->addWidget(c.gauge);
        layout->addLayout(row(c.usedSwatch, c.used));
        layout->addLayout(row(c.freeSwatch, c.free));
        layout->addWidget(c.horizontalLine);
        layout->addWidget(c.capacity);
        columns->addLayout(layout);
        columns->addWidget(c.verticalLine);
    }

    auto *close = new QPushButton(tr("Закрыть"), this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    main->addWidget(close);

    shown[1].verticalLine->hide();
    const bool stickShown = stickCapacity != 0;
    const bool unitShown = unitCapacity != 0;
    if (!stickShown)
        hideColumn(shown[0]);
    if (!unitShown) {
        hideColumn(shown[1]);
        shown[0].verticalLine->hide();
    } else if (!shown[1].name->isHidden()) {
        // The stick's column keeps the name's line empty: the rows of the
        // two columns stay side by side.
        QSizePolicy policy = shown[0].name->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shown[0].name->setSizePolicy(policy);
    }
}

QMemoryStatusDialog::~QMemoryStatusDialog() = default;

QMemoryStatusDialog::Counts QMemoryStatusDialog::countsFor(int capacity, int free)
{
    Counts counts;
    counts.capacity = qMax(0, capacity);
    counts.free = qBound(0, free, counts.capacity);
    counts.used = counts.capacity - counts.free;
    return counts;
}

QMemoryStatusDialog::Column QMemoryStatusDialog::makeColumn(const QString &name, const QString &title,
                                                            const QString &deviceName, int capacity, int free)
{
    const Counts counts = countsFor(capacity, free);
    Column c;
    c.title = new QLabel(QStringLiteral("<h4>") + title + QStringLiteral("</h4>"), this);
    // The name as typed, on one line no wider than a column needs; whole
    // in its tool tip when cut.
    c.name = new QLabel(this);
    c.name->setTextFormat(Qt::PlainText);
    const QString shown = shownName(deviceName);
    const QString fitted = c.name->fontMetrics().elidedText(shown, Qt::ElideRight, nameRoom(c.name->fontMetrics()));
    c.name->setText(fitted);
    if (fitted != shown || isNameCut(deviceName))
        c.name->setToolTip(readableName(deviceName));
    c.name->setVisible(!deviceName.isEmpty());
    c.gauge = new QCircleProgressBar(this);
    c.gauge->setTextVisible(false);
    c.gauge->setMinimumSize(100, 100);
    c.gauge->setRange(0, counts.capacity);
    c.gauge->setValue(counts.used);
    c.usedSwatch = swatch(this, QCircleProgressBar::usedColor());
    c.used = new QLabel(tr("Занято:") + QLatin1Char(' ') + QString::number(counts.used), this);
    c.freeSwatch = swatch(this, QCircleProgressBar::freeColor());
    c.free = new QLabel(tr("Свободно:") + QLatin1Char(' ') + QString::number(counts.free), this);
    c.horizontalLine = line(this, QFrame::HLine);
    c.capacity = new QLabel(tr("Емкость:") + QLatin1Char(' ') + QString::number(counts.capacity), this);
    c.verticalLine = line(this, QFrame::VLine);

    c.title->setObjectName(QStringLiteral("label_%1Title").arg(name));
    c.name->setObjectName(QStringLiteral("label_%1Name").arg(name));
    c.gauge->setObjectName(QStringLiteral("gauge_%1").arg(name));
    c.used->setObjectName(QStringLiteral("label_%1Used").arg(name));
    c.free->setObjectName(QStringLiteral("label_%1Free").arg(name));
    c.capacity->setObjectName(QStringLiteral("label_%1Capacity").arg(name));
    c.verticalLine->setObjectName(QStringLiteral("line_%1").arg(name));
    return c;
}

void QMemoryStatusDialog::hideColumn(const Column &column)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{column.title, column.name, column.gauge, column.usedSwatch, column.used,
                                                           column.freeSwatch, column.free, column.horizontalLine,
                                                           column.capacity, column.verticalLine})
        widget->hide();
}
