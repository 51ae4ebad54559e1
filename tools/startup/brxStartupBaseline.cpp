// The yardstick of the start-up timing: a bare Qt Widgets program that shows one window
// with a line of text, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("StartupBaseline"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("File  Tools  Triggers  Workflows"), &window), 0, Qt::AlignLeft | Qt::AlignTop);
    window.resize(1000, 725);
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
