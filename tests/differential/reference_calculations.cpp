/*
 * Runs one of four calculations on extended-precision numbers and records it as a list of window
 * events plus the fault that ended it, if any. Each calculation takes its fields from
 * Procedure::ReadInputs, returns at once when that yields nothing, and reports results through
 * Show, whose double-rounded return value feeds the later steps. Faults travel as exceptions up to
 * ReferenceCalculate, so events recorded before one stay in the result.
 */
#include "reference_calculations.h"

#include <optional>
#include <vector>

#include "exact_formats.h"
#include "reference_checked_arithmetic.h"
#include "reference_number_text.h"

namespace differential {

namespace {

class Procedure {
public:
    // The texts are held by reference and must outlive this object; the mark is copied.
    Procedure(const FieldTexts& texts, std::string_view mark) : texts_(texts), mark_(mark) {}

    // The stored value of each field in order, or nothing when the calculation ends here.
    std::optional<std::vector<Ext>> ReadInputs(std::initializer_list<int> edits) {
        // Emptiness of all fields is tested before any is parsed, so an empty last field ends the
        // run without an event even if the first is malformed.
        for (const int edit : edits) {
            if (Text(edit).empty()) return std::nullopt;
        }
        std::vector<Ext> values;
        for (const int edit : edits) {
            std::optional<Ext> parsed = ReferenceParseNumber(ReferenceTrimBlanks(Text(edit)), mark_);
            // A text that does not parse and a number that does not fit a double take the same
            // path below.
            std::optional<Ext> stored = parsed ? StoreDouble(*parsed) : std::nullopt;
            if (!stored) {
                // The notice quotes the text untrimmed and comes before the focus event. Reading
                // stops here, so a run has at most one notice.
                run_.events.push_back({WindowEvent::Kind::Notice, 0, "Ошибка" + Text(edit)});
                run_.events.push_back({WindowEvent::Kind::Focus, edit, ""});
                return std::nullopt;
            }
            values.push_back(*stored);
        }
        return values;
    }

    Ext Show(int panel, const Ext& value) {
        // Storing comes first: a value beyond the double range raises its fault before the caption
        // is recorded.
        Ext stored = Store(value);
        run_.events.push_back({WindowEvent::Kind::Caption, panel, ReferenceFormatNumber(stored, mark_)});
        return stored;
    }

    void Fail(Fault fault) {
        run_.fault = fault;
        run_.faultMessage = MessageOf(fault);
    }

    CalculationRun Result() const { return run_; }

private:
    // Edit numbers start at 1, so edit 12 is index 11.
    const std::string& Text(int edit) const { return texts_[edit - 1]; }

