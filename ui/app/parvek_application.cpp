#include "parvek_application.h"

#include <QAbstractNativeEventFilter>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "ui/boxes/application_title.h"
#include "calc/decimal_mark.h"
#include "platform/decimal_mark_source.h"
#include "ui/boxes/fault_report.h"
#include "main_icon.h"
#include "qt_translations.h"

namespace ui {

#ifdef Q_OS_WIN
namespace {

// Windows announces new regional settings with WM_SETTINGCHANGE and a restarted shell with
// "TaskbarCreated"; both read the decimal mark again.
class SettingsChangeFilter final : public QAbstractNativeEventFilter {
public:
    explicit SettingsChangeFilter(ParvekApplication& application) : application_(application) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
        static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
        if (eventType == "windows_generic_MSG") {
            const UINT id = static_cast<const MSG*>(message)->message;
            if (id == WM_SETTINGCHANGE || id == taskbarCreated) application_.ReloadDecimalMark();
        }
        return false;
    }

private:
    ParvekApplication& application_;
};

}  // namespace
#endif

ParvekApplication::ParvekApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ApplicationTitle();
    setWindowIcon(MainIcon());
    LoadQtTranslations(*this);
    // The window is designed left to right, and stays so where Qt's translation for the language
    // would mirror it (Hebrew, Arabic, Persian); loading a translation decides that again, so after it.
    setLayoutDirection(Qt::LeftToRight);
#ifdef Q_OS_WIN
    settingsChangeFilter_ = std::make_unique<SettingsChangeFilter>(*this);
    installNativeEventFilter(settingsChangeFilter_.get());
#endif
}

ParvekApplication::~ParvekApplication() = default;

bool ParvekApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        ShowFaultReport(exception);
    } catch (...) {
        ShowFaultReport(std::exception());
    }
    return false;
}

void ParvekApplication::ReloadDecimalMark() { calc::LoadDecimalMark(CurrentDecimalSeparator().toStdString()); }

bool ParvekApplication::event(QEvent* event) {
    // Qt sends this when the platform reports new regional settings.
    if (event->type() == QEvent::LocaleChange) ReloadDecimalMark();
    return QApplication::event(event);
}

QString ParvekApplication::CurrentDecimalSeparator() const { return platform::SystemDecimalSeparator(); }

}  // namespace ui
