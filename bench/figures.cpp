/*
 * Formats each measured figure, prints it as it arrives, and keeps those that carry a goal for a
 * closing tally. Add must have been called for a figure before PrintSummary can judge it against
 * its limit.
 */
#include "figures.h"

#include <cstdio>

namespace bench {

namespace {

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string GoalText(const Goal& goal)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", goal.kind == Goal::AtMost ? "at most" : "below", goal.limit);
    return text;
}

}  // namespace

void Report::Add(const std::string& name, double value, const std::string& unit, int decimals,
                 std::optional<Goal> goal)
{
    const std::string text = Fixed(value, decimals);
    std::printf("%s %s: %s %s\n", platform_.c_str(), name.c_str(), text.c_str(), unit.c_str());
    std::fflush(stdout);
    // A figure without a goal is printed and not kept, so the summary's total counts goals, not
    // figures.
    if (goal)
        goals_.push_back({name, text, unit, value, *goal});
}

void Report::PrintSummary() const
{
    int met = 0;
    std::string missed;
    for (const Line& line : goals_) {
        // The unrounded value is judged: 2.04 printed as 2.0 still misses a goal of at most 2.
        if (line.goal.MetBy(line.value)) {
            ++met;
            continue;
        }
        missed += missed.empty() ? "; missed: " : ", ";
        missed += line.name + " " + line.text + " " + line.unit + " (goal " + GoalText(line.goal) + ")";
    }
    std::printf("summary %s: %d of %zu goals met%s\n", platform_.c_str(), met, goals_.size(), missed.c_str());
    std::fflush(stdout);
}

}  // namespace bench
