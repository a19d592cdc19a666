// Writing screenplays: quoting that the parser reads back unchanged, key names, typed text
// in pieces, and the recorder's translation of what a user did into lines.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "runner/GuiDemoRunner.h"
#include "runner/GuiScreenplayRecorder.h"
#include "runner/ScreenplaySyntax.h"

namespace {

using Recorder = GuiScreenplayRecorder;
using Reach = Recorder::Reach;
using Spot = Recorder::Spot;

// Title of the main window, given to every recorder; when a dialog closes, the recorder switches
// back by writing "window GuiEngine".
const std::string MAIN = "GuiEngine";

// A spot on a control reached as a whole by its name; the cases show it written as "move_to" plus
// the name, with the coordinates left out.
Spot named(const std::string& name, int x = 50, int y = 60, const std::string& window = MAIN) {
    return Spot{window, x, y, name, Reach::Control};
}
// A spot on a named piece inside a control, such as a menu item or a notebook tab; like named(),
// it is written by name, and a second click on the same piece needs no new move.
Spot part(const std::string& name, int x = 20, int y = 10, const std::string& window = MAIN) {
    return Spot{window, x, y, name, Reach::Part};
}
// A spot where the exact pixel matters; a non-empty near names the control under it, which the
// recorder writes only as a "# auf" comment before a plain "move x y".
Spot point(int x, int y, const std::string& near = "", const std::string& window = MAIN) {
    return Spot{window, x, y, near, Reach::Point};
}

// Builds n copies of s, for multi-byte characters such as "ä" that std::string(n, c) cannot
// repeat.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// Press, then release 90 ms later on the same spot; the cases show this short hold written as a
// single "click", while a 1260 ms hold becomes mouse_down, wait and mouse_up.
void click(Recorder& r, Uint32 ms, const Spot& at, Uint8 button = SDL_BUTTON_LEFT) {
    r.press(ms, at, button);
    r.release(ms + 90, at, button);
}

// One recorder scenario: a label for failures, the calls to replay on a fresh recorder, and the
// exact lines expected in order; both recorder tests below share this table.
struct RecordCase {
    const char* what;
    std::function<void(Recorder&)> act;
    std::vector<std::string> lines;
};

// Times are milliseconds; the first case starts at 1000 ms and gets "wait 1" in front, while cases
// starting at 100 ms get no wait at all.
const std::vector<RecordCase> CASES = {
    {"a named control: its name, after the pause",
     [](Recorder& r) { click(r, 1000, named("button1")); },
     {"wait 1", "move_to button1", "click"}},
    {"no name answers: the point",
     [](Recorder& r) { click(r, 100, point(10, 20)); },
     {"move 10 20", "click"}},
    {"a control whose point matters: the point, the control in a comment",
     [](Recorder& r) { click(r, 100, point(300, 40, "slider1")); },
     {"# auf slider1", "move 300 40", "click"}},
    {"a menu item with the right button",
     [](Recorder& r) { click(r, 100, part("file_new"), SDL_BUTTON_RIGHT); },
     {"move_to file_new", "click right"}},
    {"a notebook tab, then the same tab again without a second move",
     [](Recorder& r) {
         // The second click on the same tab adds only "click", without repeating "move_to
         // page_text".
         click(r, 100, part("page_text"));
         click(r, 300, part("page_text"));
     },
     {"move_to page_text", "click", "click"}},
    {"a double click a pixel apart stays in place",
     [](Recorder& r) {
         // One pixel apart on the same control, the second click adds no second "move" line.
         click(r, 100, point(100, 100, "text1"));
         click(r, 300, point(101, 99, "text1"));
     },
     {"# auf text1", "move 100 100", "click", "click"}},
    {"a drag ends at its point",
     [](Recorder& r) {
         // A drag from a point that matters ends at the release point, written as "move 360 42"
         // even though button1 is under it.
         r.press(100, point(300, 40, "slider1"), SDL_BUTTON_LEFT);
         r.release(400, named("button1", 360, 42), SDL_BUTTON_LEFT);
     },
     {"# auf slider1", "move 300 40", "mouse_down", "move 360 42", "mouse_up"}},
    {"a drag from a menu title onto a menu item names both",
     [](Recorder& r) {
         // Both ends are named pieces, so both moves are written as "move_to".
         r.press(100, part("menu_file"), SDL_BUTTON_LEFT);
         r.release(700, part("file_open", 30, 80), SDL_BUTTON_LEFT);
     },
     {"move_to menu_file", "mouse_down", "move_to file_open", "mouse_up"}},
    {"a long press is held as long",
     [](Recorder& r) {
         // Held 1260 ms, written as "wait 1.3", since formatSeconds rounds to tenths.
         r.press(100, named("counter"), SDL_BUTTON_LEFT);
         r.release(1360, named("counter"), SDL_BUTTON_LEFT);
     },
     {"move_to counter", "mouse_down", "wait 1.3", "mouse_up"}},
    {"keys with modifiers, either hand",
     [](Recorder& r) {
         // Left and right modifiers come out as plain ctrl, shift and alt, and num lock is
         // dropped; "Keypad 1" contains a blank, so the whole key is quoted, and the plus key
         // after "ctrl+" gives "ctrl++".
         r.key(100, MAIN, SDLK_s, KMOD_LCTRL | KMOD_RSHIFT);
         r.key(200, MAIN, SDLK_RETURN, KMOD_NONE);
         r.key(300, MAIN, SDLK_KP_1, KMOD_RALT | KMOD_NUM);
         r.key(400, MAIN, SDLK_PLUS, KMOD_LCTRL);
     },
     {"key ctrl+shift+s", "key Return", "key \"alt+Keypad 1\"", "key ctrl++"}},
    {"typed text in one piece up to 31 bytes",
     [](Recorder& r) {
         // One text event per character; they gather into one "type" line, written when the
         // Backspace key arrives.
         for (char c : std::string("Hallo Welt")) {
             r.text(100, MAIN, std::string(1, c));
         }
         r.key(200, MAIN, SDLK_BACKSPACE, KMOD_NONE);
     },
     {"type \"Hallo Welt\"", "key Backspace"}},
    {"long text is cut into pieces",
     [](Recorder& r) {
         // 40 bytes come out as 31 and 9, the first piece filling kMaxTypeBytes; finish() writes
         // what is pending and then its own "finish" line.
         r.text(100, MAIN, std::string(40, 'x'));
         r.finish();
     },
     {"type " + std::string(31, 'x'), "type " + std::string(9, 'x'), "finish"}},
    {"multi-byte text is cut between characters",
     [](Recorder& r) {
         // Each "ä" is two bytes in UTF-8, so 16 of them make 32 bytes; the first piece stops at
         // 15 (30 bytes), because a 31st byte would split a character.
         r.text(100, MAIN, repeat("ä", 16));
         r.finish();
     },
     {"type " + repeat("ä", 15), "type ä", "finish"}},
    {"quotes and backslashes in text",
     [](Recorder& r) {
         // Joined, the text reads sagt "hallo" a\" b; plain quotes cannot hold a backslash before
         // a quote next to blanks, so the text is cut there and the \" piece is written bare.
         r.text(100, MAIN, "sagt \"hallo\"");
         r.text(200, MAIN, " a\\\" b");
         r.finish();
     },
     {R"(type "sagt \"hallo\" a")", R"(type \")", R"(type " b")", "finish"}},
    {"a pause in typing makes a new step, the pause capped",
     [](Recorder& r) {
         // A gap of 8900 ms between the pieces becomes a new step, and the wait before it is
         // capped at 3 seconds.
         r.text(100, MAIN, "ab");
         r.text(9000, MAIN, "cd");
         r.finish();
     },
     {"type ab", "wait 3", "type cd", "finish"}},
    {"windows opening, taking input and closing",
     [](Recorder& r) {
         // Opening a window writes a wait for it with timeout 5 and a switch to it; closing writes
         // a wait for the close and a switch back to MAIN.
         click(r, 100, part("file_open"));
         r.windowOpened("Datei öffnen");
         click(r, 200, named("btn_ok", 40, 40, "Datei öffnen"));
         r.windowClosed("Datei öffnen");
         r.key(300, MAIN, SDLK_F5, KMOD_NONE);
     },
     {"move_to file_open", "click", "wait_window \"Datei öffnen\" 5", "window \"Datei öffnen\"",
      "move_to btn_ok", "click", "wait_window_closed \"Datei öffnen\" 5", "window GuiEngine", "key F5"}},
    {"a window opened again under its old title is chosen again",
     [](Recorder& r) {
         // Reopening under the same title writes the wait and the switch again, even though the
         // title was chosen before.
         r.windowOpened("Dialog");
         r.key(100, "Dialog", SDLK_ESCAPE, KMOD_NONE);
         r.windowClosed("Dialog");
         r.windowOpened("Dialog");
         r.key(200, "Dialog", SDLK_ESCAPE, KMOD_NONE);
     },
     {"wait_window Dialog 5", "window Dialog", "key Escape", "wait_window_closed Dialog 5",
      "wait_window Dialog 5", "window Dialog", "key Escape"}},
    {"expectations with quotes, empty values and values plain quotes cannot hold",
     [](Recorder& r) {
         // The newline value cannot be held by plain quotes, so an "escapes" line comes first, and
         // later values such as "a \" are then written with escapes; values before the switch stay
         // in plain form.
         r.expect(MAIN, "label1", "sagt \"ja\"");
         r.expect(MAIN, "text1", "");
         r.expect(MAIN, "grid.Name", "a b");
         r.expect(MAIN, "text_multiline", "zwei\nZeilen");
         r.expect(MAIN, "text1", "a \\");
     },
     {"expect label1 \"sagt \\\"ja\\\"\"", "expect text1 \"\"", "expect grid.Name \"a b\"", "escapes",
      "expect text_multiline \"zwei\\nZeilen\"", "expect text1 \"a \\\\\""}},
    {"quotes and blanks in names and titles",
     [](Recorder& r) {
         // Titles and names that contain quotes or blanks are quoted, with inner quotes escaped by
         // a backslash.
         r.windowOpened("Wer \"fragt\"");
         click(r, 100, named("sagt \"ja\"", 10, 10, "Wer \"fragt\""));
         click(r, 200, part("a b", 30, 10, "Wer \"fragt\""));
     },
     {R"(wait_window "Wer \"fragt\"" 5)", R"(window "Wer \"fragt\"")", R"(move_to "sagt \"ja\"")", "click",
      R"(move_to "a b")", "click"}},
    {"a name no token can hold is reached by its point",
     [](Recorder& r) { click(r, 100, named("a \\", 70, 80)); },
     {"# auf a \\", "move 70 80", "click"}},
    {"wheel turns the same way add up; the other way starts a new step",
     [](Recorder& r) {
         // Turns in the same direction add up (1 + 2 = 3); the reversed turn starts its own line,
         // and finish() writes it.
         r.wheel(100, named("list1"), 1);
         r.wheel(150, named("list1"), 2);
         r.wheel(200, named("list1"), -1);
         r.finish();
     },
     {"move_to list1", "wheel 3", "wheel -1", "finish"}},
    {"resting wheel turns are written when idle",
     [](Recorder& r) {
         // The pending turn is written during the idle calls, and only once, although two idle
         // calls follow.
         r.wheel(100, point(5, 6), -2);
         r.idle(500);
         r.idle(1200);
     },
     {"move 5 6", "wheel -2"}},
    {"a hover in an open menu glides there briefly",
     [](Recorder& r) {
         // The hover after opening a menu becomes a "move_to" with a duration of 0.3 seconds,
         // before the click on the item.
         click(r, 100, part("menu_file"));
         r.hover(900, part("menu_edit", 80, 10));
         click(r, 1000, part("edit_cut", 90, 40));
     },
     {"move_to menu_file", "click", "move_to menu_edit 0.3", "move_to edit_cut", "click"}},
    {"the press that ended the program is dropped",
     [](Recorder& r) {
         // The press has no release before finish(), so only "finish" is written.
         r.press(100, part("file_quit"), SDL_BUTTON_LEFT);
         r.finish();
     },
     {"finish"}},
};

