#pragma once
// Every window and dialog within the room its screen gives it (windowroom), whatever the
// screen's size, scale or the desktop's font. A window larger than the room opens at the
// room's size; one that cannot lay itself out that small gives room first from the parts of
// its content that stretch (a note, a grid, a list), and where that is not enough, or where it
// was laid out by hand at a size past the room, has its content scroll in an area that fills
// it, every control in reach, its row of buttons left in view below the area where its layout
// ends in one. A window that fits keeps its own size, and its place within the room.

class QApplication;
class QWidget;

namespace qarn::common {

/// Fits the window, as it is about to show, into its room: its content made to scroll where
/// the window's smallest size is past the room, its size bounded by the room, and where it
/// stands (the window system's, or its dialog's, to choose) moved into the room where it is
/// partly past it. A maximised, full-screen or minimised window is left to the window system,
/// and a window that fits its scrolling content to the room itself (scrollsbeyondroom) to
/// that.
void roomfit(QWidget& window);

/// Holds every window and dialog the application shows to roomfit, each time it is shown.
/// Pop-ups, tooltips and windows without a frame are left as they are.
void roomfitkeep(QApplication& application);

}  // namespace qarn::common
