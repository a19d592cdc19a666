#pragma once

class IEditable;

// Keeps the one editor that may show and blink its caret.
class GuiCaretManager {
public:
    void activate(IEditable* e) { m_owner = e; }
    // Clears the owner when e is null or is the owner; another editor cannot take it away.
    void deactivate(IEditable* e);
    bool allow(const IEditable* asker) const { return asker == m_owner; }
    IEditable* getOwner() { return m_owner; }

    IEditable* m_owner = nullptr;
};
