#pragma once

#include <QObject>

class QAbstractItemView;
class QEvent;

// Shows the whole text of an item the view draws cut ("…") as the item's
// tooltip, where the item has none of its own. Lines are laid out once,
// when the pointer rests on one, not for every row.
class ElidedItemTip : public QObject
{
    Q_OBJECT

public:
    static ElidedItemTip *attach(QAbstractItemView *view);

    // Longer texts are shown with their middle left out.
    static constexpr int maxShown = 4000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ElidedItemTip(QAbstractItemView *view);

    QAbstractItemView *m_view;
};
