/*
 * Turns the curve's values into positions inside a frame and decides which ticks and labels stand
 * there. Each constructor settles the scale once, and the const methods only read it. The
 * frequency labels are chosen from the ticks the caller passes in, which Ticks() supplies.
 * Vertical positions are subtracted from the frame's bottom, because SVG's y grows downwards.
 */
#include "plot_axes.h"

#include <algorithm>
#include <cmath>

#include "svg_text.h"

namespace plot {

FrequencyAxis::FrequencyAxis(const std::vector<curve::CurvePoint>& points, const Frame& frame) : frame_(frame) {
    if (points.empty()) {
        logLow_ = 1;
        logHigh_ = std::log10(20000.0);
        return;
    }
    ends_ = {points.front().frequency, points.back().frequency};
    logLow_ = std::log10(points.front().frequency);
    logHigh_ = std::log10(points.back().frequency);
    // Equal ends would make X divide by zero. A curve only at 1000 Hz gets 2.5 to 3.5, which puts
    // it in the middle of the frame.
    if (!(logHigh_ - logLow_ > 1e-9)) {
        logLow_ -= 0.5;
        logHigh_ += 0.5;
    }
}

double FrequencyAxis::X(double frequency) const {
    const double share = (std::log10(frequency) - logLow_) / (logHigh_ - logLow_);
    // The clamp also makes the logarithm of a zero frequency, minus infinity, a finite position
    // one width left of the frame.
    return frame_.left + std::clamp(share, -1.0, 2.0) * frame_.width();
}

bool FrequencyAxis::InRange(double frequency) const {
    const double x = X(frequency);
    // The slack keeps an end of the range inside when rounding moves it a hair past the frame.
    return x >= frame_.left - 0.05 && x <= frame_.right + 0.05;
}

std::vector<FrequencyAxis::Tick> FrequencyAxis::Ticks() const {
    std::vector<Tick> ticks;
    // Rounding down includes the decade the range starts in. From 20 Hz to 20 kHz the powers are 1
    // to 4, and the position test then drops 10 Hz and 30 kHz and up.
    const int firstPower = static_cast<int>(std::floor(logLow_));
    const int lastPower = static_cast<int>(std::floor(logHigh_));
    for (int power = firstPower; power <= lastPower; ++power) {
        for (int multiple = 1; multiple <= 9; ++multiple) {
            const double x = X(multiple * std::pow(10.0, power));
            if (x >= frame_.left - 0.05 && x <= frame_.right + 0.05) ticks.push_back({x, multiple, power});
        }
    }
    return ticks;
}

std::vector<FrequencyAxis::Label> FrequencyAxis::Labels(const std::vector<Tick>& ticks, std::string_view mark) const {
    const auto decades = std::count_if(ticks.begin(), ticks.end(), [](const Tick& t) { return t.multiple == 1; });
    // Lower numbers are placed first. The loop below stops at 2, so the minor ticks that get 3 are
    // never labelled.
    auto priority = [&](const Tick& t) {
        if (t.multiple == 1) return 0;
        if (decades < 2 && (t.multiple == 2 || t.multiple == 5)) return 1;
        return decades < 2 ? 2 : 3;
    };
    std::vector<Label> labels;
    // Sees the labels placed so far through the reference, so an earlier label keeps its place and
    // a later one that would crowd it is dropped.
    auto fits = [&](double x, const std::string& text) {
        const double half = TextWidth(text, kTickFont) / 2 + 6;
        if (x - half < 0 || x + half > kWidth) return false;
        return std::none_of(labels.begin(), labels.end(), [&](const Label& other) {
            return std::fabs(other.x - x) < half + TextWidth(other.text, kTickFont) / 2;
        });
    };
    for (int level = 0; level <= 2; ++level) {
        if (level == 2 && labels.size() >= 3) break;
        for (const Tick& tick : ticks) {
            if (priority(tick) != level) continue;
            std::string text = ScaledText(static_cast<unsigned long long>(tick.multiple), tick.power, mark);
            if (fits(tick.x, text)) labels.push_back({tick.x, std::move(text)});
        }
    }
    if (labels.size() < 2) {
        // From 1000 to 1050 Hz the only round tick is 1000. That end is refused as overlapping its
        // own label, and 1050 is added if it fits.
        for (const double frequency : ends_) {
            if (!Showable(frequency)) continue;
            std::string text = ShortText(frequency, mark);
            if (fits(X(frequency), text)) labels.push_back({X(frequency), std::move(text)});
        }
    }
    return labels;
}

MagnitudeAxis::MagnitudeAxis(double highest, const Frame& frame) : frame_(frame) {
    // Far beyond any measurement, but it keeps every step and position a finite normal number.
    highest = highest > 0 ? std::clamp(highest, 1e-300, 1e300) : 1;
    // Aims at five steps, then rounds the step up to 1, 2 or 5. For 37 the rough step 7.4 becomes
    // 10, and four steps reach 40.
    const double rough = highest / 5;
    power_ = static_cast<int>(std::floor(std::log10(rough)));
    const double scaled = rough / std::pow(10.0, power_);
    if (scaled <= 1) {
        multiplier_ = 1;
    } else if (scaled <= 2) {
        multiplier_ = 2;
    } else if (scaled <= 5) {
        multiplier_ = 5;
    } else {
        multiplier_ = 1;
        ++power_;
    }
    // The small subtraction stops a quotient just above a whole number from adding an empty step.
    steps_ = std::max(1, static_cast<int>(std::ceil(highest / Step() - 1e-9)));
}

double MagnitudeAxis::Step() const { return static_cast<double>(multiplier_) * std::pow(10.0, power_); }

double MagnitudeAxis::Y(double ohms) const {
    return frame_.bottom - std::clamp(ohms / (Step() * steps_), -1.0, 2.0) * frame_.height();
}

// Multiplies integers, so 3 steps of 0.2 read "0,6" without the rounding error of a double.
std::string MagnitudeAxis::TickText(int tick, std::string_view mark) const {
    return ScaledText(multiplier_ * static_cast<unsigned long long>(tick), power_, mark);
}

PhaseAxis::PhaseAxis(const std::vector<curve::CurvePoint>& points, const Frame& frame) : frame_(frame) {
    for (const curve::CurvePoint& p : points) {
        // Exactly ±90 still fits the narrow axis, and an infinite phase does not widen it.
        if (std::isfinite(p.phase) && std::fabs(p.phase) > 90) limit_ = 180;
    }
}

double PhaseAxis::Y(double degrees) const {
    return frame_.bottom - std::clamp((degrees + limit_) / (2 * limit_), -1.0, 2.0) * frame_.height();
}

std::string PhaseAxis::TickText(int degrees) {
    std::string text = degrees < 0 ? "\u2212" : degrees > 0 ? "+" : "";
    return text + IntegerText(static_cast<unsigned long long>(degrees < 0 ? -degrees : degrees));
}

}  // namespace plot
