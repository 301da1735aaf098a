#pragma once

// The figures as they are printed: one line each, "platform name: value
// unit", and a closing line that says which goals were met.

#include <optional>
#include <string>
#include <vector>

namespace bench {

class Report {
public:
    explicit Report(std::string platform) : platform_(std::move(platform)) {}
    // Prints the line at once, so a long run shows its progress; `atMost`
    // is the figure's goal, where it has one.
    void Add(const std::string& name, double value, const std::string& unit, int decimals,
             std::optional<double> atMost = std::nullopt);
    void PrintSummary() const;
    const std::string& platform() const { return platform_; }

private:
    std::string platform_;
    int goals_ = 0;
    std::vector<std::string> missed_;
};

}  // namespace bench
