#pragma once

#include <chrono>
#include <string>

#include "runner/GuiJUnitReport.h"

class GuiDemoRunner;

// The --junit report of a test run. It is put in place at the start as a run that ended
// without a result, so that a program that dies leaves no older run's report behind, and it
// is replaced by the result at the end. Every failure to write it is logged.
class GuiRunReport {
public:
    // No report when path is empty. screenplayName names the test case; relative paths are
    // taken from the current directory, so it is made before the program changes it.
    GuiRunReport(const std::string& path, const std::string& screenplayName,
                 std::chrono::steady_clock::time_point start);

    // The provisional report; false, logged, when it cannot be written.
    bool begin() const;
    void error(const std::string& message) const;
    bool result(const GuiDemoRunner& runner) const;
    bool wanted() const { return !mPath.empty(); }
    const std::string& path() const { return mPath; }

private:
    bool write(const GuiJUnitReport::Result& result) const;
    double seconds() const;

    std::chrono::steady_clock::time_point mStart;
    std::string mGiven;  // as the user wrote it, for messages
    std::string mPath;   // empty: no report
    std::string mName;   // the screenplay's file name
};
