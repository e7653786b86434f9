/*
 * Turns the exception in flight into two plain strings, formats them as one text and shows it in a
 * modal box. DescribeCurrentException has to run while the exception is still being handled, since
 * it rethrows it to sort it by type. Its result holds no reference to the exception, so the text
 * and the box can be made after the handler ends.
 */
#include "startup_failure.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdlib>
#include <exception>
#include <optional>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include "calc/exceptions.h"

namespace ui {

namespace {

QString TypeName(const std::type_info* type) {
    if (type == nullptr) return QStringLiteral("unknown");
#if defined(__GNUG__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        const QString name = QString::fromUtf8(demangled);
        // __cxa_demangle allocates its result with malloc, so it is released with free once
        // copied.
        std::free(demangled);
        return name;
    }
#endif
    return QString::fromUtf8(type->name());
}

const std::type_info* CurrentExceptionType() {
#if defined(__GNUG__)
    return abi::__cxa_current_exception_type();
#else
    return nullptr;
#endif
}

}  // namespace

ExceptionDescription DescribeCurrentException() {
    try {
        throw;
    } catch (const calc::Exception& exception) {
        return {QString::fromUtf8(exception.ClassName()), QString::fromStdString(exception.Message())};
    } catch (const std::exception& exception) {
        // typeid on the reference gives the dynamic type, such as std::runtime_error, not
        // std::exception.
        return {TypeName(&typeid(exception)), QString::fromUtf8(exception.what())};
    } catch (...) {
        return {TypeName(CurrentExceptionType()), QString()};
    }
}

QString StartupFailureText(const ExceptionDescription& failure, const QString& module, quintptr address) {
    const QString fullStop =
        failure.message.isEmpty() || failure.message.endsWith(u'.') ? QString() : QStringLiteral(".");
    // One arg call fills all five places in a single pass, so a "%1" inside the message stays as
    // text.
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
        .arg(failure.className, module,
             QStringLiteral("%1").arg(address, int(2 * sizeof(void*)), 16, QChar(u'0')).toUpper(), failure.message,
             fullStop);
}

void ShowStartupFailure(const ExceptionDescription& failure, int& argc, char** argv) {
    // Declared before the box, so an application made here outlives it.
    std::optional<QApplication> application;
    if (QApplication::instance() == nullptr) application.emplace(argc, argv);

    // The C++ runtime does not keep the address an exception was thrown from: the box names 0.
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), StartupFailureText(failure, module, 0),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace ui
