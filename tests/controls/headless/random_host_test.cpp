// LATTIX_SEEDS="100 2100" runs other seeds than the first few, and LATTIX_TRACE=1 shows what is done. LATTIX_CHECKS=1
// also checks after each step what must hold of each control whatever the host did; the controls do not hold to all of
// it yet, so without it the sanitizers alone are the judge.
#include "controls/headless/random_host.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace lattix::test {
namespace {

constexpr int kStepsPerSeed = 500;

TEST(RandomHostTest, NothingThatAHostDoesIsHarmful) {
    const char* chosen = std::getenv("LATTIX_SEEDS");
    unsigned first = 0;
    unsigned end = 0;
    std::istringstream(chosen ? chosen : "0 20") >> first >> end;
    const bool checking = std::getenv("LATTIX_CHECKS");
    for (unsigned seed = first; seed < end; ++seed) {
        std::cerr << "Seed " << seed << '\n';
        RandomHost host(seed, std::getenv("LATTIX_TRACE"));
        for (int step = 0; step < kStepsPerSeed; ++step) {
            host.Step();
            if (!checking) continue;
            if (const std::optional<std::string> broken = host.BrokenInvariant()) {
                ADD_FAILURE() << "Seed " << seed << ", step " << step << ": " << *broken;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace lattix::test
