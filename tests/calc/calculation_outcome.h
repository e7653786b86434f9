// Runs a calculation as a button click does and tells which floating-point fault, if any, left it.
#pragma once

#include <cfenv>
#include <ostream>
#include <string>

#include "calc/calc_window.h"
#include "calc/exceptions.h"

namespace calc_test {

enum class Fault { None, ZeroDivide, InvalidOp, Overflow };

inline std::ostream& operator<<(std::ostream& os, Fault fault) {
    constexpr const char* names[] = {"no fault", "EZeroDivide", "EInvalidOp", "EOverflow"};
    return os << names[static_cast<int>(fault)];
}

// The message each fault carries to the fault report.
inline std::string MessageOf(Fault fault) {
    switch (fault) {
    case Fault::ZeroDivide: return "Floating point division by zero";
    case Fault::InvalidOp: return "Invalid floating point operation";
    case Fault::Overflow: return "Floating point overflow";
    case Fault::None: break;
    }
    return {};
}

struct Outcome {
    Fault fault = Fault::None;
    std::string message;   // what() of the exception that left the calculation
    int pendingFlags = 0;  // fetestexcept(FE_ALL_EXCEPT) right after the calculation ended
};

// Runs the call and tells which fault, if any, left it; any other exception is left to escape,
// so that the test fails on it.
template <typename Call>
Outcome RunCatchingFaults(Call&& call) {
    std::feclearexcept(FE_ALL_EXCEPT);
    auto ended = [](Fault fault, const char* message) {
        return Outcome{fault, message, std::fetestexcept(FE_ALL_EXCEPT)};
    };
    try {
        call();
    } catch (const calc::EZeroDivide& e) {
        return ended(Fault::ZeroDivide, e.what());
    } catch (const calc::EInvalidOp& e) {
        return ended(Fault::InvalidOp, e.what());
    } catch (const calc::EOverflow& e) {
        return ended(Fault::Overflow, e.what());
    }
    return ended(Fault::None, "");
}

inline Outcome RunCalculation(void (*calculation)(calc::CalcWindow&), calc::CalcWindow& window) {
    return RunCatchingFaults([&] { calculation(window); });
}

}  // namespace calc_test
