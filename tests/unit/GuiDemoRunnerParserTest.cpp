// Reading screenplays: tokenising, argument checks, error texts with line numbers and
// all-or-nothing loading.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "runner/GuiDemoRunner.h"
#include "runner/ScreenplaySyntax.h"

using namespace testing_support;
using C = GuiDemoRunner::Command;

namespace {

// One table row: a screenplay line loaded on its own, the exact error text it must produce, and
// for a valid line the single step it must yield.
struct LineCase {
    std::string line;
    std::string error;  // empty: the line is valid
    // The defaults Scene and no arguments only fill error rows; the test skips comparing them
    // there.
    C command = C::Scene;
    std::vector<std::string> args = {};
};

// Concatenates s n times, so n of zero or less gives an empty string; the rows use it to hit byte
// limits exactly. With UTF-8 source text, repeat("ä", 15) + "a" is 15 × 2 + 1 = 31 bytes and
// passes the 31-byte text limit, while repeat("ä", 16) is 32 bytes and fails. repeat("日", 11) is
// 33 bytes, which is over the limit for compose.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// Rules the rows pin down. Inside quotes a backslash stays as written; only \" becomes a quote, so
// "a\\b" keeps both backslashes. A quote in the middle of a bare token is an ordinary character.
// Text glued after a closing quote splits off as a further argument, so "ab"cd has two arguments
// and "1""2" has two. A # after the keyword is an argument, not a comment. Times take decimals and
// exponents but refuse a sign, a comma, inf, nan, hex, overflow and the empty string. Coordinates
// are whole numbers that must fit an int.
const std::vector<LineCase> LINES = {
    // Tokens and quotes.
    {"scene Titel", "", C::Scene, {"Titel"}},
    {"scene \"zwei Wörter\"", "", C::Scene, {"zwei Wörter"}},
    {"\tscene\t \"a b\"  \r", "", C::Scene, {"a b"}},
    {R"(scene "sagt \"hallo\"")", "", C::Scene, {"sagt \"hallo\""}},
    {R"(scene "a\\b")", "", C::Scene, {R"(a\\b)"}},
    {R"(scene "a\\")", "", C::Scene, {R"(a\\)"}},
    {R"(scene "a\b c")", "", C::Scene, {R"(a\b c)"}},
    {"scene \"\"", "", C::Scene, {""}},
    {"scene ab\"cd", "", C::Scene, {"ab\"cd"}},
    {"move \"1\"\"2\"", "", C::Move, {"1", "2"}},
    {"scene \"ab\"cd", "Zeile 1: falsche Anzahl Argumente für scene"},
    {"scene \"offen", "Zeile 1: Anführungszeichen nicht geschlossen"},
    {R"(scene "offen\")", "Zeile 1: Anführungszeichen nicht geschlossen"},
    // Keywords and argument counts.
    {"Scene x", "Zeile 1: unbekannter Befehl Scene"},
    {"\"wa it\" 1", "Zeile 1: unbekannter Befehl wa it"},
    {"click # Wort", "Zeile 1: falsche Anzahl Argumente für click"},
    {"finish", "", C::Finish, {}},
    {"finish now", "Zeile 1: falsche Anzahl Argumente für finish"},
    {"scene", "Zeile 1: falsche Anzahl Argumente für scene"},
    {"set a", "Zeile 1: falsche Anzahl Argumente für set"},
    {"expect a b c", "Zeile 1: falsche Anzahl Argumente für expect"},
    {"wait_window_closed x", "Zeile 1: falsche Anzahl Argumente für wait_window_closed"},
    // Times and numbers.
    {"wait 0", "", C::Wait, {"0"}},
    {"wait 1.5e1", "", C::Wait, {"1.5e1"}},
    {"wait .5", "", C::Wait, {".5"}},
    {"wait -1", "Zeile 1: ungültige Zeit"},
    {"wait 1,5", "Zeile 1: ungültige Zeit"},
    {"wait inf", "Zeile 1: ungültige Zeit"},
    {"wait nan", "Zeile 1: ungültige Zeit"},
    {"wait 0x10", "Zeile 1: ungültige Zeit"},
    {"wait 1e999", "Zeile 1: ungültige Zeit"},
    {"wait \"\"", "Zeile 1: ungültige Zeit"},
    {"move -5 20", "", C::Move, {"-5", "20"}},
    {"move 120 40 0.8", "", C::Move, {"120", "40", "0.8"}},
    {"move 10.5 20", "Zeile 1: ungültige Koordinate"},
    {"move 10 +-2", "Zeile 1: ungültige Koordinate"},
    {"move 99999999999 0", "Zeile 1: ungültige Koordinate"},
    {"move 1 2 x", "Zeile 1: ungültige Zeit"},
    {"move 1", "Zeile 1: falsche Anzahl Argumente für move"},
    {"move_to file_new", "", C::MoveTo, {"file_new"}},
    {"move_to file_new 1.5", "", C::MoveTo, {"file_new", "1.5"}},
    {"move_to file_new schnell", "Zeile 1: ungültige Zeit"},
    {"mouse_speed 250", "", C::MouseSpeed, {"250"}},
    {"mouse_speed 0", "Zeile 1: ungültige Geschwindigkeit"},
    {"mouse_speed -3", "Zeile 1: ungültige Geschwindigkeit"},
    // Buttons and wheel.
    {"click", "", C::Click, {}},
    {"click right", "", C::Click, {"right"}},
    {"mouse_down middle", "", C::MouseDown, {"middle"}},
    {"mouse_up left", "", C::MouseUp, {"left"}},
    {"click Left", "Zeile 1: unbekannte Maustaste Left"},
    {"mouse_up x", "Zeile 1: unbekannte Maustaste x"},
    {"wheel -3", "", C::Wheel, {"-3"}},
    {"wheel +2", "", C::Wheel, {"+2"}},
    {"wheel 1.5", "Zeile 1: ungültige Schrittzahl"},
    // Keys.
    {"key ctrl+A", "", C::Key, {"ctrl+A"}},
    {"key ctrl+shift+s", "", C::Key, {"ctrl+shift+s"}},
    {"key ctrl++", "", C::Key, {"ctrl++"}},
    {"key +", "", C::Key, {"+"}},
    {"key Return", "", C::Key, {"Return"}},
    {"key alt+alt+F4", "", C::Key, {"alt+alt+F4"}},
    {"key Ctrl+a", "Zeile 1: unbekannte Taste Ctrl+a"},
    {"key ctrl+", "Zeile 1: unbekannte Taste ctrl+"},
    {"key keineTaste", "Zeile 1: unbekannte Taste keineTaste"},
    {"key \"\"", "Zeile 1: unbekannte Taste "},
    // Text length: one SDL text event holds 31 bytes.
    {"type " + repeat("x", 31), "", C::Type, {repeat("x", 31)}},
    {"type " + repeat("x", 32), "Zeile 1: Text zu lang"},
    {"type " + repeat("ä", 15) + "a", "", C::Type, {repeat("ä", 15) + "a"}},
    {"type " + repeat("ä", 16), "Zeile 1: Text zu lang"},
    // An input method's composition: as much as one text-editing event holds.
    {"compose " + repeat("x", 31), "", C::Compose, {repeat("x", 31)}},
    {"compose " + repeat("日", 11), "Zeile 1: Text zu lang"},
    {"compose \"\"", "", C::Compose, {""}},
    {"compose", "Zeile 1: falsche Anzahl Argumente für compose"},
    // Waits.
    {"wait_window \"Datei öffnen\" 5", "", C::WaitWindow, {"Datei öffnen", "5"}},
    {"wait_window x y", "Zeile 1: ungültige Zeit"},
    {"wait_window_closed x 0", "", C::WaitWindowClosed, {"x", "0"}},
    {"wait_command 1234 2", "", C::WaitCommand, {"1234", "2"}},
    {"wait_command menu file_new 3", "", C::WaitCommand, {"menu", "file_new", "3"}},
    {"wait_command modal_closed 3", "", C::WaitCommand, {"modal_closed", "3"}},
    {"wait_command bogus 3", "Zeile 1: unbekanntes Kommando bogus"},
    {"wait_command bogus x", "Zeile 1: ungültige Zeit"},
    {"wait_command button b 3 4", "Zeile 1: falsche Anzahl Argumente für wait_command"},
    {"wait_value slider1 50 2", "", C::WaitValue, {"slider1", "50", "2"}},
    {"wait_value slider1 50 bald", "Zeile 1: ungültige Zeit"},
    {"set grid.Name \"neu\"", "", C::Set, {"grid.Name", "neu"}},
    {"expect check1 1", "", C::Expect, {"check1", "1"}},
    {"window GuiEngine", "", C::Window, {"GuiEngine"}},
    // Screenshot names become file names.
    {"screenshot galerie_1.start-2", "", C::Screenshot, {"galerie_1.start-2"}},
    {"screenshot " + repeat("b", 100), "", C::Screenshot, {repeat("b", 100)}},
    {"screenshot", "Zeile 1: falsche Anzahl Argumente für screenshot"},
    {"screenshot a b", "Zeile 1: falsche Anzahl Argumente für screenshot"},
    {"screenshot ordner/bild", "Zeile 1: ungültiger Bildname ordner/bild"},
    {"screenshot ..", "Zeile 1: ungültiger Bildname .."},
    {"screenshot .versteckt", "Zeile 1: ungültiger Bildname .versteckt"},
    {"screenshot -h", "Zeile 1: ungültiger Bildname -h"},
    {"screenshot \"mit Leerzeichen\"", "Zeile 1: ungültiger Bildname mit Leerzeichen"},
    {"screenshot bild\\x", "Zeile 1: ungültiger Bildname bild\\x"},
    {"screenshot bild:1", "Zeile 1: ungültiger Bildname bild:1"},
    {"screenshot größe", "Zeile 1: ungültiger Bildname größe"},
    {"screenshot start.diff", "Zeile 1: ungültiger Bildname start.diff"},
    {"screenshot \"\"", "Zeile 1: ungültiger Bildname "},
    {"screenshot " + repeat("b", 101), "Zeile 1: ungültiger Bildname " + repeat("b", 101)},
};

