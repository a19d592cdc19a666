#pragma once

/// Marks a control that edits text and shows a caret; the caret manager deals in these.
class IEditable {
public:
    virtual ~IEditable() = default;
};
