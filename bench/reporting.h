// bench/reporting.h: the console reporter of the benchmark programs. It prints
// as the library's own does (colours only on a terminal) and remembers whether a
// benchmark failed, so that the programs can end with status 1 then and CI
// notices. The programs make their own reporter also because the library frees
// its default one after the first run, so that one cannot run twice (1.7.1).
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

class BenchReporter : public benchmark::ConsoleReporter {
public:
    BenchReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }

    bool failed = false;
};
