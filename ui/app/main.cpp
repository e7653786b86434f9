// Parvek_04: sets up the floating-point unit and the decimal mark, creates the application and
// its one window, and runs until the window is closed.
#include <QByteArray>

#include <memory>

#include "platform/decimal_mark_source.h"
#include "calc/floating_point_env.h"
#include "ui/window/main_window.h"
#include "parvek_application.h"
#include "platform_start_guard.h"
#include "session_bus.h"
#include "startup_failure.h"
#include "ui/controls/window_style.h"

int main(int argc, char* argv[]) {
    calc::ResetFloatingPoint();
    platform::LoadSystemDecimalMark();
    // The window takes its one scaling step itself, by its font's text height at the screen's dpi;
    // Qt's own scaling would report 96 dpi instead and stretch every pixel by a fractional factor.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    ui::PreventSessionBusAutolaunch();

    std::unique_ptr<ui::ParvekApplication> application;
    std::unique_ptr<ui::TForm1> Form1;
    try {
        {
            const ui::PlatformStartGuard noDisplay(argc, argv);
            application = std::make_unique<ui::ParvekApplication>(argc, argv);
        }
        ui::UseClassicStyle();
        // The window appears first; its pages are built once it is on the screen.
        Form1 = std::make_unique<ui::TForm1>(ui::TForm1::Content::BuiltWhenShown);
        Form1->show();
    } catch (...) {
        const ui::ExceptionDescription failure = ui::DescribeCurrentException();
        Form1.reset();
        ui::ShowStartupFailure(failure, argc, argv);
        return 1;
    }
    return application->exec();
}
