#pragma once

#include <QMargins>
#include <QRect>

class QFileDialog;

// Widens a shown file dialog so that the size, type and date columns of its
// detail view show their headings and texts whole beside the name column,
// within the available area together with the window's frame; where the area
// is too narrow the name column gives way first, down to a few characters.
// A dialog that shows its files as a list is left as it is. The dialog stays
// centred where it was, inside the area.
void fitFileDialogColumns(QFileDialog *dialog, const QRect &available, const QMargins &frame);
