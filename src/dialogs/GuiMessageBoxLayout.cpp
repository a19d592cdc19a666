/*
 * Computes a message box's whole layout without measuring any text. The message is wrapped by byte
 * count, and the buttons are chosen and ordered from the style bits. The box size follows from
 * eight pixels per byte, the line count, the icon and the button row. Label and button rectangles,
 * the default index and the Escape result are derived from that size and button list.
 */
#include "dialogs/GuiMessageBoxLayout.h"

#include <algorithm>
#include <string_view>

#include "core/GuiEvent.h"
#include "i18n/GuiTranslation.h"

namespace {

constexpr int PADDING = 16;
constexpr int CONTENT_GAP = 18;  // between the message and the button row
constexpr int BUTTON_W = 100;
constexpr int BUTTON_H = 25;
constexpr int BUTTON_GAP = 12;
constexpr int MIN_WIDTH = 320;
constexpr int MAX_TEXT_WIDTH = 420;
constexpr int MIN_HEIGHT = 130;
constexpr int BYTE_WIDTH = 8;  // a rough width per byte: the box is sized before any text is measured
constexpr int LINE_HEIGHT = 20;
constexpr int ICON_SIZE = 32;
constexpr int ICON_SPACE = 44;  // the icon and the gap to the text
// Height of everything but the message: paddings, the gap and the button row.
constexpr int CHROME_HEIGHT = PADDING + CONTENT_GAP + BUTTON_H + PADDING;
// Words are separated by ASCII white space only, so UTF-8 bytes never split a word.
constexpr const char* WHITE_SPACE = " \t\r\v\f";

std::vector<ButtonInfo> messageBoxButtons(long style) {
    std::vector<ButtonInfo> buttons;
    // The order is Yes, No, OK, Cancel, and OK appears only when neither Yes nor No was asked for.
    // Style 0 gives a lone OK, and GUI_MB_YES_NO | GUI_MB_CANCEL gives Yes, No, Cancel; the list
    // is never empty.
    if (style & GUI_MB_YES) {
        buttons.push_back({GUI_MB_BUTTON_YES, GuiTr("Yes")});
    }
    if (style & GUI_MB_NO) {
        buttons.push_back({GUI_MB_BUTTON_NO, GuiTr("No")});
    }
    if (buttons.empty()) {
        buttons.push_back({GUI_MB_BUTTON_OK, GuiTr("OK")});
    }
    if (style & GUI_MB_CANCEL) {
        buttons.push_back({GUI_MB_BUTTON_CANCEL, GuiTr("Cancel")});
    }
    return buttons;
}

std::size_t defaultButtonIndex(long style, std::size_t count) {
    std::size_t index = 0;
    // Button 3 wins over button 2 when both are set. A request past the button count falls back,
    // so GUI_MB_DEFAULT_BUTTON_3 alone with two buttons gives index 0.
    if ((style & GUI_MB_DEFAULT_BUTTON_2) && count >= 2) {
        index = 1;
    }
    if ((style & GUI_MB_DEFAULT_BUTTON_3) && count >= 3) {
        index = 2;
    }
    return index;
}

ModalResult escapeResult(long style, const std::vector<ButtonInfo>& buttons) {
    // Cancel when it is offered, else No, else the first button's own result, so a plain box
    // escapes with Ok. front() always has a button to return.
    if (style & GUI_MB_CANCEL) {
        return ModalResult::Cancel;
    }
    if (style & GUI_MB_NO) {
        return ModalResult::No;
    }
    return GuiMessageBoxButtonResult(buttons.front().id);
}

// Appends the words of message[start, end) as lines of at most maxBytes bytes.
void wrapLine(const std::string& message, std::size_t start, std::size_t end, std::size_t maxBytes,
              std::vector<std::string>& lines) {
    // An empty line of the message stays an empty line; a line of blanks has no words and
    // gives no line.
    if (start == end) {
        lines.emplace_back();
        return;
    }
    std::string line;
    // Lines are filled greedily. With maxBytes 10, "alpha beta gamma" gives "alpha beta" (5 + 1 +
    // 4 = 10 fits) and "gamma"; runs of blanks become one space.
    for (std::size_t pos = start; pos < end;) {
        const std::size_t wordStart = message.find_first_not_of(WHITE_SPACE, pos);
        // A word start at or past end, including npos, means only blanks remain in this line.
        if (wordStart >= end) {
            break;
        }
        const std::size_t wordEnd = std::min(end, message.find_first_of(WHITE_SPACE, wordStart));
        const std::string_view word(message.data() + wordStart, wordEnd - wordStart);
        // A word longer than maxBytes is still added to an empty line, so it keeps a line of its
        // own.
        if (!line.empty() && line.size() + 1 + word.size() > maxBytes) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
        pos = wordEnd;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
}

}  // namespace

const char* GuiMessageBoxButtonName(int id) {
    switch (id) {
        case GUI_MB_BUTTON_CANCEL:
            return "cancel";
        case GUI_MB_BUTTON_YES:
            return "yes";
        case GUI_MB_BUTTON_NO:
            return "no";
        // Any id other than Cancel, Yes or No, GUI_MB_BUTTON_OK included, falls to "ok".
        default:
            return "ok";
    }
}

ModalResult GuiMessageBoxButtonResult(int id) {
    switch (id) {
        case GUI_MB_BUTTON_CANCEL:
            return ModalResult::Cancel;
        case GUI_MB_BUTTON_YES:
            return ModalResult::Yes;
        case GUI_MB_BUTTON_NO:
            return ModalResult::No;
        default:
            return ModalResult::Ok;
    }
}

std::vector<std::string> GuiWrapMessage(const std::string& message, std::size_t maxBytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Using <= makes the text after the last '\n' a line even when it is empty, so "a\n" gives "a"
    // and "". The loop ends once end reaches the size.
    while (start <= message.size()) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        wrapLine(message, start, end, maxBytes, lines);
        start = end + 1;
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

GuiMessageBoxLayout GuiLayoutMessageBox(const std::string& message, long style) {
    GuiMessageBoxLayout layout;
    layout.lines = GuiWrapMessage(message);
    layout.buttons = messageBoxButtons(style);
    std::size_t longest = 0;
    for (const std::string& line : layout.lines) {
        longest = std::max(longest, line.size());
    }
    // Width estimate: a 40-byte line gives 320 pixels, and a 60-byte unbroken word gives 480,
    // capped at 420.
    const int textWidth = static_cast<int>(std::min<std::size_t>(longest * BYTE_WIDTH, MAX_TEXT_WIDTH));
    const int textHeight = static_cast<int>(layout.lines.size()) * LINE_HEIGHT;
    const int count = static_cast<int>(layout.buttons.size());
    const int buttonRow = count * BUTTON_W + (count - 1) * BUTTON_GAP;
    const bool icon = (style & GUI_MB_ICON_MASK) != 0;
    layout.iconSpace = icon ? ICON_SPACE : 0;
    // Takes the widest of the three: 320 + 44 + 32 = 396 beats two buttons' 212 + 32 = 244.
    layout.width = std::max({MIN_WIDTH, textWidth + layout.iconSpace + 2 * PADDING, buttonRow + 2 * PADDING});
    // Height is the message or the icon, whichever is taller, plus 75 of chrome: three lines give
    // 135, and one line with an icon gives 107, raised to 130.
    layout.height = std::max(MIN_HEIGHT, std::max(textHeight, icon ? ICON_SIZE : 0) + CHROME_HEIGHT);

    for (int i = 0; i < static_cast<int>(layout.lines.size()); ++i) {
        layout.lineRects.push_back(SDL_Rect{layout.iconSpace + PADDING, PADDING + LINE_HEIGHT * i,
                                            layout.width - layout.iconSpace - 2 * PADDING, LINE_HEIGHT});
    }
    const int buttonY = layout.height - PADDING - BUTTON_H;
    for (int i = 0; i < count; ++i) {
        // The button row is centred: at width 396 with 212 taken by two buttons, they start at 92
        // and 204.
        const int x = (layout.width - buttonRow) / 2 + i * (BUTTON_W + BUTTON_GAP);
        layout.buttonRects.push_back(SDL_Rect{x, buttonY, BUTTON_W, BUTTON_H});
    }
    layout.defaultIndex = defaultButtonIndex(style, layout.buttons.size());
    layout.markDefault = count > 1;
    layout.escapeResult = escapeResult(style, layout.buttons);
    return layout;
}
