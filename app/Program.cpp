// quillmark-gui [FILE]: the desktop window; FILE is opened as if chosen in the Open dialog.

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "Desktop.h"
#include "Images.h"
#include "Main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QApplication::setWindowIcon(qm::WindowIcon());
    // The window speaks Chinese; so should Qt's own dialogs and buttons.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    qm::TQtDesktop desktop;
    qm::TMainForm window(desktop);
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.OpenChosenFile(arguments.at(1));
    return QApplication::exec();
}
