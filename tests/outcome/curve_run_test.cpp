// A measurement file's reading as one outcome: its results in their keys' order, the value of Re as
// the window's buttons take it, where the run stops, and the plot only where it is asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "outcome/curve_run.h"
#include "tests/support/loudspeaker_model.h"

namespace {

// The function-local static builds the text on the first call and keeps it for the whole program,
// so the returned reference stays valid and every test reads the same bytes. A test that wants
// other bytes must copy it first, as the size test does.
const std::string& FreeAirFile() {
    static const std::string text = loudspeaker_model::FixtureFiles().at(0).text;
    return text;
}

std::vector<std::string_view> KeysOf(const outcome::Outcome& run) {
    std::vector<std::string_view> keys;
    for (const outcome::Result& result : run.results) keys.push_back(result.key);
    return keys;
}

// The mark is loaded first because both the "6,2" passed in and the expected texts are written
// with a comma.
TEST(CurveRun, WritesEveryResultInTheOrderOfItsKeys) {
    calc::LoadDecimalMark(",");
    const outcome::Outcome run = outcome::RunCurve(FreeAirFile(), "6,2");
    ASSERT_EQ(run.status, outcome::Status::Completed);
    const std::span<const std::string_view> keys = outcome::CurveResultKeys();
    // Comparing with the whole key list catches a missing, doubled or misplaced result at once.
    // The fixed indexes used below rely on that order: 0 is Fs, 1 is Rmax, 3 is F1 and 4 is F2.
    EXPECT_EQ(KeysOf(run), std::vector<std::string_view>(keys.begin(), keys.end()));
    EXPECT_EQ(run.results[0].text, "42,00");
    EXPECT_EQ(run.results[1].text, "68,173");
    EXPECT_EQ(run.results[3].text, "29,28");
    EXPECT_EQ(run.results[4].text, "60,25");
    EXPECT_TRUE(run.warnings.empty());
    EXPECT_FALSE(run.plot);
}

TEST(CurveRun, ReIsTakenAsTheButtonsTakeItAndTheRunStopsWhereItStops) {
    calc::LoadDecimalMark(",");
    using outcome::Status;
    struct ReCase {
        std::optional<std::string_view> re;
        Status status;
        std::string_view field;
        // An empty string here leaves the message unchecked, since any text starts with it.
        std::string message;  // its start
        std::size_t results;
    };
    // Two results mean that Fs and Rmax, which need only the file, survive whatever happens to Re;
    // nine is the full set. An absent Re completes with those two, while an empty one is an
    // EmptyValue. "6.2" fails as text because the mark is a comma, whereas "80" reads as a number
    // and is refused against Rmax = 68,173, so that error names no field.
    const ReCase cases[] = {
        {std::nullopt, Status::Completed, "", "", 2},
        {"", Status::EmptyValue, "Re", "", 2},
        {"6x", Status::InputError, "Re", "Ошибка6x", 2},
        {"6.2", Status::InputError, "Re", "Ошибка6.2", 2},
        {"\t6,2 ", Status::Completed, "", "", 9},
        {"80", Status::CurveError, "", "Re должно быть больше нуля и меньше Rmax", 2},
        {"0", Status::CurveError, "", "Re должно быть больше нуля и меньше Rmax", 2},
    };
    for (const ReCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.re));
        const outcome::Outcome run = outcome::RunCurve(FreeAirFile(), c.re);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.error.field, c.field);
        EXPECT_TRUE(run.error.message.starts_with(c.message)) << run.error.message;
        EXPECT_EQ(run.results.size(), c.results);
    }
    // Blanks around Re change nothing, as in the window's fields.
    const outcome::Outcome padded = outcome::RunCurve(FreeAirFile(), "\t6,2 ");
    const outcome::Outcome plain = outcome::RunCurve(FreeAirFile(), "6,2");
    for (std::size_t i = 0; i < plain.results.size(); ++i) EXPECT_EQ(padded.results[i].text, plain.results[i].text);
}

TEST(CurveRun, AnReJustBelowRmaxIsRefusedByTheReadingNeverAFault) {
    // std::to_string below writes a period in the default C locale, so the loaded mark has to be a
    // period too, or each Re would be refused as text.
    calc::LoadDecimalMark(".");
    // Re from Rmax - 0.01 up to Rmax + 0.001 in steps of 0.0001: F1 and F2 close in on Fs until their
    // texts meet it, where the Q factors would divide by zero.
    std::size_t tooClose = 0;
    // Counting in whole steps keeps rounding from building up: step -37 gives 68.173 - 0.0037,
    // written as "68.169300".
    for (int step = -100; step <= 10; ++step) {
        const std::string re = std::to_string(68.173 + step * 0.0001);
        SCOPED_TRACE(re);
        const outcome::Outcome run = outcome::RunCurve(FreeAirFile(), re);
        // Both endings are accepted because the exact step where one gives way to the other is not
        // fixed here; what must not appear is a Fault.
        ASSERT_TRUE(run.status == outcome::Status::Completed || run.status == outcome::Status::CurveError)
            << run.error.message;
        if (run.error.message.starts_with("Re слишком близко к Rmax")) ++tooClose;
    }
    // Without this count the loop could pass without meeting the narrow case, since an Re above
    // Rmax is refused with a different message.
    EXPECT_GT(tooClose, 0u);
}

TEST(CurveRun, APlotOnlyWhereAskedAndTheFileGaveAResonance) {
    calc::LoadDecimalMark(",");
    // Re = 80 ends the run in an error, yet the plot is still expected: it depends on the
    // resonance found in the file. The flat curve below has 8 at each frequency, so there is no
    // peak to draw even though an id is given.
    const outcome::Outcome plotted = outcome::RunCurve(FreeAirFile(), "80", "p1");
    ASSERT_TRUE(plotted.plot);
    EXPECT_NE(plotted.plot->find("id=\"p1"), std::string::npos);
    const outcome::Outcome flat = outcome::RunCurve("20 8\n50 8\n100 8\n", std::nullopt, "p1");
    EXPECT_EQ(flat.status, outcome::Status::CurveError);
    EXPECT_FALSE(flat.plot);
}

TEST(CurveRun, AFileBeyondTheLimitIsRefusedByItsSize) {
    std::string bytes = FreeAirFile();
    // Newlines bring the copy to exactly one byte over the limit while the front still holds the
    // start of a good curve, so the size is what is at fault.
    bytes.resize(outcome::MeasurementFileLimit() + 1, '\n');
    const outcome::Outcome run = outcome::RunCurve(bytes, std::nullopt);
    EXPECT_EQ(run.status, outcome::Status::CurveError);
    EXPECT_TRUE(run.error.message.starts_with("Файл больше 8 МБ")) << run.error.message;
}

}  // namespace
