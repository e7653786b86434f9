// The application object: fixes the title and the icon and loads Qt's own texts in the user's
// language when it is created, reports every exception that escapes the handling of an event, and
// follows changes of the decimal mark.
#pragma once

#include <QApplication>

#include <memory>

class QAbstractNativeEventFilter;

namespace ui {

class ParvekApplication : public QApplication {
    Q_OBJECT

public:
    ParvekApplication(int& argc, char** argv);
    ~ParvekApplication() override;

    // The last net under every event handler: an exception that gets this far goes to
    // ShowFaultReport and the event loop goes on. Handlers of ours catch at their own edge.
    bool notify(QObject* receiver, QEvent* event) override;

    // Reads the decimal mark again; runs on every announced change of the system's settings.
    void ReloadDecimalMark();

protected:
    bool event(QEvent* event) override;

    // The decimal separator of the user's locale now; SystemDecimalSeparator() unless a test
    // stands in for the platform.
    virtual QString CurrentDecimalSeparator() const;

private:
#ifdef Q_OS_WIN
    std::unique_ptr<QAbstractNativeEventFilter> settingsChangeFilter_;
#endif
};

}  // namespace ui