// A fresh runner for each row, so no error, escape mode or screenshot name carries over from one
// row to the next. It is built with a null engine because loading only parses. The return value
// must agree with an empty error text.
TEST(GuiDemoRunnerParser, EveryLineKindAndMessage) {
    for (const LineCase& c : LINES) {
        GuiDemoRunner runner(nullptr);
        const bool ok = runner.loadFromString(c.line);
        EXPECT_EQ(ok, c.error.empty()) << c.line;
        EXPECT_EQ(runner.error(), c.error) << c.line;
        if (!c.error.empty()) {
            // A failed load must leave no steps, so nothing is partly loaded.
            EXPECT_TRUE(runner.steps().empty()) << c.line;
            // An error row has no command or arguments to compare.
            continue;
        }
        // ASSERT stops the row here, so the index into steps below is always valid.
        ASSERT_EQ(runner.steps().size(), 1u) << c.line;
        const GuiDemoRunner::Step& step = runner.steps()[0];
        EXPECT_EQ(step.command, c.command) << c.line;
        EXPECT_EQ(step.args, c.args) << c.line;
        // A step keeps the number of its source line for later error messages.
        EXPECT_EQ(step.line, 1) << c.line;
    }
}

// A second picture of one name would overwrite the first; each load starts afresh.
TEST(GuiDemoRunnerParser, AScreenshotNameIsTakenOnce) {
    GuiDemoRunner runner(nullptr);
    // The duplicate is caught three lines after the first use, with a plain step and a comment
    // line in between. The message names both line numbers.
    EXPECT_FALSE(runner.loadFromString("screenshot start\nwait 1\n# again\nscreenshot start\n"));
    EXPECT_EQ(runner.error(), "Zeile 4: Bild start schon in Zeile 1");
    // Names are compared with case: start and Start are two different pictures.
    EXPECT_TRUE(runner.loadFromString("screenshot start\nscreenshot Start\n")) << runner.error();
    // A name used in an earlier load does not count against the next one.
    EXPECT_TRUE(runner.loadFromString("screenshot start\n")) << runner.error();
}

