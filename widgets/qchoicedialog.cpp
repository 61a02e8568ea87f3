#include "widgets/qchoicedialog.h"

#include "model/textcut.h"

#include <QButtonGroup>
#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A choice that shows when it has the keyboard: command links are flat, and
// some styles (Fusion) then draw no focus mark at all.
class ChoiceButton : public QCommandLinkButton
{
public:
    using QCommandLinkButton::QCommandLinkButton;

    // A command link leaves its title a few pixels from its right edge, far
    // less than on its left; the style's button margin keeps a long choice
    // off the edge and off the focus mark.
    QSize sizeHint() const override
    {
        return QCommandLinkButton::sizeHint() + QSize(style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this), 0);
    }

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

// A choice whole when its button is at most widest wide, else cut to fit,
// whole (to a bound) in its tooltip. A name from a file can be of any
// length.
void showChoice(QCommandLinkButton *button, const QString &text, int widest)
{
    // Its size hint is the widget's own (protected in the button's class).
    const QWidget *widget = button;
    button->setText(text);
    button->setToolTip(QString());
    if (text.isEmpty() || widget->sizeHint().width() <= widest)
        return;
    // No screen shows more of one line.
    constexpr int Longest = 500;
    int low = 0;
    int high = std::min(int(text.size()), Longest);
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        button->setText(textcut::head(text, mid));
        if (widget->sizeHint().width() <= widest)
            low = mid;
        else
            high = mid - 1;
    }
    button->setText(textcut::head(text, low));
    // Escaped: the text is the file's, not markup of the program's.
    const QString whole = textcut::head(text, 2 * Longest);
    button->setToolTip(QStringLiteral("<p>%1</p>").arg(whole.toHtmlEscaped()));
}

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

    // The vertical scroll bar shows only when the choices do not fit the
    // screen; a bar for one or two choices only narrows them.
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
        m_choiceTexts << text;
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

void QChoiceDialog::fitTo(const QRect &available)
{
    QWidget *column = m_scrollArea->widget();
    if (!column)
        return;
    const QMargins outer = m_mainLayout->contentsMargins();
    const QMargins inner = m_choicesLayout->contentsMargins();
    const int frame = 2 * m_scrollArea->frameWidth();
    const int bar = m_scrollArea->verticalScrollBar()->sizeHint().width();
    const int widest = available.width() - outer.left() - outer.right() - frame - bar - inner.left() - inner.right();
    for (int i = 0; i < m_choiceButtons.size(); ++i)
        showChoice(m_choiceButtons.at(i), m_choiceTexts.at(i), widest);

    // The whole column of choices at their own sizes, the style's margins
    // around them.
    m_scrollArea->setMinimumSize(0, 0);
    column->updateGeometry();
    const QSize choices = column->sizeHint() + QSize(frame, frame);
    auto fitted = [this, &available](const QSize &area) {
        m_scrollArea->setMinimumSize(area);
        const QSize hint = m_mainLayout->totalSizeHint().expandedTo(m_mainLayout->totalMinimumSize());
        const int width = std::min(hint.width(), available.width());
        const int height = m_mainLayout->hasHeightForWidth() ? m_mainLayout->totalHeightForWidth(width) : hint.height();
        return QSize(width, height);
    };
    QSize size = fitted(choices);
    if (size.height() > available.height()) {
        // Too many for the screen: they scroll, beside a bar of their own.
        const int row = m_choiceButtons.isEmpty() ? 0 : static_cast<QWidget *>(m_choiceButtons.first())->sizeHint().height();
        const int height = std::max(row + frame, choices.height() - (size.height() - available.height()));
        size = fitted(QSize(choices.width() + bar, height));
        size.setHeight(std::min(size.height(), available.height()));
    }
    // The dialog's least size follows the new one at once, so that it may
    // also shrink (fitted before to a larger screen).
    m_mainLayout->activate();
    resize(size);
}

void QChoiceDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        m_scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Sized before the dialog centres itself, on the screen it opens on.
        const QWidget *over = parentWidget() ? parentWidget()->window() : this;
        if (const QScreen *screen = over->screen())
            fitTo(screen->availableGeometry());
    }
    QDialog::showEvent(event);
    // The first choice has the focus, marked as the keyboard's (Return
    // chooses it, Escape cancels).
    if (!m_choiceButtons.isEmpty() && !event->spontaneous()) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        m_choiceButtons.first()->setFocus(Qt::TabFocusReason);
    }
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
