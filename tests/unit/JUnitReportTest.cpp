// The JUnit report of --junit: the document itself, read back with an XML parser, and the
// program writing it for a pass, a failure, a screenplay that does not load, an interrupted
// and a killed run, and refusing paths it cannot or must not write.

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProcessRunner.h"
#include "runner/GuiJUnitReport.h"

using namespace testing_support;
namespace fs = std::filesystem;
using Outcome = GuiJUnitReport::Outcome;

namespace {

// A parsed document; null when the text is not well-formed XML.
class Xml {
public:
    // XML_PARSE_NONET keeps the parser from fetching anything over the network, and the
    // NOERROR/NOWARNING flags silence libxml2's output, so malformed text just leaves a null
    // document. The unique_ptr frees the document with xmlFreeDoc.
    explicit Xml(const std::string& text)
        : mDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), "report.xml", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
               xmlFreeDoc) {}
    bool wellFormed() const { return mDoc != nullptr; }
    // The string value of an XPath expression ("" when it selects nothing).
    std::string text(const std::string& xpath) const {
        // Wrapping the expression in string() makes XPath return a string: the value of the first
        // selected node, or a formatted number for count(). Both the context and the result are
        // freed by their unique_ptr deleters.
        std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> ctx(xmlXPathNewContext(mDoc.get()),
                                                                           xmlXPathFreeContext);
        std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> value(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(("string(" + xpath + ")").c_str()),
                                   ctx.get()),
            xmlXPathFreeObject);
        // A failed evaluation or a missing string value reads as "", so absent attributes compare
        // equal to "".
        return value && value->stringval ? reinterpret_cast<const char*>(value->stringval) : "";
    }
    // count() inside string() comes back as text such as "1" or "0", which is why the tests
    // compare counts with strings.
    std::string count(const std::string& xpath) const { return text("count(" + xpath + ")"); }

private:
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> mDoc;
};

// On a failed fopen, gtest's ASSERT returns from this void helper only; the calling test keeps
// running.
void writeText(const std::string& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    fputs(text.c_str(), f);
    fclose(f);
}

TEST(GuiJUnitReport, EveryOutcomeIsOneSuiteWithOneCaseAndItsMessage) {
    // Each case gives a result, the suite's expected failure and error counts, and the child
    // element of the testcase, or null for a pass.
    const struct {
        GuiJUnitReport::Result result;
        const char* failures;
        const char* errors;
        const char* element;  // failure, error or none
    } cases[] = {
        {{"rundgang.demo", 12.3456, Outcome::Passed, "", ""}, "0", "0", nullptr},
        {{"kaputt.demo", 1.25, Outcome::Failed, "Fehler im Ablauf", "Zeile 7: \"a\" hat \"1\" statt \"2\""},
         "1",
         "0",
         "failure"},
        {{"x.demo", 0, Outcome::Error, "Aufruf/Drehbuch ungültig", "Zeile 3: unbekannter Befehl klick"},
         "0",
         "1",
         "error"},
    };
    for (const auto& c : cases) {
        const Xml xml(GuiJUnitReport::document(c.result));
        ASSERT_TRUE(xml.wellFormed()) << GuiJUnitReport::document(c.result);
        EXPECT_EQ(xml.count("/testsuites/testsuite"), "1");
        EXPECT_EQ(xml.count("//testcase"), "1");
        EXPECT_EQ(xml.text("/testsuites/testsuite/@tests"), "1");
        EXPECT_EQ(xml.text("/testsuites/testsuite/@failures"), c.failures);
        EXPECT_EQ(xml.text("/testsuites/testsuite/@errors"), c.errors);
        // The testsuites root must repeat the failure total of its single suite.
        EXPECT_EQ(xml.text("/testsuites/@failures"), c.failures);
        EXPECT_EQ(xml.text("//testcase/@name"), c.result.name);
        // Time is written with three decimals: 12.3456 rounds to "12.346", 1.25 gives "1.250" and
        // 0 gives "0.000".
        EXPECT_EQ(xml.text("//testcase/@time"), c.result.name == "rundgang.demo" ? "12.346"
                                                : c.result.name == "kaputt.demo" ? "1.250"
                                                                                 : "0.000");
        EXPECT_EQ(xml.count("//testcase/*"), c.element ? "1" : "0");
        if (c.element) {
            const std::string e = std::string("//testcase/") + c.element;
            EXPECT_EQ(xml.text(e + "/@message"), c.result.message);
            // The element's text content must repeat the message as well as its message attribute.
            EXPECT_EQ(xml.text(e), c.result.message);
            EXPECT_EQ(xml.text(e + "/@type"), c.result.type);
        }
    }
}

