#pragma once

#include <QMargins>
#include <QRect>

class QFileDialog;

// Widens a shown file dialog so that the size, type and date columns of its
// detail view show their headings and texts whole beside the name column,
// within the available area together with the window's frame; where the area
// is too narrow the name column gives way first, down to a few characters.
// A dialog that shows its files as a list is left as it is. Given in its
// show event, the dialog is then centred on its parent at the new size; one
// on the screen already stays centred where it was, inside the area.
void fitFileDialogColumns(QFileDialog *dialog, const QRect &available, const QMargins &frame);
