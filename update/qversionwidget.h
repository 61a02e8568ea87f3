#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// A table cell of the update dialog: a priority image, a version text and a
// small tool button. The text comes from the update server: it is shown as
// plain text, cut to a length and elided to a width, with what is kept of
// it in the tooltip when it does not fit.
class QVersionWidget : public QWidget
{
    Q_OBJECT

public:
    // Characters of a text that are kept at all, and the width it may take
    // in average characters.
    static constexpr int maxTextLength = 64;
    static constexpr int maxShownWidth = 20;

    QVersionWidget(QWidget *parent, const QString &text, const QIcon &buttonIcon, const QImage &priorityImage);
    ~QVersionWidget() override;

    QLabel *imageLabel() const { return m_image; }
    QLabel *textLabel() const { return m_text; }
    QToolButton *button() const { return m_button; }
    // The text as given, up to its length limit.
    QString text() const { return m_fullText; }

signals:
    void buttonClicked();

public slots:
    void setText(const QString &text);
    void setButtonIcon(const QIcon &icon);
    void setButtonVisible(bool visible);
    void setPriorityImage(const QImage &image);
    void setPriorityToolTip(const QString &text);

private:
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_image = nullptr;
    QLabel *m_text = nullptr;
    QToolButton *m_button = nullptr;
    QString m_fullText;
};
