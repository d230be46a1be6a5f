#pragma once
// The application's font as a desktop sets it (its own size, or a larger dpi's), and the font
// before it given back afterwards.

#include <QApplication>
#include <QFont>

namespace qarn::testing {

class DesktopFont {
public:
    explicit DesktopFont(double points) : before_(QApplication::font())
    {
        QFont font = before_;
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(before_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont before_;
};

}  // namespace qarn::testing
