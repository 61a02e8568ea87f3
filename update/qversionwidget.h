#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// A table cell of the update dialog: a priority image, a version text and a
// small tool button.
class QVersionWidget : public QWidget
{
    Q_OBJECT

public:
    QVersionWidget(QWidget *parent, const QString &text, const QIcon &buttonIcon, const QImage &priorityImage);
    ~QVersionWidget() override;

    QLabel *imageLabel() const { return m_image; }
    QLabel *textLabel() const { return m_text; }
    QToolButton *button() const { return m_button; }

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
};
