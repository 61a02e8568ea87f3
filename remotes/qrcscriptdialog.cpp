#include "remotes/qrcscriptdialog.h"

#include "remotes/rcstate.h"

#include <QBrush>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QRCScriptDialog::QRCScriptDialog(QWidget *parent, const QList<QRemoteControl> &rcs)
    : QDialog(parent, Qt::SplashScreen)
{
    setStyleSheet(QStringLiteral("QDialog {border: 2px solid black;border-radius: 5px;}"));

    m_layout = new QVBoxLayout(this);
    m_caption = new QLabel(QStringLiteral("<h3>") + tr("Содержимое файла пультов") + QStringLiteral("</h3>"), this);
    m_caption->setAlignment(Qt::AlignHCenter);
    m_list = new QListWidget(this);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setWordWrap(true);
    // Every wrapped line is measured: a long list is laid out a part at a
    // time, so the dialog answers from its first part on.
    m_list->setLayoutMode(QListView::Batched);
    m_hint = new QLabel(tr("Данный файл пультов можно применить в одной из конфигураций пультов USB-stick. "
                           "Чтобы пульты также записались в блок управления, необходимо отключить "
                           "'Режим работы без БУ'."),
                        this);
    m_hint->setWordWrap(true);
    m_standAlone = new QCheckBox(tr("Режим работы без БУ"), this);
    m_apply = new QPushButton(tr("Применить"), this);
    m_close = new QPushButton(tr("Закрыть"), this);
    for (QWidget *widget : {static_cast<QWidget *>(m_caption), static_cast<QWidget *>(m_list),
                            static_cast<QWidget *>(m_hint), static_cast<QWidget *>(m_standAlone),
                            static_cast<QWidget *>(m_apply), static_cast<QWidget *>(m_close)})
        m_layout->addWidget(widget);
    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // An item is given its text and colour before it joins the list: an
    // item of a list that is told of a change looks for its own row.
    int n = 0;
    for (const QRemoteControl &rc : rcs) {
        auto *item = new QListWidgetItem(lineText(++n, rc));
        item->setBackground(QBrush(rc_state_colour(rc.active())));
        m_list->addItem(item);
    }
}

QRCScriptDialog::~QRCScriptDialog() = default;

void QRCScriptDialog::setStandAloneMode(bool on) { m_standAlone->setChecked(on); }

bool QRCScriptDialog::standAloneMode() const { return m_standAlone->isChecked(); }

QString QRCScriptDialog::lineText(int n, const QRemoteControl &rc)
{
    return QString::number(n)
        + tr(") Адрес: %1, Тип: %2, Владелец: %3, Активность: %4, Группа: %5 %6")
              .arg(QString::number(rc.id()), rc.systemName(), rc.ownerName(),
                   rc.active() ? tr("Да") : tr("Нет"), QString::number(rc.group()), QString());
}
