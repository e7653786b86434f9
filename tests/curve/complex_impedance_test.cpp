// The polar form of an impedance by the four operations and square roots alone: the C library's hypot
// and atan2 to within a few units in the last place, in every quadrant and on both sides of the
// series' turn at 15°, atan2's own values on the axes, and the way back to the same complex number.
#include "curve/complex_impedance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using curve::PolarOfComplex;

double Ulps(double value) { return std::fabs(value) * std::numeric_limits<double>::epsilon(); }

TEST(PolarOfComplex, FollowsHypotAndAtan2InEveryQuadrant) {
    for (int step = -719; step <= 720; ++step) {
        // Half degrees and a little beside them, so that 15°, 45° and 75° are met and passed.
        const double radians = (step * 0.25 + 0.0001 * (step % 7)) * std::numbers::pi / 180;
        for (const double scale : {1e-3, 0.7, 6.2, 68.173, 1e6}) {
            const double real = scale * std::cos(radians), imaginary = scale * std::sin(radians);
            SCOPED_TRACE(testing::Message() << real << " + j" << imaginary);
            const curve::PolarImpedance polar = PolarOfComplex(real, imaginary);
            const double expected = std::atan2(imaginary, real) * (180 / std::numbers::pi);
            EXPECT_NEAR(polar.magnitude, std::hypot(real, imaginary), 2 * Ulps(scale));
            EXPECT_NEAR(polar.degrees, expected, 4 * Ulps(180));
        }
    }
}

TEST(PolarOfComplex, AxesGiveWhatAtan2Gives) {
    const struct {
        double real, imaginary, magnitude, degrees;
    } cases[] = {
        {6.2, 0, 6.2, 0},      {0, 5, 5, 90},       {-3, 0, 3, 180},     {0, -4, 4, -90},
        {-3, -0.0, 3, -180},   {6.2, -0.0, 6.2, -0.0}, {-0.0, 2, 2, 90},  {3, 4, 5, 53.13010235415598},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.real << " + j" << c.imaginary);
        const curve::PolarImpedance polar = PolarOfComplex(c.real, c.imaginary);
        EXPECT_EQ(polar.magnitude, c.magnitude);
        EXPECT_NEAR(polar.degrees, c.degrees, 4 * Ulps(c.degrees));
        EXPECT_EQ(std::signbit(polar.degrees), std::signbit(c.degrees));
    }
}

TEST(PolarOfComplex, GoesBackToTheSameImpedance) {
    for (const auto& [real, imaginary] : {std::pair{6.394444, 3.466658}, {12.434222, -3.0944761}, {-0.5, 40.0},
                                          {22.9020206, 27.1666496}, {1e-3, -2e-3}}) {
        const curve::PolarImpedance polar = PolarOfComplex(real, imaginary);
        const std::complex<double> z = curve::ComplexImpedance({1, polar.magnitude, polar.degrees});
        EXPECT_NEAR(z.real(), real, 4 * Ulps(polar.magnitude));
        EXPECT_NEAR(z.imag(), imaginary, 4 * Ulps(polar.magnitude));
    }
}

}  // namespace
