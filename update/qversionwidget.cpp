#include "update/qversionwidget.h"

#include "model/textcut.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

QVersionWidget::QVersionWidget(QWidget *parent, const QString &text, const QIcon &buttonIcon,
                               const QImage &priorityImage)
    : QWidget(parent)
{
    m_image = new QLabel(this);
    setPriorityImage(priorityImage);
    m_text = new QLabel(this);
    // Version texts come from the update server: never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    setText(text);
    m_button = new QToolButton(this);
    m_button->setFixedSize(20, 20);
    m_button->setIconSize(QSize(16, 16));
    m_button->setIcon(buttonIcon);

    m_layout = new QHBoxLayout(this);
    m_layout->addWidget(m_image, 0);
    m_layout->addWidget(m_text, 64);
    m_layout->addWidget(m_button, 32);

    connect(m_button, &QToolButton::clicked, this, &QVersionWidget::buttonClicked);
}

QVersionWidget::~QVersionWidget() = default;

void QVersionWidget::setText(const QString &text)
{
    m_fullText = textcut::head(text, maxTextLength);
    // Line breaks and direction marks would make one text look like another.
    for (QChar &c : m_fullText)
        if (!c.isPrint())
            c = QLatin1Char(' ');
    const QFontMetrics metrics = m_text->fontMetrics();
    const QString shown = metrics.elidedText(m_fullText, Qt::ElideRight, metrics.averageCharWidth() * maxShownWidth);
    m_text->setText(shown);
    // A tooltip that looks like markup is read as markup: escaped inside
    // a paragraph of its own, it is shown as it stands.
    m_text->setToolTip(shown == m_fullText ? QString()
                                           : QStringLiteral("<p style='white-space:pre'>%1</p>")
                                                 .arg(m_fullText.toHtmlEscaped()));
}

void QVersionWidget::setButtonIcon(const QIcon &icon)
{
    m_button->setIcon(icon);
}

void QVersionWidget::setButtonVisible(bool visible)
{
    m_button->setVisible(visible);
}

void QVersionWidget::setPriorityImage(const QImage &image)
{
    if (image.isNull()) {
        m_image->setFixedSize(0, 0);
        m_image->clear();
        return;
    }
    m_image->setFixedSize(16, 16);
    m_image->setPixmap(QPixmap::fromImage(image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void QVersionWidget::setPriorityToolTip(const QString &text)
{
    m_image->setToolTip(text);
}
