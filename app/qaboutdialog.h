#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The "about" box: picture on the left; version and purpose, licence,
// components and developers on the right.
class QAboutDialog : public QDialog
{
    Q_OBJECT

public:
    QAboutDialog(QWidget *parent, QString version);

    QLabel *purposeLabel() const { return m_purpose; }
    QLabel *licenceLabel() const { return m_licence; }
    QLabel *componentsLabel() const { return m_components; }
    QLabel *developersLabel() const { return m_developers; }
    QPushButton *closeButton() const { return m_close; }

private:
    QLabel *m_picture = nullptr;
    QLabel *m_purpose = nullptr;
    QLabel *m_licence = nullptr;
    QLabel *m_components = nullptr;
    QLabel *m_developers = nullptr;
    QPushButton *m_close = nullptr;
};