TEST(GuiJUnitReport, AnyBytesStayWellFormedAndReadBackAsTheirUnicode) {
    // The UTF-8 encoding of U+FFFD, the Unicode replacement character.
    const std::string replacement = "\xEF\xBF\xBD";
    // Control characters other than tab, newline and CR, invalid bytes, an encoded surrogate and
    // the last case's two three-byte sequences each read back as one replacement. Markup-like
    // text, including "]]>" and "-->", survives unchanged.
    const struct {
        std::string text;
        std::string readBack;
    } cases[] = {
        {"<a href=\"x\">&amp;'</a>", "<a href=\"x\">&amp;'</a>"},
        {"Zeile 1\n\tZeile 2\r\n", "Zeile 1\n\tZeile 2\r\n"},
        {"Zähler ✓ 😀", "Zähler ✓ 😀"},
        {std::string("nul\x00"
                     "bell\x07"
                     "esc\x1b",
                     13),
         "nul" + replacement + "bell" + replacement + "esc" + replacement},
        {"\xFF\xFE kaputt \xC3", replacement + replacement + " kaputt " + replacement},
        {"\xED\xA0\x80 Surrogat", replacement + " Surrogat"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", replacement + replacement},
        {"]]> --> <?pi?>", "]]> --> <?pi?>"},
    };
    for (const auto& c : cases) {
        // The same text fills the name, both string fields and thus the element text, so every
        // escaping path is checked by one case.
        const GuiJUnitReport::Result result{c.text, 0, Outcome::Failed, c.text, c.text};
        const Xml xml(GuiJUnitReport::document(result));
        ASSERT_TRUE(xml.wellFormed()) << GuiJUnitReport::document(result);
        EXPECT_EQ(xml.text("//testcase/@name"), c.readBack);
        EXPECT_EQ(xml.text("//failure/@message"), c.readBack);
        EXPECT_EQ(xml.text("//failure/@type"), c.readBack);
        EXPECT_EQ(xml.text("//failure"), c.readBack);
    }
}

// The program itself, headless in virtual time, with a report beside its screenplay.
class JUnitRun : public ::testing::Test {
protected:
    std::string play(const std::string& name, const std::string& text) {
        const std::string path = dir.path() + "/" + name;
        writeText(path, text);
        return path;
    }
    ProcessResult run(std::vector<std::string> args, const std::function<void(int)>& during = {}) {
        // The process runs in dir, so a relative --junit path such as "bericht.xml" lands at
        // reportPath.
        return runProcess(QUORVIN_EXE, args, {"DISPLAY", "WAYLAND_DISPLAY"}, dir.path(), 120, during);
    }
    Xml report() const { return Xml(readFile(reportPath)); }

    TempDir dir;
    // dir is declared before reportPath, so it is built first and dir.path() is valid when
    // reportPath is initialised.
    const std::string reportPath = dir.path() + "/bericht.xml";
};

TEST_F(JUnitRun, APassAFailureAndAScreenplayThatDoesNotLoad) {
    const struct {
        const char* file;
        const char* text;
        int exitCode;
        const char* element;
        const char* message;
    } cases[] = {
        {"gut.demo", "wait 0.5\nfinish\n", 0, nullptr, ""},
        {"falsch.demo", "# Kopf\nexpect counter_value 3\nfinish\n", 1, "failure",
         "Zeile 2: \"counter_value\" hat \"0\" statt \"3\""},
        {"kaputt.demo", "# Kopf\n\nklick\n", 2, "error", "Zeile 3: unbekannter Befehl klick"},
    };
    for (const auto& c : cases) {
        // A stale non-XML file sits where the report goes, so the wellFormed check below shows
        // each run replaced it.
        writeText(reportPath, "alt");
        const std::string screenplay = play(c.file, c.text);
        ProcessResult r = run(
            {"--headless", "--virtual-time", "--testmode", "--demo", screenplay, "--junit", "bericht.xml"});
        // Expected exit codes: 0 for a pass, 1 for a failed expectation, 2 for a screenplay that
        // does not load.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.file << "\n" << r.err;
        const Xml xml = report();
        ASSERT_TRUE(xml.wellFormed()) << readFile(reportPath);
        EXPECT_EQ(xml.text("//testcase/@name"), c.file);
        EXPECT_EQ(xml.count("//testcase/*"), c.element ? "1" : "0") << c.file;
        if (c.element) {
            EXPECT_EQ(xml.text(std::string("//testcase/") + c.element + "/@message"), c.message);
        } else {
            // Only the passing case has no child element, so it checks the recorded time instead.
            EXPECT_GT(std::stod(xml.text("//testcase/@time")), 0.0) << "the run took its time";
        }
    }
    // After all three runs, no name beginning with "bericht.xml." may remain in the folder.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find("bericht.xml."), std::string::npos)
            << "no temporary file is left: " << entry.path();
    }
}

