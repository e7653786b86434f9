// A DatasheetSink with nothing behind it: it records the figures written, in order, and the input
// error reported.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/driver_datasheet.h"

namespace test_support {

class RecordingDatasheet final : public calc::DatasheetSink {
public:
    struct InputErrorSeen {
        calc::DatasheetInput input;
        std::string notice;
    };

    void Figure(calc::DatasheetFigure figure, std::string_view text) override {
        figures_.emplace_back(figure, std::string(text));
    }
    void InputError(calc::DatasheetInput input, std::string_view notice) override {
        inputError_ = InputErrorSeen{input, std::string(notice)};
    }

    const std::vector<std::pair<calc::DatasheetFigure, std::string>>& Figures() const { return figures_; }
    const std::optional<InputErrorSeen>& InputError() const { return inputError_; }

private:
    std::vector<std::pair<calc::DatasheetFigure, std::string>> figures_;
    std::optional<InputErrorSeen> inputError_;
};

}  // namespace test_support
