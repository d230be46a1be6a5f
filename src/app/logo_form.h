#pragma once
// logo_Form: the background of the main window's free area, a picture behind the chart
// and stock list windows. While it has the focus it runs the stock-selection commands of
// the key table on the chart window.

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace qarn::app {

/// The built-in picture shown when a picture file cannot be loaded: 600 x 450 pixels.
QPixmap builtinpicture();

class logo_Form : public QWidget {
    Q_OBJECT
public:
    /// Made inside the main window's workspace (the viewport of its multi-document area).
    explicit logo_Form(QWidget* workspace);

    /// The picture file, or the built-in picture when it cannot be loaded; an empty name
    /// gives an empty picture.
    void pictureload(const std::string& file);
    const QPixmap& picture() const { return picture_; }

    /// The stock-selection menu the key commands run (item index 10 to 70).
    std::function<void(int index)> onstockmenu;
    /// The group window the key commands 1310 (serial, 0) and 1320 (comparison, 1) run.
    std::function<void(int groupkind)> ongroupmenu;

    /// The key-table lookup: runs the command of the first row with the key and shift
    /// state. True when the key was taken (the command was not 0).
    bool logokeylookup(std::int16_t keycode, std::int16_t shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    /// Runs a stock-selection command of the key table; any other command does nothing.
    void logokeycommand(std::int16_t command);

    QPixmap picture_;
};


}  // namespace qarn::app
