// The bare window with one of each standard control the program's window shows on its first page,
// in the same two typefaces: what text and controls cost at start-up before any code of the program
// runs, the floor beside which the program's own start-up is judged.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("controls_window"));
    window.setFixedSize(408, 453);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);

    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(8, 8, 393, 441);
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("Vas по доб. массе"));
    tabs->addTab(new QWidget, QStringLiteral("О программе"));

    auto* label = new QLabel(QStringLiteral("Частота резонанса Fs, Гц"), page);
    label->move(8, 8);
    auto* field = new QLineEdit(page);
    field->setGeometry(8, 28, 100, 21);
    QFont buttonFont = font;
    buttonFont.setPixelSize(16);
    buttonFont.setBold(true);
    auto* button = new QPushButton(QStringLiteral("Расчет"), page);
    button->setFont(buttonFont);
    button->setGeometry(8, 60, 100, 30);
    buttonFont.setItalic(true);
    auto* italicButton = new QPushButton(QStringLiteral("Очистить"), page);
    italicButton->setFont(buttonFont);
    italicButton->setGeometry(116, 60, 100, 30);

    window.show();
    return application.exec();
}
