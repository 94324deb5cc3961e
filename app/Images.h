#pragma once
// The window's pictures, drawn as SVG and kept in the program's resources.

#include <QIcon>
#include <QList>
#include <QPixmap>

namespace qm {

// The image list of the toolbar and the menus, indices 0 to 11: open, reopen, format, save,
// save as, undo, redo, word wrap, comment indentation, alignment, splitting, about.
QList<QIcon> ImageList();
QIcon WindowIcon();
// The About window's two pictures, 216 x 170: tangled code, then the same code tidied.
QPixmap AboutPicture(int which);

}  // namespace qm