TEST(GuiDemoRunnerParser, BlankAndCommentLinesGiveNoSteps) {
    // A line whose first token is a quoted text starting with # is also a comment. An unclosed
    // quote after a # is no error, so the comment check comes before quotes are balanced.
    for (const char* text : {"", "\n\n", "  \t\r\n", "# Kommentar", "\"#zitiert\" ist auch einer",
                             "   # he said \"hi", "#\n# zwei\n\r\n"}) {
        GuiDemoRunner runner(nullptr);
        EXPECT_TRUE(runner.loadFromString(text)) << text;
        EXPECT_TRUE(runner.steps().empty()) << text;
        // A successful load leaves the error text empty.
        EXPECT_EQ(runner.error(), "");
    }
}

TEST(GuiDemoRunnerParser, LineNumbersCountBlankAndCommentLines) {
    GuiDemoRunner runner(nullptr);
    ASSERT_TRUE(runner.loadFromString("# eins\n\nscene A\r\n# vier\nwait 1\r\nfinish"));
    ASSERT_EQ(runner.steps().size(), 3u);
    EXPECT_EQ(runner.steps()[0].line, 3);
    EXPECT_EQ(runner.steps()[0].args[0], "A") << "the carriage return is a separator";
    EXPECT_EQ(runner.steps()[1].line, 5);
    EXPECT_EQ(runner.steps()[2].line, 6) << "a last line without line feed counts";
    EXPECT_EQ(runner.steps()[2].command, C::Finish);

    // The same runner loads again, and the error counts the two comment lines before the bad
    // keyword.
    EXPECT_FALSE(runner.loadFromString("# eins\n# zwei\nbogus 1\n"));
    EXPECT_EQ(runner.error(), "Zeile 3: unbekannter Befehl bogus");
}