// Each case gets a fresh recorder whose sink collects its lines, so no state carries over from
// case to case.
TEST(GuiScreenplayRecorder, TranslatesWhatTheUserDidIntoLines) {
    for (const RecordCase& c : CASES) {
        std::vector<std::string> lines;
        Recorder recorder(MAIN, [&](const std::string& line) { lines.push_back(line); });
        c.act(recorder);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// Every line the recorder writes in the table above is a valid screenplay line.
TEST(GuiScreenplayRecorder, WritesLinesTheParserAccepts) {
    // The lines of all cases are joined into one screenplay, "escapes" lines included, and the
    // runner, built with nullptr, only has to parse it.
    std::string text;
    for (const RecordCase& c : CASES) {
        Recorder recorder(MAIN, [&](const std::string& line) { text += line + "\n"; });
        c.act(recorder);
    }
    GuiDemoRunner runner(nullptr);
    EXPECT_TRUE(runner.loadFromString(text)) << runner.error();
}

// Builds every string of length 0 to 5 over six characters, 1 + 6 + 36 + 216 + 1296 + 7776 = 9331
// texts, and checks that each one is refused or comes back as exactly itself.
TEST(ScreenplayQuoting, EveryShortTextReadsBackUnchangedOrIsRefused) {
    const std::string alphabet = "a \"\\#\t";
    std::vector<std::string> texts{""};
    // begin and end bound the strings of the previous length, and each round appends every
    // character of the alphabet to them.
    for (size_t begin = 0, length = 0; length < 5; ++length) {
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                texts.push_back(texts[i] + c);
            }
        }
        begin = end;
    }
    int refused = 0;
    for (const std::string& text : texts) {
        std::string token;
        if (!screenplay::quoteArgument(text, token)) {
            ++refused;
            continue;
        }
        std::vector<std::string> tokens;
        ASSERT_TRUE(screenplay::tokenize("scene " + token, tokens)) << token;
        ASSERT_EQ(tokens, (std::vector<std::string>{"scene", text})) << token;
        // Texts without a blank, tab or quote must be written bare; "#" and backslash alone do not
        // force quotes.
        if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) {
            EXPECT_EQ(token, text) << "written bare where it can be";
        }
    }
    // Only texts that need quotes and end in an odd run of backslashes (before a quote or
    // at the end) are refused: a small share.
    EXPECT_GT(refused, 0);
    // A fifth of the 9331 texts is 1866, so refusals must stay below that.
    EXPECT_LT(refused, static_cast<int>(texts.size()) / 5);
}

