#pragma once

#include <string>

class GuiDemoRunner;

// A JUnit XML report of one screenplay run, as CI systems collect them: one test suite with
// one test case named after the screenplay's file name, its time, and a failure or error
// element that carries the runner's message.
class GuiJUnitReport {
public:
    enum class Outcome { Passed, Failed, Error };
    struct Result {
        std::string name;  // the screenplay's file name
        double seconds = 0;
        Outcome outcome = Outcome::Passed;
        std::string type;     // what kind of failure or error
        std::string message;  // "Zeile N: ..." as the runner reports it
    };

    // The result of a run that came to the end of the main loop, from the runner's state.
    static Result fromRunner(const GuiDemoRunner& runner, const std::string& name, double seconds);
    // The program could not play the screenplay at all (a screenplay that does not load, a
    // start that failed).
    static Result error(const std::string& name, double seconds, const std::string& message);
    // What stays in place while the run goes on: a program that dies without a word (a crash,
    // a kill) leaves an error, never an older run's report.
    static Result provisional(const std::string& name);

    // The document: well-formed XML in UTF-8 whatever bytes the texts hold.
    static std::string document(const Result& result);
    // Text for an attribute value or element content: markup characters and white space
    // other than blanks as references, bytes that are not UTF-8 and characters XML does not
    // allow as U+FFFD.
    static std::string escape(const std::string& text);
    // Puts the document in place of path in one step; false with error telling why.
    static bool write(const std::string& path, const Result& result, std::string& error);
};
