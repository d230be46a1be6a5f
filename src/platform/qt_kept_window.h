#pragma once
// How the program keeps a window between its uses. Closing a window may delete it: a child
// of the main window's workspace goes with its frame, which deletes itself on close, and a
// window of its own may delete itself on close. So no window is kept by a plain pointer: its
// keeper holds it here, learns of the deletion, and the next use makes the window anew,
// which then loads and lays itself out as on its first opening.
//
//     platform::KeptWindow<graph_Form> graph_;
//     graph_Form& graph = graph_.made([&] { return new graph_Form(host); });

#include <QPointer>

namespace qarn::platform {

template <typename Window>
class KeptWindow {
public:
    /// The window; nullptr before it is made and once it is deleted.
    Window* get() const { return window_.data(); }
    /// Keeps the window (one that keeps itself from its constructor on, for the calls its
    /// loading makes), or forgets it (nullptr: closed, though deleted only later).
    void keep(Window* window) { window_ = window; }
    /// The window, made by `make` (a new Window*) when there is none.
    template <typename Make>
    Window& made(Make&& make)
    {
        if (window_.isNull()) {
            window_ = make();
        }
        return *window_;
    }

private:
    QPointer<Window> window_;
};

}  // namespace qarn::platform
