// The plot's three axes: the frequency on a logarithmic scale, |Z| from zero in round steps and the
// phase in degrees; where each puts a value, where its ticks go and what they say.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "curve/impedance_curve.h"
#include "drawing.h"

namespace plot {

// The frequencies of the curve's first and last point across the frame, decade ticks with minor ticks
// 2..9 between them. A curve of no points spans 10 Hz to 20 kHz, one of a single frequency a decade.
class FrequencyAxis {
public:
    struct Tick {
        double x;
        int multiple;  // the tick is at multiple·10^power Hz; 1 for a decade
        int power;
    };
    struct Label {
        double x;
        std::string text;
    };

    FrequencyAxis(const std::vector<curve::CurvePoint>& points, const Frame& frame);

    // Frequencies far outside the range stay within one frame width of it.
    double X(double frequency) const;
    bool InRange(double frequency) const;
    std::vector<Tick> Ticks() const;
    // Decades are labelled; a range of less than two decades also labels 2 and 5 (and every tick when
    // that is still too few), where they fit; a range too narrow for any round tick shows its ends.
    std::vector<Label> Labels(const std::vector<Tick>& ticks, std::string_view mark) const;

private:
    Frame frame_;
    double logLow_;
    double logHigh_;
    std::vector<double> ends_;  // the first and last frequency, when there are points
};

// |Z| from zero up to a round top above the highest value, in steps of 1, 2 or 5 times a power of ten.
class MagnitudeAxis {
public:
    MagnitudeAxis(double highest, const Frame& frame);

    // Values far outside the axis stay within one frame height of it.
    double Y(double ohms) const;
    int Steps() const { return steps_; }
    double TickValue(int tick) const { return Step() * tick; }
    // The exact text of the tick's value: "0,5", "20".
    std::string TickText(int tick, std::string_view mark) const;

private:
    double Step() const;

    Frame frame_;
    unsigned long long multiplier_ = 1;
    int power_ = 0;
    int steps_ = 1;
};

// The phase from −90° to +90° in steps of 30°, or from −180° to +180° in steps of 60° when a point
// lies beyond ±90°.
class PhaseAxis {
public:
    PhaseAxis(const std::vector<curve::CurvePoint>& points, const Frame& frame);

    double Y(double degrees) const;
    int Limit() const { return limit_; }
    int Step() const { return limit_ == 90 ? 30 : 60; }
    // "−90", "0", "+60", with the minus sign U+2212.
    static std::string TickText(int degrees);

private:
    Frame frame_;
    int limit_ = 90;
};

}  // namespace plot
