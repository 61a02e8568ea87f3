#include "app/qprogrampropertiesdialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

QProgramPropertiesDialog::QProgramPropertiesDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Настройки"));

    // Everything is owned through Qt's parents and layouts.
    auto *mainLayout = new QVBoxLayout(this);
    auto *buttonRow = new QHBoxLayout;
    m_apply = new QPushButton(tr("Применить"), this);
    m_cancel = new QPushButton(tr("Отменить"), this);
    auto *group = new QGroupBox(tr("Интерфейс программы"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_simplified = new QRadioButton(tr("Упрощенный интерфейс пользователя"), group);
    m_extended = new QRadioButton(tr("Расширенный интерфейс пользователя"), group);

    mainLayout->addWidget(group);
    mainLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    mainLayout->addLayout(buttonRow);
    buttonRow->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_apply);
    buttonRow->addWidget(m_cancel);
    groupLayout->addWidget(m_simplified);
    groupLayout->addWidget(m_extended);

    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // One choice of two; Return applies it wherever the focus is.
    auto *choices = new QButtonGroup(this);
    choices->setExclusive(true);
    choices->addButton(m_simplified);
    choices->addButton(m_extended);
    for (QRadioButton *button : {m_simplified, m_extended})
        button->installEventFilter(this);
    m_apply->setDefault(true);
    setTabOrder(m_simplified, m_extended);
    setTabOrder(m_extended, m_apply);
    setTabOrder(m_apply, m_cancel);

    setExtendedMode(false);
}

void QProgramPropertiesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus starts on the option that is chosen, and shows.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QRadioButton *chosen = m_extended->isChecked() ? m_extended : m_simplified;
    chosen->setFocus(Qt::TabFocusReason);
}

// An arrow moves to the other option and chooses it, from whichever option
// has the focus (Qt only does so from the checked one).
bool QProgramPropertiesDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_simplified || watched == m_extended)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        QRadioButton *target = nullptr;
        if (key == Qt::Key_Down || key == Qt::Key_Right)
            target = watched == m_simplified ? m_extended : nullptr;
        else if (key == Qt::Key_Up || key == Qt::Key_Left)
            target = watched == m_extended ? m_simplified : nullptr;
        else
            return QDialog::eventFilter(watched, event);
        if (target) {
            target->setChecked(true);
            target->setFocus(key == Qt::Key_Up || key == Qt::Key_Left ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void QProgramPropertiesDialog::setExtendedMode(bool extended)
{
    m_extended->setChecked(extended);
    m_simplified->setChecked(!extended);
}

bool QProgramPropertiesDialog::extendedMode() const
{
    return m_extended->isChecked();
}
