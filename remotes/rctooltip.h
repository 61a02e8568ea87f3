#pragma once
// The rich text of the remote-control tooltips.

#include "model/qremotecontrol.h"

#include <QImage>
#include <QString>

// The image as an <img> element carrying its PNG bytes inline (Base64 data
// URI); a null image gives the element with empty data.
QString image_to_html_img(QImage image);

// The tooltip of one remote control: owner text (escaped), photo, number,
// group, system, status, then others (the lines about other RC sets, as
// built by the caller from escaped names).
QString rc_tooltip_text(const QRemoteControl &rc, const QImage &photo, const QString &others);