TEST(GuiDemoRunnerParser, FailureOnTheLastLineLeavesNoSteps) {
    std::string text;
    // 500 valid lines followed by a bad 501st. The steps gathered before the failure must still be
    // thrown away.
    for (int i = 0; i < 500; ++i) {
        text += "wait 0\n";
    }
    text += "wait nie";
    GuiDemoRunner runner(nullptr);
    // Loading a step first means an empty step list after the failure proves that old steps are
    // cleared too.
    ASSERT_TRUE(runner.loadFromString("scene vorher"));
    // The failing line is number 501: 500 lines of "wait 0" and then "wait nie", which has no line
    // feed.
    EXPECT_FALSE(runner.loadFromString(text));
    EXPECT_EQ(runner.error(), "Zeile 501: ungültige Zeit");
    EXPECT_TRUE(runner.steps().empty());
    // A successful load after a failed one must reset the error text.
    EXPECT_TRUE(runner.loadFromString("finish"));
    EXPECT_EQ(runner.error(), "") << "a new load clears the old error";
}

// A letter maps to its lower-case key code with no shift, so "A" gives SDLK_a and KMOD_NONE.
// "ctrl++" reads as ctrl plus the plus key, and a lone "+" is the plus key. Modifier names map to
// the left-hand modifier bits, and they combine with OR.
TEST(GuiDemoRunnerParser, KeysCarryTheirModifiers) {
    const struct {
        const char* text;
        SDL_Keycode key;
        Uint16 mod;
    } cases[] = {
        {"a", SDLK_a, KMOD_NONE},
        {"A", SDLK_a, KMOD_NONE},
        {"ctrl++", SDLK_PLUS, KMOD_LCTRL},
        {"+", SDLK_PLUS, KMOD_NONE},
        {"ctrl+shift+s", SDLK_s, KMOD_LCTRL | KMOD_LSHIFT},
        {"alt+F4", SDLK_F4, KMOD_LALT},
        {"shift+return", SDLK_RETURN, KMOD_LSHIFT},
    };
    for (const auto& c : cases) {
        SDL_Keycode key = 0;
        // Preset to all bits set, so KMOD_NONE in the result proves parseKey writes the modifier
        // mask even when there are no modifiers.
        Uint16 mod = 0xFFFF;
        ASSERT_TRUE(screenplay::parseKey(c.text, key, mod)) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(mod, c.mod) << c.text;
    }
    SDL_Keycode key = 0;
    Uint16 mod = 0;
    // A three-byte string with a zero in the middle. If the name were read as a C string it would
    // stop after "a" and pass; the expectation requires the whole length to count.
    EXPECT_FALSE(screenplay::parseKey(std::string("a\0b", 3), key, mod)) << "a zero byte is not cut off";
}

