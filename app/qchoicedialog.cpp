#include "app/qchoicedialog.h"

#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

QChoiceDialog::QChoiceDialog(QWidget *parent, bool multiple, QStringList choices, QString caption, QString text)
    : QDialog(parent)
    , m_multiple(multiple)
{
    setWindowFlags(Qt::SplashScreen);
    setStyleSheet(QStringLiteral("QDialog {border: 2px solid black;border-radius: 5px;}"));

    // Every part is a child of the dialog (directly or through a layout), so
    // Qt deletes each exactly once.
    m_mainLayout = new QVBoxLayout(this);
    m_choicesLayout = new QVBoxLayout;
    m_buttonRow = new QHBoxLayout;
    m_captionLabel = new QLabel(this);
    m_textLabel = new QLabel(this);
    m_scrollArea = new QScrollArea(this);
    m_acceptButton = new QCommandLinkButton(tr("Выбор"), this);
    m_cancelButton = new QCommandLinkButton(tr("Отмена"), this);

    m_mainLayout->addWidget(m_captionLabel);
    m_mainLayout->addWidget(m_textLabel);
    m_mainLayout->addWidget(m_scrollArea);
    m_mainLayout->addLayout(m_buttonRow);

    connect(m_cancelButton, &QCommandLinkButton::clicked, this, &QDialog::reject);
    connect(m_acceptButton, &QCommandLinkButton::clicked, this, &QChoiceDialog::acceptButtonClicked);

    m_captionLabel->setAlignment(Qt::AlignHCenter);
    m_captionLabel->setStyleSheet(QStringLiteral("QLabel{font-weight: bold;}"));
    m_textLabel->setWordWrap(true);

    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    setCaption(caption);
    setText(text);

    auto *column = new QWidget;
    column->setLayout(m_choicesLayout);
    m_scrollArea->setWidget(column);
    m_scrollArea->setWidgetResizable(true);

    setChoices(choices, true);

    m_acceptButton->setIcon(QIcon(QStringLiteral(":/images/yes.png")));
    m_cancelButton->setIcon(QIcon(QStringLiteral(":/images/fail.png")));
    m_buttonRow->addWidget(m_acceptButton);
    m_buttonRow->addWidget(m_cancelButton);
    m_cancelButton->setDefault(true);

    if (m_multiple)
        m_acceptButton->setEnabled(false);
    else
        m_acceptButton->hide();
}

void QChoiceDialog::setChoices(QStringList choices, bool withSelectedIcon)
{
    for (const QString &text : choices) {
        auto *button = new QCommandLinkButton(text);
        if (withSelectedIcon)
            button->setIcon(QIcon(QStringLiteral(":/images/selected.png")));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        if (m_multiple) {
            button->setCheckable(true);
            button->setChecked(false);
            connect(button, &QCommandLinkButton::clicked, this,
                    static_cast<void (QChoiceDialog::*)(bool)>(&QChoiceDialog::choiceButtonClicked));
        } else {
            connect(button, &QCommandLinkButton::clicked, this,
                    static_cast<void (QChoiceDialog::*)()>(&QChoiceDialog::choiceButtonClicked));
        }
        m_choiceButtons << button;
        m_choicesLayout->addWidget(button, 0, Qt::AlignTop);
    }
    m_choicesLayout->addStretch();
}

void QChoiceDialog::setCaption(QString caption)
{
    m_captionLabel->setText(caption);
    m_captionLabel->setVisible(!caption.isEmpty());
}

void QChoiceDialog::setText(QString text)
{
    m_textLabel->setText(text);
    m_textLabel->setVisible(!text.isEmpty());
}

void QChoiceDialog::setButtonIcon(int index, QIcon icon)
{
    if (index < 0 || index >= m_choiceButtons.size())
        return;
    m_choiceButtons.at(index)->setIcon(icon);
}

QList<int> QChoiceDialog::selectedIndexes() const
{
    return m_selected;
}

void QChoiceDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    adjustSize();
    if (QWidget *column = m_scrollArea->widget())
        column->adjustSize();
}

void QChoiceDialog::acceptButtonClicked()
{
    m_selected.clear();
    for (int i = 0; i < m_choiceButtons.size(); ++i) {
        if (m_choiceButtons.at(i)->isChecked())
            m_selected << i;
    }
    accept();
}

void QChoiceDialog::choiceButtonClicked(bool)
{
    bool any = false;
    for (QCommandLinkButton *button : qAsConst(m_choiceButtons))
        any = any || button->isChecked();
    m_acceptButton->setEnabled(any);
}

void QChoiceDialog::choiceButtonClicked()
{
    m_selected.clear();
    const int index = m_choiceButtons.indexOf(qobject_cast<QCommandLinkButton *>(sender()));
    if (index >= 0)
        m_selected << index;
    accept();
}
