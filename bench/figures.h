// A benchmark is a test that reports figures. They are printed as one table when all have run, and a figure above its
// limit fails its test. Times vary between machines, so a limit is best put on the ratio of two times of one run.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace lattix::test {

void ReportFigure(std::string name, double value, std::string unit, std::optional<double> limit = std::nullopt);

// The shortest of several runs, which is the one least disturbed by other programs.
double BestMilliseconds(int runs, const std::function<void()>& work);

// What the process has allocated and not freed, with the overhead of its heaps.
size_t HeapBytesInUse();

}  // namespace lattix::test
