#pragma once
// The application's font as a desktop sets it (its own size, or a larger dpi's, and the face
// it names), and the font before it given back afterwards.

#include <QApplication>
#include <QFont>
#include <QString>

namespace qarn::testing {

/// The face a Japanese desktop names for its texts: it stands taller for its size, and its widest
/// glyph is wider, than the application's own face.
inline const QString japaneseface = QStringLiteral("Noto Sans CJK JP");

class DesktopFont {
public:
    /// The font at `points`, in the face named, or the application's own face for none.
    explicit DesktopFont(double points, const QString& family = {}) : before_(QApplication::font())
    {
        QFont font = before_;
        font.setPointSizeF(points);
        if (!family.isEmpty()) {
            font.setFamilies({family});
        }
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(before_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont before_;
};

}  // namespace qarn::testing
