#pragma once
// A dark desktop: the application's palette from a dark scheme, as a desktop's platform theme
// hands it to every window, and the light one given back afterwards.

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <initializer_list>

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

/// A palette from its colours in the order of QPalette's roles (window text, button, light,
/// midlight, dark, mid, text, bright text, button text, base, window, shadow, highlight,
/// highlighted text, link, visited link, alternate base, no role, tool tip base and text,
/// placeholder), as a desktop's colour scheme lists them; its disabled texts in a grey.
inline QPalette schemepalette(std::initializer_list<QRgb> roles, QRgb disabledtext)
{
    QPalette palette;
    int role = 0;
    for (const QRgb colour : roles) {
        if (const auto named = static_cast<QPalette::ColorRole>(role++); named != QPalette::NoRole) {
            palette.setColor(named, QColor::fromRgba(colour));
        }
    }
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, text, QColor::fromRgb(disabledtext));
    }
    return palette;
}

/// The palette Qt's GTK platform theme hands out under GTK_THEME=Adwaita:dark.
inline QPalette adwaitadarkpalette()
{
    return schemepalette({0xfff0f0f0, 0xff323232, 0xff4b4b4b, 0xff2a2a2a, 0xff212121, 0xff262626, 0xfff0f0f0,
                          0xff4b4b4b, 0xfff0f0f0, 0xff242424, 0xff323232, 0xff191919, 0xff308cc6, 0xfff0f0f0,
                          0xff308cc6, 0xffff00ff, 0xff2b2b2b, 0xff000000, 0xffffffdc, 0xff000000, 0x80f0f0f0},
                         0xff828282);
}

/// The dark colour scheme a qt6ct-like settings tool sets on KDE-like desktops: a
/// sea-blue highlight, #12608A, dark on the program's own navy pictures.
inline QPalette qt6ctdarkpalette()
{
    return schemepalette({0xffffffff, 0xff424245, 0xff979797, 0xff5e5c5b, 0xff302f2e, 0xff4a4947, 0xffffffff,
                          0xffffffff, 0xffffffff, 0xff3d3d3d, 0xff222020, 0xffe7e4e0, 0xff12608a, 0xfff9f9f9,
                          0xff0986d3, 0xffa70b06, 0xff5c5b5a, 0xffffffff, 0xff3f3f36, 0xffffffff, 0x80ffffff},
                         0xff808080);
}

/// The application on a dark palette (the common Fusion one unless given) while it lives.
class DarkDesktop {
public:
    explicit DarkDesktop(const QPalette& dark = darkpalette()) : light_(QApplication::palette())
    {
        QApplication::setPalette(dark);
    }
    ~DarkDesktop() { QApplication::setPalette(light_); }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette light_;
};

/// A white-on-black scheme of the kind a desktop's high-contrast setting gives: black faces,
/// white text, a light cyan highlight.
inline QPalette whiteonblackpalette()
{
    QPalette palette;
    for (QPalette::ColorRole face : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
                                     QPalette::ToolTipBase, QPalette::Shadow, QPalette::Dark, QPalette::Mid}) {
        palette.setColor(face, Qt::black);
    }
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                                     QPalette::BrightText, QPalette::Light, QPalette::Midlight}) {
        palette.setColor(text, Qt::white);
    }
    palette.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, text, QColor(0x80, 0x80, 0x80));
    }
    return palette;
}

}  // namespace qarn::testing
