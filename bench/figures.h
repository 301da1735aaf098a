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

// The figures of one platform: each name and the summary carry its name.
class Report {
public:
    explicit Report(std::string platform) : platform_(std::move(platform)) {}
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
    std::string platform_;
    std::vector<Line> goals_;
};

}  // namespace bench
