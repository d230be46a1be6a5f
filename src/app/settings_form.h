#pragma once
// The frame that both settings dialogs share: a tab control of pages built from their field
// tables above a button bar, the controls as the passes see them, and the handlers that
// every page has: the checks of the boxes when the focus leaves them, the colour dialog,
// the "選択..." buttons that hand a formula line to the expression editor, the scale-mode
// prompt and the previous-close switch of the composite charts.
//
// A dialog's true/false values without a control of their own (the previous-close flags)
// are held here under their field's name, and the caption of the check box that shows one
// follows it.

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "settings/settings_fields.h"

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QScrollArea;
class QTabWidget;

namespace qarn::app {

class SettingsForm : public QDialog, public settings::FieldControls {
public:
    SettingsForm(std::span<const settings::Page> pages, QWidget* parent);
    ~SettingsForm() override;

    /// The focus leaves a box: its check runs.
    virtual void boxleave(const std::string& control);
    /// A double click on a box, or its button ("変更..." with button true).
    virtual void boxopen(const std::string& control, bool button = false);
    /// The mouse on a label (the gestures): down or up, the button (1 left, 2 right) and
    /// the shift state (1 Shift, 2 Ctrl, 4 Alt).
    virtual void labelmouse(const std::string& label, bool down, int button, int shift);
    /// A double click on a frame itself, not on a control inside it.
    virtual void framedoubleclick(const std::string& frame);
    /// The mouse released on a check box: the previous-close switch of the flag it shows.
    void checkmouse(const std::string& check, int button, int shift);
    /// "選択..." of an editor row: the row to the expression editor and back, whatever
    /// button closed the editor.
    void editoropen(const std::string& button);

    QTabWidget* SSTab1() const { return tabs_; }
    QWidget* control(const std::string& name) const;

    // FieldControls
    std::string text(std::string_view control) const override;
    void settext(std::string_view control, const std::string& text) override;
    std::int32_t colour(std::string_view control) const override;
    void setcolour(std::string_view control, std::int32_t colour) override;
    bool checked(std::string_view control) const override;
    void setchecked(std::string_view control, bool checked) override;
    bool optionselected(std::string_view control, int index) const override;
    void setoption(std::string_view control, int index) override;
    int listindex(std::string_view control) const override;
    void setlistindex(std::string_view control, int index) override;

    void reject() override;

    /// Sizes the dialog to the room (a screen's available area): whole where it fits, else
    /// as large as fits, its pages scrolling above the button bar. Its first showing fits it
    /// to its screen.
    void fitroom(const QRect& room);

protected:
    std::span<const settings::Page> pages() const { return pages_; }
    /// The setting a field edits.
    virtual std::optional<settings::Setting> lookup(std::string_view key) = 0;
    settings::SettingLookup lookupfunction();
    /// The steps of closing; they run once, for the close box and every button alike.
    virtual void closing() = 0;
    /// Every box's check, as leaving it would: closing through the close box leaves the
    /// focus where it was.
    void leavecheckall();
    /// A button of the bar below the tabs.
    void barbutton(const QString& name, const QString& face, const std::function<void()>& handler);
    std::optional<std::int32_t> colourchoose();

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pagesbuild();
    QWidget* framebuild(const settings::Frame& frame);
    /// Lays out the frame's editor rows from row 0; returns the next free row.
    int rowsbuild(const settings::Frame& frame, QGroupBox* box, QGridLayout* grid);
    QWidget* editbuild(const settings::Field* field, std::string_view name, QGroupBox* box);
    const settings::Field* flagshownby(std::string_view check) const;

    std::span<const settings::Page> pages_;
    QTabWidget* tabs_ = nullptr;
    QScrollArea* pagesscroll_ = nullptr;
    QHBoxLayout* bar_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::map<std::string, QWidget*, std::less<>> labels_;
    std::map<std::string, bool, std::less<>> flags_;
    bool closed_ = false;
    bool fitted_ = false;
};

/// Is the stock code held by the stock master?
bool stockheld(std::int32_t code);
/// The hidden choices' gesture: the right button with exactly Shift and Ctrl held (no Alt).
bool gesture(int button, int shift);

}  // namespace qarn::app
