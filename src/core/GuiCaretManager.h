#pragma once

class IEditable;

/// Keeps the one editor that may show and blink its caret.
class GuiCaretManager {
public:
    /// Makes e the owner of the caret (null for none).
    void activate(IEditable* e) { m_owner = e; }
    /// Clears the owner when e is null or is the owner; another editor cannot take it away.
    void deactivate(IEditable* e);
    /// True when asker owns the caret and may show it.
    bool allow(const IEditable* asker) const { return asker == m_owner; }
    /// The editor that owns the caret; null for none.
    IEditable* getOwner() { return m_owner; }

    IEditable* m_owner = nullptr;  ///< The editor that owns the caret; null for none.
};
