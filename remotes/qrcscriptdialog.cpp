/*
 * Builds the dialog once, in its constructor: caption, list, hint, check box and two buttons
 * stacked in one column. A small list model keeps the RCs and answers the view's requests row by
 * row, taking the text from lineText() and the background from the RC's active state. Nothing here
 * changes an RC or writes one. The outcome is the dialog's result code together with the check
 * box, which is set and read from outside.
 */
#include "remotes/qrcscriptdialog.h"

#include "model/shownname.h"
#include "widgets/rcstate.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The file's RCs as the lines of the view, each made when the view asks for
// it: a list of 65,535 RCs costs the view a few bytes a line, not a copy of
// every owner.
class RcLines final : public QAbstractListModel
{
public:
    RcLines(const QList<QRemoteControl> &rcs, QObject *parent) : QAbstractListModel(parent), m_rcs(rcs) {}

    // The list is flat: a valid parent is one of the lines, and a line has no children.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rcs.size(); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rcs.size())
            return QVariant();
        const QRemoteControl &rc = m_rcs.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            // Rows count from 0 and the shown numbers from 1, so row 0 reads "1) ...".
            return QRCScriptDialog::lineText(index.row() + 1, rc);
        case Qt::BackgroundRole:
            return m_brushes[rc.active() ? 1 : 0];
        default:
            return QVariant();
        }
    }

private:
    const QList<QRemoteControl> m_rcs; // shares the caller's list
    const QBrush m_brushes[2] = {QBrush(rc_state_colour(false)), QBrush(rc_state_colour(true))};
};

} // namespace

QRCScriptDialog::QRCScriptDialog(QWidget *parent, const QList<QRemoteControl> &rcs)
    : QDialog(parent, Qt::SplashScreen)
{
    setStyleSheet(QStringLiteral("QDialog {border: 2px solid black;border-radius: 5px;}"));

    m_layout = new QVBoxLayout(this);
    m_caption = new QLabel(QStringLiteral("<h3>") + tr("Содержимое файла пультов") + QStringLiteral("</h3>"), this);
    m_caption->setAlignment(Qt::AlignHCenter);
    m_list = new QListView(this);
    // Lines wrap to the width of the view, so there is nothing to scroll sideways.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setWordWrap(true);
    // Every wrapped line is measured: a long list is laid out a part at a
    // time, so the dialog answers from its first part on.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not own its model, so the dialog is made its parent and deletes it.
    m_lines = new RcLines(rcs, this);
    m_list->setModel(m_lines);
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
}

QRCScriptDialog::~QRCScriptDialog() = default;

void QRCScriptDialog::setStandAloneMode(bool on) { m_standAlone->setChecked(on); }

bool QRCScriptDialog::standAloneMode() const { return m_standAlone->isChecked(); }

QString QRCScriptDialog::lineText(int n, const QRemoteControl &rc)
{
    // All the values go into one arg() call, which fills the markers in a single pass: an owner
    // named "%5" stays as typed instead of taking the group's number. The sixth value is empty, so
    // %6 leaves nothing behind the group.
    return QString::number(n)
        + tr(") Адрес: %1, Тип: %2, Владелец: %3, Активность: %4, Группа: %5 %6")
              .arg(QString::number(rc.id()), rc.systemName(), shownName(rc.ownerName()),
                   rc.active() ? tr("Да") : tr("Нет"), QString::number(rc.group()), QString());
}