// With escape quoting, newline and carriage return join the alphabet (8 characters, 37449 texts);
// every text is accepted, and the token stays on one line.
TEST(ScreenplayQuoting, WithEscapesEveryTextReadsBackUnchanged) {
    const std::string alphabet = "a \"\\#\t\n\r";
    std::vector<std::string> texts{""};
    for (size_t begin = 0, length = 0; length < 5; ++length) {
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                texts.push_back(texts[i] + c);
            }
        }
        begin = end;
    }
    for (const std::string& text : texts) {
        std::string token;
        ASSERT_TRUE(screenplay::quoteArgument(text, token, screenplay::Quoting::Escapes)) << text;
        ASSERT_EQ(token.find('\n'), std::string::npos) << "one line: " << token;
        std::vector<std::string> tokens;
        ASSERT_TRUE(screenplay::tokenize("scene " + token, tokens, screenplay::Quoting::Escapes)) << token;
        ASSERT_EQ(tokens, (std::vector<std::string>{"scene", text})) << token;
    }
    std::string token;
    // A NUL byte is refused even with escapes.
    EXPECT_FALSE(screenplay::quoteArgument(std::string("a\0b", 3), token, screenplay::Quoting::Escapes));
}

// What the recorder writes is read back as the value the control showed, the values plain
// quotes cannot hold included; lines before the switch keep their plain meaning.
TEST(GuiScreenplayRecorder, EveryExpectedValueReadsBackUnchanged) {
    // The values mix backslash runs, a trailing backslash, CR/LF, a tab before a literal \n and
    // the empty string.
    const std::vector<std::string> values = {
        "sagt \"ja\"", "a\\\\b", "He said \"hi\" \\o/ \\\" ende", "ende \\", "zwei\nZeilen\r\n", "\t\\n", "",
    };
    std::string text;
    Recorder recorder(MAIN, [&](const std::string& line) { text += line + "\n"; });
    for (const std::string& value : values) {
        recorder.expect(MAIN, "text_multiline", value);
    }
    recorder.finish();
    GuiDemoRunner runner(nullptr);
    ASSERT_TRUE(runner.loadFromString(text)) << runner.error() << "\n" << text;
    std::vector<std::string> read;
    for (const GuiDemoRunner::Step& step : runner.steps()) {
        if (step.command == GuiDemoRunner::Command::Expect) {
            // args[0] is the control name and args[1] the expected value.
            read.push_back(step.args.at(1));
        }
    }
    EXPECT_EQ(read, values) << text;
    // a\\b is held by plain quotes, so it is written bare before the "escapes" line, which only
    // the next value forces.
    EXPECT_NE(text.find("expect text_multiline a\\\\b\nescapes\n"), std::string::npos)
        << "plain as long as it can be: " << text;
}

