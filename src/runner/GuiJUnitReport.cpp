/*
 * Compares one screenplay run's outcome with a JUnit XML report and writes it. The Result
 * factories each fill the five fields for one kind of run: fromRunner from the runner's end state,
 * error for a run that never played, and provisional for a run still going. document then builds
 * the whole XML text, and every text passes through escape. write hands that text to the
 * run-record file writer.
 */
#include "runner/GuiJUnitReport.h"

#include <utf8.h>

#include <charconv>
#include <iterator>

#include "runner/GuiDemoRunner.h"
#include "runner/RunRecordFile.h"

namespace {

const char* const SUITE = "quorvin";
const char* const TYPE_FAILED = "Fehler im Ablauf";
const char* const TYPE_UNFINISHED = "nicht zu Ende gespielt";
const char* const TYPE_INVALID = "Aufruf/Drehbuch ungültig";
const char* const TYPE_ABORTED = "abgebrochen";

// XML 1.0 allows tab, line feed, carriage return and everything from the blank up, except
// the surrogates (which valid UTF-8 never holds) and U+FFFE, U+FFFF.
bool allowedInXml(uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp != 0xFFFE && cp != 0xFFFF);
}

// Seconds with three decimals, whatever the locale.
std::string seconds(double value) {
    char buffer[32];
    // A negative time is written as zero, so -0.4 becomes "0.000". A value whose fixed form does
    // not fit in 32 characters also falls back to "0.000", and 1.23456 becomes "1.235".
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value >= 0 ? value : 0.0, std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(buffer, end) : "0.000";
}

std::string attribute(const char* name, const std::string& value) {
    // Starts with a blank so attributes can be joined one after another straight onto an element
    // name.
    return std::string(" ") + name + "=\"" + GuiJUnitReport::escape(value) + "\"";
}

// "Zeile N: text" for the step the run stood at, or the text alone before any step.
std::string atCurrentStep(const GuiDemoRunner& runner, const std::string& text) {
    const int line = runner.currentLine();
    return line > 0 ? "Zeile " + std::to_string(line) + ": " + text : text;
}

}  // namespace

GuiJUnitReport::Result GuiJUnitReport::fromRunner(const GuiDemoRunner& runner, const std::string& name,
                                                  double seconds) {
    // Starts out as an unfinished failure. Only the Finished case clears the type, and
    // Interrupted, Idle and Running keep TYPE_UNFINISHED, changing only the message.
    Result r{name, seconds, Outcome::Failed, TYPE_UNFINISHED, {}};
    switch (runner.state()) {
        case GuiDemoRunner::State::Finished:
            r.outcome = Outcome::Passed;
            r.type.clear();
            break;
        case GuiDemoRunner::State::Failed:
            r.type = TYPE_FAILED;
            // The runner's error text is used as it stands, without the current-step prefix the
            // other cases add.
            r.message = runner.error();
            break;
        case GuiDemoRunner::State::Interrupted:
            r.message = atCurrentStep(runner, "Demo durch Benutzereingabe unterbrochen");
            break;
        case GuiDemoRunner::State::Idle:
        case GuiDemoRunner::State::Running:
            r.message = atCurrentStep(runner, "nicht zu Ende gespielt");
            break;
    }
    return r;
}

GuiJUnitReport::Result GuiJUnitReport::error(const std::string& name, double seconds,
                                             const std::string& message) {
    return Result{name, seconds, Outcome::Error, TYPE_INVALID, message};
}

GuiJUnitReport::Result GuiJUnitReport::provisional(const std::string& name) {
    // Has no time yet and counts as an error, so a report left behind by a run that never finished
    // fails.
    return Result{name, 0, Outcome::Error, TYPE_ABORTED, "Lauf ohne Ergebnis abgebrochen"};
}

std::string GuiJUnitReport::escape(const std::string& text) {
    std::string valid;
    // Repairs the bytes first, putting U+FFFD in place of each invalid sequence, so the unchecked
    // decoding below cannot read past a broken sequence.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::string out;
    out.reserve(valid.size());
    for (auto it = valid.begin(); it != valid.end();) {
        // The start of each character is kept so an allowed character is copied as its original
        // bytes rather than encoded again.
        const auto start = it;
        const uint32_t cp = utf8::unchecked::next(it);
        switch (cp) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // As references they survive the normalisation of attribute values.
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (allowedInXml(cp)) {
                    out.append(start, it);
                } else {
                    // A control character such as U+0001 is valid UTF-8 but not allowed in XML
                    // 1.0, so it is written as the three bytes of U+FFFD.
                    utf8::append(0xFFFD, std::back_inserter(out));
                }
        }
    }
    return out;
}

std::string GuiJUnitReport::document(const Result& result) {
    const bool failed = result.outcome == Outcome::Failed;
    const bool error = result.outcome == Outcome::Error;
    const std::string time = seconds(result.seconds);
    // The same counts go on both testsuites and testsuite. At most one of failures and errors is
    // 1, and both are 0 for a passed run.
    const std::string counts = attribute("tests", "1") + attribute("failures", failed ? "1" : "0") +
                               attribute("errors", error ? "1" : "0");
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites" + attribute("name", SUITE) + counts + attribute("time", time) + ">\n";
    xml += "  <testsuite" + attribute("name", SUITE) + counts + attribute("skipped", "0") +
           attribute("time", time) + ">\n";
    xml += "    <testcase" + attribute("name", result.name) + attribute("classname", SUITE) +
           attribute("time", time);
    // A passed case has no child element and closes itself.
    if (result.outcome == Outcome::Passed) {
        xml += "/>\n";
    } else {
        const char* element = failed ? "failure" : "error";
        // The message appears twice, as the message attribute and as the element's text, and is
        // escaped separately each time.
        xml += ">\n      <" + std::string(element) + attribute("message", result.message) +
               attribute("type", result.type) + ">" + escape(result.message) + "</" + element + ">\n";
        xml += "    </testcase>\n";
    }
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}

bool GuiJUnitReport::write(const std::string& path, const Result& result, std::string& error) {
    return runrecord::writeFile(path, document(result), error);
}
