/*
 * Turns SVG resources into the window's icons and pictures. Render draws one resource onto a
 * transparent pixmap of a given size, and Icon gathers six square renderings of it into one QIcon,
 * from which Qt picks the closest size. ImageList builds the toolbar and menu icons in the order
 * of kNames, and that order is what the image indices used elsewhere refer to.
 */
#include "Images.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qm {

namespace {

QPixmap Render(const QString& resource, QSize size) {
    QSvgRenderer renderer(resource);
    QPixmap pixmap(size);
    // A new QPixmap's contents are undefined; without this fill, whatever the SVG leaves blank
    // would show leftover pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

// Rendered at the usual icon sizes so that no size is scaled from a bitmap.
QIcon Icon(const QString& resource) {
    QIcon icon;
    for (int side : {16, 20, 24, 32, 48, 64})
        icon.addPixmap(Render(resource, QSize(side, side)));
    return icon;
}

}  // namespace

QList<QIcon> ImageList() {
    // A name's position here is its image index, so inserting a name shifts the index of every
    // image after it.
    static const char* const kNames[] = {"open",           "reopen", "format", "save",
                                         "saveas",         "undo",   "redo",   "wrap",
                                         "indentcomments", "align",  "split",  "about"};
    QList<QIcon> images;
    for (const char* name : kNames)
        images << Icon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(name)));
    return images;
}

QIcon WindowIcon() {
    return Icon(QStringLiteral(":/images/quillmark.svg"));
}

QPixmap AboutPicture(int which) {
    return Render(
        which == 0 ? QStringLiteral(":/images/tangled.svg") : QStringLiteral(":/images/tidy.svg"),
        QSize(216, 170));
}

}  // namespace qm
