#include "app/qprogrampropertiesdialog.h"

#include <QGroupBox>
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

    setExtendedMode(false);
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
