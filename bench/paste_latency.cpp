// The cost of a long text in an input field: a Ctrl+V paste of it, the keystrokes typed after it,
// and the click that reports it in the notice box, each timed until the screen shows the result.
// A paste the field refuses is timed until its notice is painted; "notice" is then -1.
// Usage: paste_latency [LENGTH...]   (on any Qt platform; lengths in characters)
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/controls/input_field.h"
#include "ui/window/main_window.h"
#include "ui/controls/push_button.h"

namespace {

double Milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// One run: the field's length after the paste, and the milliseconds of each step.
struct Run {
    qsizetype held = 0;
    double paste = 0;
    double keystrokeMedian = 0;
    double keystrokeMax = 0;
    double notice = -1;
};

Run Measure(qsizetype length) {
    ui::TForm1 window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "the window did not become active\n");
    for (ui::InputField* field : {window.Edit2, window.Edit3, window.Edit4}) field->setText(QStringLiteral("1"));
    window.Edit1->setFocus(Qt::TabFocusReason);

    // Every box that opens is repainted, timed from the last restart of the timer, and closed: the
    // notice of the click, and any notice that refuses a paste or a keystroke.
    Run run;
    QElapsedTimer timer;
    double boxShown = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible()) return;
        box->repaint();
        boxShown = Milliseconds(timer);
        box->close();
    });
    poll.start(0);

    QApplication::clipboard()->setText(QString(length - 1, u'1') + u'x');
    timer.start();
    QTest::keyClick(window.Edit1, Qt::Key_V, Qt::ControlModifier);
    window.Edit1->repaint();
    run.paste = Milliseconds(timer);
    run.held = window.Edit1->text().size();

    // Each keystroke takes the last character away or types a digit at the end, and the field
    // repaints.
    std::vector<double> keystrokes;
    for (int i = 0; i < 20; ++i) {
        timer.restart();
        QTest::keyClick(window.Edit1, i % 2 == 0 ? Qt::Key_Backspace : Qt::Key_5);
        window.Edit1->repaint();
        keystrokes.push_back(Milliseconds(timer));
    }
    std::sort(keystrokes.begin(), keystrokes.end());
    run.keystrokeMedian = keystrokes[keystrokes.size() / 2];
    run.keystrokeMax = keystrokes.back();

    // A refused paste left the field without the text, and its click would report nothing.
    if (run.held != length) return run;
    boxShown = -1;
    timer.restart();
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    run.notice = boxShown;
    return run;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::vector<qsizetype> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(QByteArray(argv[i]).toLongLong());
    if (lengths.empty()) lengths = {1000, 10000, 32767, 100000, 1000000};

    std::printf("%-9s %-9s %10s %14s %14s %10s   (ms, platform %s)\n", "length", "held", "paste", "key median",
                "key max", "notice", qPrintable(QGuiApplication::platformName()));
    for (const qsizetype length : lengths) {
        const Run run = Measure(length);
        std::printf("%-9lld %-9lld %10.1f %14.1f %14.1f %10.1f\n", static_cast<long long>(length),
                    static_cast<long long>(run.held), run.paste, run.keystrokeMedian, run.keystrokeMax, run.notice);
        std::fflush(stdout);
    }
    return 0;
}
