#include "editing/TickArithmetic.h"

#include <climits>
#include <cmath>

namespace {

class CCommandRefused : public CCommand {
public:
    bool Execute() override { return false; }
    void Notify() override {}
};

} // namespace

bool ToTick(long long value, int* tick) {
    if (value < INT_MIN || value > INT_MAX)
        return false;
    *tick = static_cast<int>(value);
    return true;
}

bool ToTick(double value, int* tick) {
    if (std::isnan(value))
        return false;
    const double truncated = std::trunc(value);
    if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX))
        return false;
    *tick = static_cast<int>(truncated);
    return true;
}

std::unique_ptr<CCommand> CreateRefusedCommand() {
    return std::make_unique<CCommandRefused>();
}
