// The report of an exception that leaves the start-up sequence: the "Application Error" box,
// after which the process ends with exit code 1.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ui {

struct ExceptionDescription {
    QString className;
    QString message;
};

// The class name and message of the exception being handled; call it inside a catch block.
// Program exceptions give their own class name, others their C++ type name.
ExceptionDescription DescribeCurrentException();

// "Exception <class> in module <module> at <address>.", a line feed, then the message with a
// "." added when it is not empty and does not already end in one.
QString StartupFailureText(const ExceptionDescription& failure, const QString& module, quintptr address);

// Shows the box and returns once it is closed; makes an application object for it when the
// failure left none.
void ShowStartupFailure(const ExceptionDescription& failure, int& argc, char** argv);

}  // namespace ui
