#pragma once
// A main for the benchmark programs that, after Google Benchmark's own table, prints each
// figure that matters with its target and its ratio to it, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace pilco_bench {

struct Target {
    std::string label;
    double targetNs;        // the figure to stay under
    std::string reference;  // what the target stands for ("a 60 fps frame", ...)
};

inline std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

// Registers the target of a benchmark by its full name (as Google Benchmark prints it).
inline int SetTarget(const std::string& benchmark, const std::string& label, double targetNs,
                     const std::string& reference) {
    Targets()[benchmark] = {label, targetNs, reference};
    return 0;
}

// A ratio of two figures of the same run (the new way against the old), printed after the table.
struct Ratio {
    std::string label, numerator, denominator;
};
inline std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}
inline int SetRatio(const std::string& label, const std::string& numerator, const std::string& denominator) {
    Ratios().push_back({label, numerator, denominator});
    return 0;
}

constexpr double kFrameNs = 1e9 / 60.0;

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const double ns = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
            results_.push_back({r.benchmark_name(), ns});
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-52s %12s %12s %9s %9s\n", "figure", "measured", "target", "ratio", "of frame");
        for (const auto& [name, ns] : results_) {
            auto it = Targets().find(name);
            const std::string label = it != Targets().end() ? it->second.label : name;
            const double frame = ns / kFrameNs;
            if (it != Targets().end()) {
                std::printf("%-52s %12s %12s %8.3fx %8.3f%%  %s\n", label.c_str(), Pretty(ns).c_str(),
                            Pretty(it->second.targetNs).c_str(), ns / it->second.targetNs, frame * 100,
                            ns <= it->second.targetNs ? "ok" : "OVER");
            } else {
                std::printf("%-52s %12s %12s %9s %8.3f%%\n", label.c_str(), Pretty(ns).c_str(), "-", "-", frame * 100);
            }
        }
        for (const auto& r : Ratios()) {
            double a = -1, b = -1;
            for (const auto& [name, ns] : results_) {
                if (name == r.numerator) a = ns;
                if (name == r.denominator) b = ns;
            }
            if (a > 0 && b > 0) std::printf("%-52s %12.3fx (%.1f times faster)\n", r.label.c_str(), a / b, b / a);
        }
    }

private:
    static std::string Pretty(double ns) {
        char buf[32];
        if (ns >= 1e6) std::snprintf(buf, sizeof buf, "%.3f ms", ns / 1e6);
        else if (ns >= 1e3) std::snprintf(buf, sizeof buf, "%.2f us", ns / 1e3);
        else std::snprintf(buf, sizeof buf, "%.1f ns", ns);
        return buf;
    }
    std::vector<std::pair<std::string, double>> results_;
};

}  // namespace pilco_bench

#define PILCO_BENCH_MAIN()                                              \
    int main(int argc, char** argv) {                                   \
        benchmark::Initialize(&argc, argv);                             \
        pilco_bench::SummaryReporter reporter;                          \
        benchmark::RunSpecifiedBenchmarks(&reporter);                   \
        benchmark::Shutdown();                                          \
        return 0;                                                       \
    }