// Waits until the run has begun (its scene list has a line), then does what it is given.
std::function<void(int)> onceRunning(const std::string& scenes, int signal) {
    // scenes and signal are captured by value because the lambda runs after onceRunning returns.
    // Polling every 20 ms is capped at 60 s, after which the signal is sent anyway, so a start
    // that never shows still ends the child.
    return [scenes, signal](int pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (readFile(scenes).empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, signal);
    };
}

TEST_F(JUnitRun, AnInterruptedRunIsAFailureAtItsStep) {
    const std::string screenplay = play("lang.demo", "# Kopf\nscene Warten\nwait 600\nfinish\n");
    const std::string scenes = dir.path() + "/szenen";
    // GUI_DEMO_SCENES names the file whose first line tells onceRunning the run has begun. wait
    // 600 keeps the run busy, and no --virtual-time is passed here, unlike the fixture's runs.
    ProcessResult r =
        runProcess(QUORVIN_EXE, {"--headless", "--testmode", "--demo", screenplay, "--junit", reportPath},
                   {"DISPLAY", "WAYLAND_DISPLAY", "GUI_DEMO_SCENES=" + scenes}, dir.path(), 120,
                   onceRunning(scenes, SIGTERM));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const Xml xml = report();
    ASSERT_TRUE(xml.wellFormed()) << readFile(reportPath);
    EXPECT_EQ(xml.text("//testcase/failure/@message"), "Zeile 3: nicht zu Ende gespielt");
    EXPECT_EQ(xml.text("//testcase/failure/@type"), "nicht zu Ende gespielt");
}

TEST_F(JUnitRun, ARunKilledWithoutAWordLeavesAnErrorNotAnOlderReport) {
    const std::string screenplay = play("lang.demo", "scene Warten\nwait 600\nfinish\n");
    // A passing report for the same screenplay is placed first, so a report left over from before
    // would read as a pass.
    writeText(reportPath, GuiJUnitReport::document({"lang.demo", 1, Outcome::Passed, "", ""}));
    const std::string scenes = dir.path() + "/szenen";
    ProcessResult r =
        runProcess(QUORVIN_EXE, {"--headless", "--testmode", "--demo", screenplay, "--junit", reportPath},
                   {"DISPLAY", "WAYLAND_DISPLAY", "GUI_DEMO_SCENES=" + scenes}, dir.path(), 120,
                   onceRunning(scenes, SIGKILL));
    // runProcess reports death by a signal as the negated signal number.
    EXPECT_EQ(r.exitCode, -SIGKILL);
    const Xml xml = report();
    ASSERT_TRUE(xml.wellFormed()) << readFile(reportPath);
    EXPECT_EQ(xml.text("//testcase/@name"), "lang.demo");
    // SIGKILL cannot be caught, so this error report must already have been on disk before the run
    // began, and it replaced the seeded pass.
    EXPECT_EQ(xml.text("//testcase/error/@message"), "Lauf ohne Ergebnis abgebrochen");
}

