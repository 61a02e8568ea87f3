#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QStringList>

class QCommandLinkButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QShowEvent;
class QVBoxLayout;

// Frameless modal choice among texts, one command-link button per choice.
// Single choice: a click closes it. Multiple choice: check buttons confirmed
// by "Выбор". An empty selectedIndexes() means nothing was chosen.
class QChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    QChoiceDialog(QWidget *parent, bool multiple, QStringList choices, QString caption, QString text);

    void setCaption(QString caption);
    void setText(QString text);
    void setButtonIcon(int index, QIcon icon);
    QList<int> selectedIndexes() const;
    // Sizes the dialog to its choices within the available area (it does so
    // itself, on its screen, as it is shown): every choice whole, the
    // vertical scroll bar only when they do not all fit; a choice wider than
    // the area is cut with "…" and shown whole in its tooltip.
    void fitTo(const QRect &available);

    const QList<QCommandLinkButton *> &choiceButtons() const { return m_choiceButtons; }
    QCommandLinkButton *acceptButton() const { return m_acceptButton; }
    QCommandLinkButton *cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void acceptButtonClicked();
    void choiceButtonClicked(bool checked);
    void choiceButtonClicked();

private:
    void setChoices(QStringList choices, bool withSelectedIcon);

    QList<QCommandLinkButton *> m_choiceButtons;
    QStringList m_choiceTexts;
    QCommandLinkButton *m_acceptButton = nullptr;
    QCommandLinkButton *m_cancelButton = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QVBoxLayout *m_choicesLayout = nullptr;
    QLabel *m_captionLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QList<int> m_selected;
    bool m_multiple = false;
};