// Known command names map to fixed numbers, and a number written as text, negative ones too, is
// taken as its own value.
TEST(GuiDemoRunnerParser, CommandNamesAndNumbers) {
    const struct {
        const char* text;
        int cmd;
    } cases[] = {
        {"button", 1000},
        {"menu", 1001},
        {"image_panel", 1002},
        {"combobox_changed", 1003},
        {"slider_changed", 1004},
        {"modal_closed", 9999},
        {"propertygrid_changed", 1015},
        {"treelist_selected", 1016},
        {"treelist_expanded", 1017},
        {"-7", -7},
    };
    for (const auto& c : cases) {
        // Reset before each case so every value is written by the parser itself.
        int cmd = 0;
        ASSERT_TRUE(screenplay::parseGuiCommand(c.text, cmd)) << c.text;
        EXPECT_EQ(cmd, c.cmd) << c.text;
    }
}

TEST(GuiDemoRunnerParser, UnreadableFiles) {
    TempDir dir;
    GuiDemoRunner runner(nullptr);
    // A file that does not exist and a path that is a directory both give the same message, which
    // carries the path as given. One runner is reused across both paths.
    for (const std::string& path : {dir.path() + "/fehlt.demo", dir.path()}) {
        EXPECT_FALSE(runner.load(path));
        EXPECT_EQ(runner.error(), "Drehbuch nicht lesbar: " + path);
        EXPECT_TRUE(runner.steps().empty());
    }
}