// Refused: a newline, a NUL, an odd run of backslashes at the end of a text with a blank, and one
// before a quote; with no blank a trailing backslash is written bare, and an even run can be
// quoted.
TEST(ScreenplayQuoting, RefusesWhatNoTokenCanHold) {
    std::string token;
    EXPECT_FALSE(screenplay::quoteArgument("zwei\nZeilen", token));
    EXPECT_FALSE(screenplay::quoteArgument(std::string("a\0b", 3), token));
    EXPECT_FALSE(screenplay::quoteArgument("a \\", token));
    EXPECT_FALSE(screenplay::quoteArgument("a \\\" b", token));
    EXPECT_TRUE(screenplay::quoteArgument("a\\", token));
    EXPECT_EQ(token, "a\\");
    EXPECT_TRUE(screenplay::quoteArgument("a \\\\", token));
    EXPECT_EQ(token, "\"a \\\\\"");
}

// Tries printable ASCII keycodes and the keycode of every scancode under five modifier sets; pairs
// that formatKey refuses are skipped, and read-back modifiers must be only ctrl, shift and alt,
// each as the left variant.
TEST(ScreenplayKeys, EveryNamedKeyReadsBackWithItsModifiers) {
    std::vector<SDL_Keycode> keys;
    for (SDL_Keycode c = 32; c < 127; ++c) {
        keys.push_back(c);
    }
    for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
        keys.push_back(SDL_SCANCODE_TO_KEYCODE(sc));
    }
    const Uint16 mods[] = {KMOD_NONE, KMOD_LCTRL, KMOD_RSHIFT, KMOD_LALT | KMOD_RCTRL,
                           KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI | KMOD_CAPS};
    int written = 0;
    for (SDL_Keycode key : keys) {
        for (Uint16 mod : mods) {
            std::string text;
            if (!screenplay::formatKey(key, mod, text)) {
                continue;
            }
            ++written;
            SDL_Keycode readKey = SDLK_UNKNOWN;
            Uint16 readMod = KMOD_NONE;
            ASSERT_TRUE(screenplay::parseKey(text, readKey, readMod)) << text;
            EXPECT_EQ(readKey, key) << text;
            const Uint16 wanted = ((mod & KMOD_CTRL) ? KMOD_LCTRL : 0) |
                                  ((mod & KMOD_SHIFT) ? KMOD_LSHIFT : 0) | ((mod & KMOD_ALT) ? KMOD_LALT : 0);
            EXPECT_EQ(readMod, wanted) << text;
        }
    }
    // More than 1000 pairs must be writable, and each of these common keys must be writable with
    // ctrl.
    EXPECT_GT(written, 1000);
    for (SDL_Keycode key : {SDLK_a, SDLK_RETURN, SDLK_F3, SDLK_LEFT, SDLK_KP_1, SDLK_SPACE, SDLK_QUOTEDBL,
                            SDLK_BACKSLASH, SDLK_HASH, SDLK_PLUS}) {
        std::string text;
        EXPECT_TRUE(screenplay::formatKey(key, KMOD_LCTRL, text)) << SDL_GetKeyName(key);
    }
}

