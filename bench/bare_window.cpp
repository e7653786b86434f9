// The yardstick for start-up: a bare Qt Widgets window of the program's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.setFixedSize(408, 453);
    window.show();
    return application.exec();
}