// Opens in binary mode so the bytes arrive unchanged, with no line-end translation. An ASSERT
// failing inside this void helper returns only from the helper, and gtest records the failure.
void writeBytes(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Control bytes inside quotes and bytes that are not valid UTF-8 in a bare argument both survive
// loading unchanged; only a zero byte is refused.
TEST(GuiDemoRunnerParser, LoadReadsAnyBytesButZero) {
    TempDir dir;
    const std::string path = dir.path() + "/bytes.demo";
    // Three lines: a scene with control bytes, a type step with two high bytes, and finish.
    writeBytes(path, "scene \"a\x01\x7f b\"\ntype \xff\xfe\nfinish\n");
    GuiDemoRunner runner(nullptr);
    ASSERT_TRUE(runner.load(path)) << runner.error();
    ASSERT_EQ(runner.steps().size(), 3u);
    EXPECT_EQ(runner.steps()[0].args[0], "a\x01\x7f b");
    EXPECT_EQ(runner.steps()[1].args[0], "\xff\xfe");
}

// The UTF-8 byte order mark is dropped only at the very start of the text, and only once. A second
// mark, or one at the start of a later line, becomes part of the keyword. A zero byte refuses its
// line even inside a comment or after an unknown keyword, so the zero-byte check runs before
// comments are skipped and before keywords are looked up.
TEST(GuiDemoRunnerParser, AByteOrderMarkIsSkippedAndAZeroByteRefusesItsLine) {
    const std::string BOM = "\xEF\xBB\xBF";
    const std::string NUL(1, '\0');
    const struct {
        std::string text;
        std::string error;  // empty: loads
        // Error rows keep the default of zero, since a failed load leaves no steps.
        size_t steps = 0;
    } cases[] = {
        {BOM + "wait 0\nfinish", "", 2},
        {BOM, "", 0},
        {BOM + "# Kopf\nklick", "Zeile 2: unbekannter Befehl klick"},
        {"wait 0\n" + BOM + "finish", "Zeile 2: unbekannter Befehl " + BOM + "finish"},
        {BOM + BOM + "finish", "Zeile 1: unbekannter Befehl " + BOM + "finish"},
        {"type \"a" + NUL + "b\"", "Zeile 1: Nullbyte in der Zeile"},
        {"wait 0\n\nscene a" + NUL, "Zeile 3: Nullbyte in der Zeile"},
        {"# Kommentar " + NUL + "\nfinish", "Zeile 1: Nullbyte in der Zeile"},
        {"wait 0\n" + NUL, "Zeile 2: Nullbyte in der Zeile"},
        {"klick " + NUL, "Zeile 1: Nullbyte in der Zeile"},
    };
    for (const auto& c : cases) {
        GuiDemoRunner runner(nullptr);
        EXPECT_EQ(runner.loadFromString(c.text), c.error.empty()) << c.text;
        EXPECT_EQ(runner.error(), c.error) << c.text;
        EXPECT_EQ(runner.steps().size(), c.steps) << c.text;
    }
    GuiDemoRunner runner(nullptr);
    ASSERT_TRUE(runner.loadFromString(BOM + "\nwait 0"));
    EXPECT_EQ(runner.steps()[0].line, 2) << "line numbers are not moved by the mark";
}

// Sparse files: their size is refused before any byte is read or any memory taken.
TEST(GuiDemoRunnerParser, FilesAndDevicesLargerThan16MiBAreRefused) {
    TempDir dir;
    // The runner's own limit, widened to the type the filesystem uses for sizes.
    const auto limit = static_cast<std::uintmax_t>(GuiDemoRunner::kMaxScreenplayBytes);
    // 16 << 20 is 16,777,216 bytes, the 16 MiB that the message names.
    ASSERT_EQ(limit, 16u << 20);
    const struct {
        std::string path;
        std::uintmax_t size;  // of the sparse file made at path; 0 for a device
        std::string error;
    } cases[] = {
        {dir.path() + "/gross.demo", limit + 1,
         "Drehbuch zu groß: " + dir.path() + "/gross.demo (höchstens 16 MiB)"},
        {dir.path() + "/riesig.demo", std::uintmax_t{100} << 30,
         "Drehbuch zu groß: " + dir.path() + "/riesig.demo (höchstens 16 MiB)"},
        {"/dev/zero", 0, "Drehbuch zu groß: /dev/zero (höchstens 16 MiB)"},
        // Exactly the limit is read; its zero bytes then refuse the first line.
        {dir.path() + "/genau.demo", limit, "Zeile 1: Nullbyte in der Zeile"},
    };
    for (const auto& c : cases) {
        // A positive size makes a sparse file by growing an empty one. resize_file fills the file
        // with zero bytes without writing them. The /dev/zero row has size 0 and is used as it is;
        // it still gets the size error.
        if (c.size > 0) {
            // Creates the file empty; the resize below sets its length.
            writeBytes(c.path, "");
            std::filesystem::resize_file(c.path, c.size);
        }
        GuiDemoRunner runner(nullptr);
        // Loading a step first lets the empty list below prove that a refused file also drops what
        // was loaded before.
        ASSERT_TRUE(runner.loadFromString("finish"));
        // Every row fails: the first three on size, and the file of exactly the limit because its
        // first line holds zero bytes.
        EXPECT_FALSE(runner.load(c.path)) << c.path;
        EXPECT_EQ(runner.error(), c.error);
        EXPECT_TRUE(runner.steps().empty()) << "a refused file leaves nothing loaded";
    }
}

}  // namespace

