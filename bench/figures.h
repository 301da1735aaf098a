#pragma once

// The figures as they are printed: one line each, "name: value unit", and a
// closing line that says which goals were met.

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Goal {
    enum Kind { AtMost, Below } kind;
    double limit;
    bool MetBy(double value) const { return kind == AtMost ? value <= limit : value < limit; }
};

class Report {
public:
    // Prints the line at once, so a long run shows its progress.
    void Add(const std::string& name, double value, const std::string& unit, int decimals,
             std::optional<Goal> goal = std::nullopt);
    void PrintSummary() const;

private:
    struct Line {
        std::string name, text, unit;
        double value;
        Goal goal;
    };
    std::vector<Line> goals_;
};

}  // namespace bench