    const FieldTexts& texts_;
    std::string mark_;
    CalculationRun run_;
};

void VasByAddedMass(Procedure& procedure) {
    const auto inputs = procedure.ReadInputs({1, 2, 3, 4});
    if (!inputs) return;
    const Ext& D = (*inputs)[0];
    const Ext& Fs = (*inputs)[1];
    const Ext& M = (*inputs)[2];
    const Ext& Fm = (*inputs)[3];
    const Ext milli = NearestExtended("0.001");
    const Ext piApprox = NearestExtended("3.1415");
    const Ext twoPiApprox = NearestExtended("6.283");

    // D = 200 gives 100, then 0.1, 0.01 and finally Sd = 0.031415.
    Ext t = Divide(D, Ext(2.0));
    t = Checked(Mul(t, milli));
    t = Checked(Mul(t, t));
    t = Checked(Mul(t, piApprox));
    const Ext Sd = procedure.Show(1, t);

    // Fs = 30 and Fm = 24 give 1.25, 1.5625, then q = 0.5625. Equal frequencies make q zero, and
    // the division by it faults with panel 1 already shown.
    Ext q = Divide(Fs, Fm);
    q = Checked(Mul(q, q));
    q = Checked(SubUi(q, 1));
    const Ext Mms = procedure.Show(2, Divide(M, q));

    Ext cube = Checked(Mul(Sd, Sd));
    cube = Checked(Mul(cube, Sd));
    // Sd to the power 1.5, taken as the root of the cube and rounded to double before use: 0.04
    // gives 0.008, hence an air load of 4.6.
    const Ext Sd15 = Store(SquareRoot(cube));

    const Ext airLoad = Checked(MulUi(Sd15, 575));
    const Ext Mmd = procedure.Show(3, Checked(Sub(Mms, airLoad)));

    Ext numerator = Checked(Mul(Sd, Sd));
    numerator = Checked(MulUi(numerator, 142000000));
    Ext angular = Checked(Mul(Fs, twoPiApprox));
    angular = Checked(Mul(angular, angular));
    const Ext mass = Checked(Mul(Mmd, milli));
    const Ext denominator = Checked(Mul(angular, mass));
    procedure.Show(4, Divide(numerator, denominator));

    procedure.Show(5, Checked(Sub(Mms, Mmd)));
}

void Rx(Procedure& procedure) {
    const auto inputs = procedure.ReadInputs({5, 6});
    if (!inputs) return;
    const Ext& Rmax = (*inputs)[0];
    const Ext& Re = (*inputs)[1];
    procedure.Show(6, SquareRoot(Checked(Mul(Rmax, Re))));
}

void QFactors(Procedure& procedure) {
    const auto inputs = procedure.ReadInputs({5, 6, 7, 8, 9});
    if (!inputs) return;
    const Ext& Rmax = (*inputs)[0];
    const Ext& Re = (*inputs)[1];
    const Ext& Fs = (*inputs)[2];
    const Ext& F1 = (*inputs)[3];
    const Ext& F2 = (*inputs)[4];

    // R0 is rounded to double before its root is taken. Rmax = 32, Re = 8, Fs = 30, F1 = 20 and F2
    // = 40 give R0 = 4, product 60, then 3, 1 and 0.75 on panels 7 to 9.
    const Ext R0 = Store(Divide(Rmax, Re));
    const Ext product = Checked(Mul(SquareRoot(R0), Fs));
    const Ext Qms = procedure.Show(7, Divide(product, Checked(Sub(F2, F1))));
    procedure.Show(8, Divide(Qms, Checked(SubUi(R0, 1))));
    procedure.Show(9, Divide(Qms, R0));
}

void VasByBoxVolume(Procedure& procedure) {
    const auto inputs = procedure.ReadInputs({10, 11, 12});
    if (!inputs) return;
    const Ext& Fs = (*inputs)[0];
    const Ext& Fc = (*inputs)[1];
    const Ext& Vb = (*inputs)[2];

    // Both squares come before the division, whereas VasByAddedMass squares the quotient; swapping
    // the order can change the last bits.
    const Ext fcSquared = Checked(Mul(Fc, Fc));
    const Ext fsSquared = Checked(Mul(Fs, Fs));
    Ext vas = Divide(fcSquared, fsSquared);
    vas = Checked(SubUi(vas, 1));
    vas = Checked(Mul(vas, Vb));
    procedure.Show(10, vas);
}

}  // namespace

CalculationRun ReferenceCalculate(Calculation calculation, const FieldTexts& texts, std::string_view mark) {
    // Declared before the first number is read, so that parsing, arithmetic and formatting all run
    // while it exists.
    const ExtendedRange range;
    Procedure procedure(texts, mark);
    try {
        switch (calculation) {
        case Calculation::VasByAddedMass: VasByAddedMass(procedure); break;
        case Calculation::Rx: Rx(procedure); break;
        case Calculation::QFactors: QFactors(procedure); break;
        case Calculation::VasByBoxVolume: VasByBoxVolume(procedure); break;
        }
    } catch (const FaultRaised& raised) {
        procedure.Fail(raised.fault);
    }
    return procedure.Result();
}

}  // namespace differential