namespace {

// Times beyond the bound are refused while reading, each with the line it stands on; the
// bound itself and the old messages stay.
TEST(GuiDemoRunnerParser, TimesBeyondAnHourAreRefusedWithTheirLine) {
    const struct {
        std::string line;
        std::string error;  // empty: valid
    } cases[] = {
        {"wait 3600", ""},
        {"wait 1e9", "Zeile 3: Zeit zu lang: 1e9 (höchstens 3600 s)"},
        {"wait 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"wait 3600.5", "Zeile 3: Zeit zu lang: 3600.5 (höchstens 3600 s)"},
        {"move 5 5 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"move_to button1 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"wait_window Dialog 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"wait_window_closed Dialog 3601", "Zeile 3: Zeit zu lang: 3601 (höchstens 3600 s)"},
        {"wait_command menu 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"wait_command menu file_new 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"wait_command bogus 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"wait_value slider1 50 1e300", "Zeile 3: Zeit zu lang: 1e300 (höchstens 3600 s)"},
        {"wait_value slider1 50 3600", ""},
        {"wait -1", "Zeile 3: ungültige Zeit"},
        {"wait inf", "Zeile 3: ungültige Zeit"},
    };
    for (const auto& c : cases) {
        GuiDemoRunner runner(nullptr);
        // A valid run gives two steps, the tested one and finish. A failed run gives none.
        EXPECT_EQ(runner.loadFromString("# Kopf\n\n" + c.line + "\nfinish\n"), c.error.empty()) << c.line;
        EXPECT_EQ(runner.error(), c.error) << c.line;
        // The bound of 3600 s is inclusive: 3600 loads and 3600.5 is refused. For wait_command the
        // time is checked before the command name, so "bogus 1e300" reports the time. Negative and
        // infinite values keep the plain message, without the bound.
        EXPECT_EQ(runner.steps().size(), c.error.empty() ? 2u : 0u) << c.line;
    }
}

// Quoted arguments read backslashes as they always did until an "escapes" line; from there
// on a backslash escapes a backslash, a quote and the line breaks.
TEST(GuiDemoRunnerParser, EscapesChangeOnlyWhatFollowsTheirLine) {
    const struct {
        std::string text;
        std::string error;                     // empty: valid
        // A step that makes no step, such as the escapes line, adds no entry here.
        std::vector<std::string> values = {};  // the scene titles read
    } cases[] = {
        {R"(scene "a\\b \" c\n")", "", {R"(a\\b " c\n)"}},
        {"scene \"a\\\\\"\nescapes\nscene \"a\\\\\"", "", {R"(a\\)", R"(a\)"}},
        {"escapes\n"
         R"(scene "He said \"hi\" \\o/ \\\" ende")",
         "",
         {R"(He said "hi" \o/ \" ende)"}},
        {"escapes\n"
         R"(scene "zwei\nZeilen\r\tund \x bleibt")",
         "",
         {"zwei\nZeilen\r\tund \\x bleibt"}},
        {"escapes\nscene C:\\pfad\\n", "", {"C:\\pfad\\n"}},
        {"escapes\n"
         R"(scene "offen\")",
         "Zeile 2: Anführungszeichen nicht geschlossen"},
        {"escapes jetzt", "Zeile 1: falsche Anzahl Argumente für escapes"},
        {"# escapes\n"
         R"(scene "a\\")",
         "",
         {R"(a\\)"}},
    };
    for (const auto& c : cases) {
        GuiDemoRunner runner(nullptr);
        EXPECT_EQ(runner.loadFromString(c.text), c.error.empty()) << c.text;
        EXPECT_EQ(runner.error(), c.error) << c.text;
        std::vector<std::string> values;
        for (const GuiDemoRunner::Step& step : runner.steps()) {
            // Every step in these cases is a scene, so its first argument is the title. at()
            // throws, and the case fails, if a step had no argument.
            values.push_back(step.args.at(0));
        }
        EXPECT_EQ(values, c.values) << c.text;
    }
    // A new load begins with the plain rule again.
    GuiDemoRunner runner(nullptr);
    // Even when escapes is the only line of a load, it does not carry over into the next load.
    ASSERT_TRUE(runner.loadFromString("escapes\n"));
    ASSERT_TRUE(runner.loadFromString(R"(scene "a\\")"));
    EXPECT_EQ(runner.steps().at(0).args.at(0), R"(a\\)");
}

}  // namespace
