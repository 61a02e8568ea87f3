#pragma once
// The background an RC's state shows on wherever RCs are listed.

#include <QColor>

inline QColor rc_state_colour(bool active)
{
    return active ? QColor(0xA7, 0xE8, 0xC1) : QColor(0xF5, 0xB7, 0xB7);
}