// A pass must not end with 0 when CI would find no report of it.
TEST_F(JUnitRun, APassWhoseReportCannotBeWrittenAtTheEndEndsWith2) {
    const std::string screenplay = play("gut.demo", "finish\n");
    const std::string folder = dir.path() + "/berichte";
    const std::string gate = dir.path() + "/tor";
    // The gate file holds the run back (GUI_DEMO_START_GATE) until the callback removes it, giving
    // a window in which to delete the report's folder.
    fs::create_directory(folder);
    writeText(gate, "");
    ProcessResult r = runProcess(
        QUORVIN_EXE, {"--headless", "--testmode", "--demo", screenplay, "--junit", "berichte/bericht.xml"},
        {"DISPLAY", "WAYLAND_DISPLAY", "GUI_DEMO_START_GATE=" + gate}, dir.path(), 120, [&](int) {
            // The run waits at its gate; meanwhile the report's folder goes away.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // The report file's appearance shows the program has already written to it before
            // starting; only then are the folder and the gate removed.
            while (!fs::exists(folder + "/bericht.xml") && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            fs::remove_all(folder);
            fs::remove(gate);
        });
    // The screenplay passed, as the next check shows, yet the exit is 2 because the final report
    // could not be written.
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("Testmodus: bestanden"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("JUnit-Bericht \"berichte/bericht.xml\" kann nicht geschrieben werden: "
                         "No such file or directory"),
              std::string::npos)
        << r.err;
}

TEST_F(JUnitRun, ReportsThatCannotOrMustNotBeWrittenEndWith2BeforeAnyWindow) {
    const std::string screenplay = play("gut.demo", "finish\n");
    // A directory named ordner, used as a report path that cannot be opened as a file.
    fs::create_directory(dir.path() + "/ordner");
    const std::string log = dir.path() + "/quorvin.log";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--testmode", "--junit"}, "--junit braucht einen Wert"},
        {{"--junit", "b.xml"}, "--junit nur zusammen mit --testmode"},
        {{"--demo", screenplay, "--junit", "b.xml"}, "--junit nur zusammen mit --testmode"},
        {{"-t", "--demo", screenplay, "--junit", "/gibt/es/nicht/b.xml"},
         "JUnit-Bericht \"/gibt/es/nicht/b.xml\" kann nicht geschrieben werden: No such file or directory"},
        {{"-t", "--demo", screenplay, "--junit", "ordner"},
         "JUnit-Bericht \"ordner\" kann nicht geschrieben werden: Is a directory"},
        {{"-t", "--demo", screenplay, "--junit", "gut.demo"},
         "JUnit-Bericht \"gut.demo\" ist das Drehbuch und wird nicht überschrieben"},
        {{"-t", "--demo", screenplay, "--log", log, "--junit", log},
         "JUnit-Bericht \"" + log + "\" ist die Log-Datei und wird nicht überschrieben"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Every case runs headless, with --headless put before the case's own arguments.
        args.insert(args.begin(), "--headless");
        ProcessResult r = run(args);
        // A message may reach stderr or the log file, so both are searched together.
        const std::string said = r.err + readFile(log);
        EXPECT_EQ(r.exitCode, 2) << c.message << "\n" << said;
        EXPECT_NE(said.find(c.message), std::string::npos) << c.message << "\n" << said;
        // No "Renderer-info" on stdout shows the program stopped before opening any window.
        EXPECT_EQ(r.out.find("Renderer-info"), std::string::npos) << "before any window";
        // The log is removed so the next case reads only its own messages.
        fs::remove(log);
    }
    // Refusing the screenplay as report path leaves its content intact, and no b.xml was created
    // by the rejected relative paths.
    EXPECT_EQ(readFile(screenplay), "finish\n");
    EXPECT_FALSE(fs::exists(dir.path() + "/b.xml"));
}

}  // namespace
