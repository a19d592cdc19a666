#pragma once
// Application command identifiers carried by menu entries; the high byte groups them.

#include <cstdint>

enum class Command : std::uint16_t {
    None = 0,
    FileNew = 0x0101,
    FileOpen = 0x0102,
    FileSave = 0x0103,
    FileQuit = 0x01FF,
    EditUndo = 0x0201,
    EditRedo = 0x0202,
    EditCopy = 0x0203,
    EditPaste = 0x0204,
    ViewZoomIn = 0x0301,
    ViewZoomOut = 0x0302,
    ToolRun = 0x1001,
    ToolBuild = 0x1002,
    AppQuit = 0xFFFE,
    Invalid = 0xFFFF,
};