// Random texts of up to 59 atoms, some of them multi-byte up to four bytes; newlines are expected
// to vanish from the pieces, so joined they must equal the text without newlines.
TEST(ScreenplayTypePieces, PiecesAreShortWholeCharactersAndValidTokens) {
    const std::vector<std::string> atoms = {"a", " ", "\"", "\\", "ä", "€", "😀", "\n", "#", "\t"};
    // A fixed seed makes every run test the same texts.
    std::mt19937 random(21);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        std::string kept;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            const std::string& atom = atoms[random() % atoms.size()];
            text += atom;
            if (atom != "\n") {
                kept += atom;
            }
        }
        const std::vector<std::string> pieces = Recorder::typePieces(text);
        std::string joined;
        for (const std::string& piece : pieces) {
            ASSERT_FALSE(piece.empty());
            ASSERT_LE(piece.size(), Recorder::kMaxTypeBytes);
            // A byte whose top bits are 10 continues a UTF-8 character, so no piece may start with
            // one.
            ASSERT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80) << "cut inside a character";
            std::string token;
            ASSERT_TRUE(screenplay::quoteArgument(piece, token)) << piece;
            GuiDemoRunner runner(nullptr);
            ASSERT_TRUE(runner.loadFromString("type " + token)) << runner.error();
            ASSERT_EQ(runner.steps()[0].args[0], piece);
            joined += piece;
        }
        EXPECT_EQ(joined, kept);
    }
}

// Rounds to tenths, drops a trailing ".0", writes 0.04 and negative values as "0", and uses a
// point as the decimal separator.
TEST(ScreenplaySeconds, FormatsTenthsInTheClassicLocale) {
    EXPECT_EQ(screenplay::formatSeconds(0.5), "0.5");
    EXPECT_EQ(screenplay::formatSeconds(2.0), "2");
    EXPECT_EQ(screenplay::formatSeconds(1.26), "1.3");
    EXPECT_EQ(screenplay::formatSeconds(0.04), "0");
    EXPECT_EQ(screenplay::formatSeconds(-1), "0");
}

}  // namespace
