/*
 * Each figure is printed as it is added; those with a goal are counted, and a goal that is
 * exceeded leaves a text behind, from which the closing summary is made.
 */
#include "figures.h"

#include <cstdio>

namespace bench {

void Report::Add(const std::string& name, double value, const std::string& unit, int decimals,
                 std::optional<double> atMost)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::printf("%s %s: %s %s\n", platform_.c_str(), name.c_str(), text, unit.c_str());
    std::fflush(stdout);
    if (!atMost)
        return;
    ++goals_;
    // The unrounded value is compared, and one equal to its goal meets it: 5.04 against 5 is
    // missed though one decimal prints 5.0.
    if (value > *atMost) {
        char goal[64];
        std::snprintf(goal, sizeof goal, " (goal at most %g)", *atMost);
        missed_.push_back(name + " " + text + " " + unit + goal);
    }
}

void Report::PrintSummary() const
{
    std::string missed;
    for (const std::string& line : missed_)
        missed += (missed.empty() ? "; missed: " : ", ") + line;
    std::printf("summary %s: %d of %d goals met%s\n", platform_.c_str(), goals_ - static_cast<int>(missed_.size()),
                goals_, missed.c_str());
    std::fflush(stdout);
}

}  // namespace bench
