// A second baseline: a bare window that shows a caption and a button. Any window with text pays for Qt's font
// set-up (fontconfig, the first shaping), which the empty window never does.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window With Text"));
    window.resize(480, 133);
    new QLabel(QStringLiteral("Advanced Dungeons And Dragons"), &window);
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->move(8, 88);
    window.show();
    return QApplication::exec();
}
