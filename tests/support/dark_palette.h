#pragma once
// A dark desktop: the application's palette from a dark scheme, as a desktop's platform theme
// hands it to every window, and the light one given back afterwards.

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace qarn::testing {

/// The dark scheme commonly set on the Fusion style: light text on dark faces.
inline QPalette darkpalette()
{
    QPalette dark;
    const QColor face(53, 53, 53);
    const QColor text(Qt::white);
    dark.setColor(QPalette::Window, face);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::ToolTipBase, face);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::PlaceholderText, QColor(127, 127, 127));
    dark.setColor(QPalette::Button, face);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(30, 30, 30));
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    return dark;
}

/// The application on the dark palette while it lives.
class DarkDesktop {
public:
    DarkDesktop() : light_(QApplication::palette()) { QApplication::setPalette(darkpalette()); }
    ~DarkDesktop() { QApplication::setPalette(light_); }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette light_;
};

}  // namespace qarn::testing
