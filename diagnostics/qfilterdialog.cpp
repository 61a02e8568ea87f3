#include "diagnostics/qfilterdialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Title-bar heights left beside the title: the icon and up to three buttons.
constexpr int titleBarRoom = 4;

} // namespace

QFilterDialog::QFilterDialog(QWidget *parent, const QString &title, const QString &checkBoxText)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    m_lineEdit = new QLineEdit(this);
    m_checkBox = new QCheckBox(checkBoxText, this);
    m_checkBox->setVisible(!checkBoxText.isEmpty());
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_checkBox);

    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_applyButton = new QPushButton(tr("Применить"), this);
    m_cancelButton = new QPushButton(tr("Отмена"), this);
    row->addWidget(m_applyButton);
    row->addWidget(m_cancelButton);
    layout->addLayout(row);

    connect(m_applyButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Wide enough for the title bar to show the title whole: its font is the
    // window manager's, taken as the program's own in bold, with room for
    // the window's icon and buttons; never wider than the screen.
    QFont titleFont = font();
    titleFont.setBold(true);
    int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title)
        + titleBarRoom * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    if (const QScreen *shown = parent ? parent->screen() : QGuiApplication::primaryScreen())
        titleWidth = qMin(titleWidth, shown->availableGeometry().width() * 9 / 10);
    setMinimumWidth(titleWidth);
}

// The widgets are children of the dialog and go with it.
QFilterDialog::~QFilterDialog() = default;

QString QFilterDialog::text() const
{
    return m_lineEdit->text();
}

void QFilterDialog::setText(const QString &text)
{
    m_lineEdit->setText(text);
    m_lineEdit->selectAll();
}

void QFilterDialog::setChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

bool QFilterDialog::isChecked() const
{
    return m_checkBox->isChecked();
}
