#include "catalogue/metadata/brxTExiv2.h"
#include "foundation/app/brxTAppContext.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorix"));
    // Before any thread touches image metadata: exiv2's XMP parser is not thread-safe
    // until it is initialised once.
    brxTExiv2::Initialize();

    // Only the folder decides the edition, never the file name.
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath()) + QLatin1Char('/');
    const brxTAppContext context(brxTAppContext::ContextFromFolder(folder));

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(context.FFullName);
    auto *caption = new QLabel(context.FFullName, &window);
    caption->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(caption);
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
