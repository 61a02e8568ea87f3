#include "app/qaboutdialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

QAboutDialog::QAboutDialog(QWidget *parent, QString version)
    : QDialog(parent)
{
    // Layouts, labels and spacers belong to the dialog through Qt's
    // ownership; nothing is deleted by hand.
    auto *mainLayout = new QHBoxLayout(this);
    auto *rightColumn = new QVBoxLayout;
    auto *buttonRow = new QHBoxLayout;
    m_picture = new QLabel(this);
    m_purpose = new QLabel(this);
    m_licence = new QLabel(this);
    m_components = new QLabel(this);
    m_developers = new QLabel(this);
    m_close = new QPushButton(this);

    setWindowTitle(tr("О программе"));
    setWindowIcon(QIcon(QStringLiteral(":/images/logo.gif")));
    setModal(true);

    mainLayout->addWidget(m_picture);
    mainLayout->addLayout(rightColumn);
    rightColumn->addWidget(m_purpose);
    rightColumn->addWidget(m_licence);
    rightColumn->addWidget(m_components);
    rightColumn->addWidget(m_developers);
    rightColumn->addLayout(buttonRow);
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(m_close);
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_licence->setWordWrap(true);
    m_components->setWordWrap(true);
    m_developers->setWordWrap(true);

    m_close->setText(tr("Закрыть"));
    m_picture->setPixmap(QPixmap(QStringLiteral(":/images/kivo.jpg")));

    const QString systems = QStringLiteral("<b>") + tr("Tessel") + QStringLiteral("</b>") + QStringLiteral(", ")
        + QStringLiteral("<b>") + tr("Lumen 2") + QStringLiteral("</b>");
    const QString series = QStringLiteral("<b>") + tr("4730pro") + QStringLiteral("</b>");
    m_purpose->setText(QStringLiteral("<b>") + tr("Версия программы") + QStringLiteral("</b>: ") + version
                       + QStringLiteral("<br><b>") + tr("Назначение программы") + QStringLiteral("</b>: ")
                       + tr("Организация доступа пультов %1 к блокам управления серии %2 посредством USB-stick")
                             .arg(systems, series));

    m_licence->setText(QStringLiteral("<b>") + tr("Лицензия") + QStringLiteral(":</b><br>")
                       + tr("Программа распространяется на условиях лицензии BSD из трёх пунктов: "
                            "разрешается повторное распространение и использование как в виде исходного кода, "
                            "так и в двоичной форме, с изменениями или без, при сохранении уведомления об "
                            "авторском праве, этого списка условий и отказа от гарантий; имена авторов не могут "
                            "использоваться для продвижения производных продуктов без их письменного разрешения. "
                            "Программа предоставляется «как есть», без каких-либо гарантий."));

    m_components->setText(
        QStringLiteral("<b>") + tr("Используемые внешние компоненты") + QStringLiteral(":</b>")
        + tr("<br>1. Средства разработки и библиотеки Qt5 (лицензия LGPL 2.1), "
             "<a href=\"https://www.qt.io\">www.qt.io</a>"
             "<br>2. Библиотека QtSingleApplication для Qt5 (лицензия LGPL 2.1), "
             "<a href=\"https://www.qt.io\">www.qt.io</a>"
             "<br>3. Библиотека Qwt6 для Qt5 (лицензия Qwt License 1.0(LGPL 2.1 с исключениями)), "
             "<a href=\"https://qwt.sourceforge.io\">qwt.sourceforge.io</a>"
             "<br>4. Анимированные иконки (лицензия Free for personal and commercial use), "
             "<a href=\"https://loading.io\">loading.io</a>"));
    m_components->setOpenExternalLinks(true);

    m_developers->setText(QStringLiteral("<b>") + tr("Разработчики:") + QStringLiteral("</b><br>")
                          + tr("Программа Portivo - группа разработки программного обеспечения") + QStringLiteral("<br>")
                          + tr("USB-stick - группа разработки электроники") + QStringLiteral("<br>")
                          + tr("Радиомодуль - группа разработки радиоустройств") + QStringLiteral("<br><b>")
                          + QStringLiteral("Kivo Electronics, 2014-2026") + QStringLiteral("</b>"));

    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}
