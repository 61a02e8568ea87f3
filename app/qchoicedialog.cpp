#include "app/qchoicedialog.h"

#include <QButtonGroup>
#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A choice that shows when it has the keyboard: command links are flat, and
// some styles (Fusion) then draw no focus mark at all.
class ChoiceButton : public QCommandLinkButton
{
public:
    using QCommandLinkButton::QCommandLinkButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QCommandLinkButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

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
    // Only a frame around the choices: the keyboard goes to the choices.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);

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

    // Reading order for Tab: the choices, then the buttons below them.
    QWidget *previous = nullptr;
    for (QWidget *next : m_choiceButtons) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    if (previous) {
        setTabOrder(previous, m_acceptButton);
        setTabOrder(m_acceptButton, m_cancelButton);
    }
}

void QChoiceDialog::setChoices(QStringList choices, bool withSelectedIcon)
{
    // The arrow keys move between the choices; the group checks nothing.
    auto *arrows = new QButtonGroup(this);
    arrows->setExclusive(false);
    for (const QString &text : choices) {
        auto *button = new ChoiceButton(text);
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
        arrows->addButton(button);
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
    // The first choice has the focus, marked as the keyboard's (Return
    // chooses it, Escape cancels).
    if (!m_choiceButtons.isEmpty() && !event->spontaneous()) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        m_choiceButtons.first()->setFocus(Qt::TabFocusReason);
    }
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
