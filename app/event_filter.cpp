#include "app/event_filter.h"

#include <QEvent>

Event_Filter::Event_Filter(QObject *parent) : QObject(parent) {}

Event_Filter::~Event_Filter() = default;

bool Event_Filter::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched || !event)
        return false;
    if (event->type() == QEvent::Resize) {
        emit table_resize();
        return true;
    }
    return false;
}
