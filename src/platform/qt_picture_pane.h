#pragma once
// A picture pane on screen: a widget that owns an image canvas and shows it. Drawing
// goes to the image and stays there (also what was drawn with the exclusive-or pen)
// until the pane is cleared or resized, or its screen's device pixel ratio changes (the
// image has the screen's device pixels); the widget only copies the image to the screen.

#include <QWidget>

#include "platform/qt_canvas.h"

namespace qarn::platform {

class QtPicturePane : public QWidget {
public:
    explicit QtPicturePane(QWidget* parent = nullptr);

    /// The surface the charts draw on, as large as the widget.
    Canvas& canvas()
    {
        takesize();
        return canvas_;
    }
    const QImage& image()
    {
        takesize();
        return canvas_.image();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Gives the surface the widget's size and device pixel ratio when the widget has others:
    /// a new, empty surface.
    void takesize();
    /// Asks Qt once for a repaint of the whole pane after drawing changed the image: a chart
    /// draws thousands of strokes, and each request costs as much as a stroke itself.
    void changed();

    QtImageCanvas canvas_;
    bool repaintasked_ = false;  ///< a repaint is asked for and not yet painted
};

}  // namespace qarn::platform
