/*
 * Times work and gathers the figures that tests report. ReportFigure checks a figure against its
 * limit at once, so that the failure falls on the test that is running, and then stores it in a
 * table. The table is a GoogleTest environment, whose TearDown prints it after the tests.
 */
#include "figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace lattix::test {
namespace {

struct Figure {
    std::string name;
    double value;
    std::string unit;
    std::optional<double> limit;
};

class FigureTable final : public testing::Environment {
public:
    void Add(Figure figure) { figures_.push_back(std::move(figure)); }

    void TearDown() override {
        std::printf("\n%-72s %10s %-6s %10s\n", "Figure", "Measured", "", "Limit");
        for (const Figure& figure : figures_) {
            std::printf("%-72s %10.2f %-6s", figure.name.c_str(), figure.value, figure.unit.c_str());
            if (figure.limit) std::printf(" %10.2f %s", *figure.limit, figure.value <= *figure.limit ? "ok" : "OVER");
            std::printf("\n");
        }
        std::printf("\n");
    }

private:
    std::vector<Figure> figures_;
};

// GoogleTest owns it.
auto* const table = static_cast<FigureTable*>(testing::AddGlobalTestEnvironment(new FigureTable));

}  // namespace

void ReportFigure(std::string name, double value, std::string unit, std::optional<double> limit) {
    // Without a limit the value is compared with itself, which holds for every number but NaN.
    // This has to come before `name` is moved away.
    EXPECT_LE(value, limit.value_or(value)) << name;
    table->Add({std::move(name), value, std::move(unit), limit});
}

double BestMilliseconds(int runs, const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    // The first run replaces this, and it is the answer if there are no runs.
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        // A steady clock is not set back or forward while the work runs.
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace lattix::test
