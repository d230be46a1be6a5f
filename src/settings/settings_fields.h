#pragma once
// The field framework of the settings dialogs. A dialog is a list of pages, a page a list
// of frames, a frame a table of fields: each field names its control, its kind, the
// qarn.ini key it edits and what the kind leaves open (bounds, typed length, option
// members, list offset). Three passes move the values between the controls and the
// settings over those tables: settingstoform, formtosettings and settingschanged. The
// window hands its controls to the passes through FieldControls.
//
// One control may carry two fields: a period box whose background is its line's colour
// is a number field and a colour field of the same control.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/setting_value.h"

namespace qarn::settings {

enum class FieldKind : std::uint8_t {
    text,     // the text is the setting, exactly
    number,   // the text is a whole-number setting in decimal
    colour,   // the background is the setting (24-bit RGB, red in the low byte)
    check,    // checked for 1, clear for 0
    option,   // the member whose index is the setting is selected
    combo,    // the list index is the setting minus the offset
    caption,  // a label whose caption is the setting; never compared
    flag,     // a true/false value of the dialog, no control of its own: stored -1 or 0,
              // any other number reads as true; a check box's caption shows it
};

/// What a box does to its text when the focus leaves it. Each fallback is the setting's
/// current value, never a text typed but not stored.
enum class LeaveCheck : std::uint8_t {
    none,
    bounds,     // not a number, or outside low..high: the setting's value
    positive,   // as bounds, but a negative number is made positive (written shortest)
    stockcode,  // a number naming a stock of the master stays as typed; else the setting
    address,    // the company-page address test (the window runs it)
    scalemode,  // a number from 0 to high, 10 or 20 stays as typed; anything else "0"
    wholebyte,  // only before the passes read the box: not a number that rounds to 0..255 gives "0"
};

/// What a double click on the box (and its button) opens.
enum class FieldAction : std::uint8_t {
    none,
    colour,         // the colour dialog; the button "変更..." too
    colourbutton,   // only the button "変更..." opens the colour dialog
    file,           // the file dialog; the button "検索..." too
    folder,         // the folder chooser
    ramdiskfolder,  // the folder chooser, then the RAM-disk question
    stocksearch,    // the stock search window
    scaleprompt,    // the scale-mode input box (its accepted values those of scalemode)
    previousclose,  // a flag: the right button with Shift and Ctrl on the check box that shows it
};

/// A file box's dialog: filter and smallest accepted length (0: any) for the double
/// click and for the button.
struct FileChoice {
    std::string_view title = {};
    std::string_view filter = {};
    std::string_view buttonfilter = {};
    std::uintmax_t longerthan = 0;
    std::uintmax_t buttonlongerthan = 0;
};

/// One member of an option group: its control index and caption.
struct OptionMember {
    int index;
    std::string_view caption;
};

struct Field {
    std::string_view control = {};  // "dayidou_text(0)"
    FieldKind kind = FieldKind::text;
    std::string_view key = {};      // the qarn.ini key
    std::string_view caption = {};  // a check box's caption, an option group's frame, a row's label
    std::string_view label = {};    // the label beside the box (its range)
    LeaveCheck check = LeaveCheck::none;
    double low = 0;
    double high = 0;
    int maxlength = 0;  // most characters the box takes; 0 no limit
    std::span<const OptionMember> members = {};  // in the order the passes test them
    int offset = 0;     // combo: setting = list index + offset
    int count = 0;      // combo: entries offset, offset + 1, ...
    FieldAction action = FieldAction::none;
    const FileChoice* file = nullptr;
    bool sameline = false;  // laid out on the row of the field before
    bool disabled = false;  // takes no focus, typing or click
    bool hidden = false;    // hidden when the dialog opens
    std::string_view labelname = {};  // the row label's control name, where it reacts
    std::string_view unit = {};       // a unit label after the box
    std::string_view button = {};     // a file box's "検索..." button
    bool wide = false;                // a long text (a title)
    std::string_view shownby = {};    // a flag: the check box whose caption shows it
};

/// A row that the expression editor edits: "選択..." hands its item name, formula and title
/// to the editor in the use exprmode with the row's slot, and takes them back.
struct EditorRow {
    std::string_view check = {};    // the enable check before the row; empty for none
    std::string_view name = {};     // the item-name box (also the line's colour box where a field says so)
    std::string_view formula = {};  // the formula box: disabled, changed only through the editor
    std::string_view button = {};   // "選択..."
    std::string_view title = {};    // the title box or caption label handed over too; empty for none
    std::int16_t exprmode = 1;
    std::int16_t slot = 0;
    std::string_view number = {};   // the row's number before it ("１"); empty for none
    bool titleline = false;         // the title stands on a line of its own below the row
    std::string_view label = {};    // that line's label ("チャート１名：")
    std::string_view scale = {};    // that line's scale-mode box; empty for none
};

struct Frame {
    std::string_view name = {};
    std::string_view caption = {};
    int column = 0;  // column of the page the frame stands in
    std::span<const Field> fields = {};
    /// The editor rows, laid out from their fields; the other fields stand below them.
    std::span<const EditorRow> rows = {};
    std::string_view namehead = {};     // the column captions over the rows' boxes
    std::string_view formulahead = {};
};

struct Page {
    std::string_view caption = {};
    int helpcontext = 0;
    std::span<const Frame> frames = {};
    /// Settings derived from the page's fields, recomputed after the page is stored.
    void (*derive)() = nullptr;
};

/// The controls of a dialog as the passes see them, addressed by control name.
class FieldControls {
public:
    virtual ~FieldControls() = default;
    virtual std::string text(std::string_view control) const = 0;
    virtual void settext(std::string_view control, const std::string& text) = 0;
    virtual std::int32_t colour(std::string_view control) const = 0;
    virtual void setcolour(std::string_view control, std::int32_t colour) = 0;
    virtual bool checked(std::string_view control) const = 0;
    virtual void setchecked(std::string_view control, bool checked) = 0;
    /// True when the member with this index is selected.
    virtual bool optionselected(std::string_view control, int index) const = 0;
    /// Selects the member with this index; no member has it: none is selected.
    virtual void setoption(std::string_view control, int index) = 0;
    /// The list index, -1 when no entry is chosen.
    virtual int listindex(std::string_view control) const = 0;
    virtual void setlistindex(std::string_view control, int index) = 0;
};

/// The setting a field edits; a dialog may stand its own value in for a key.
using SettingLookup = std::function<std::optional<Setting>(std::string_view key)>;

/// The setting of a key of qarn.ini's six main sections, or nothing.
std::optional<Setting> inisetting(std::string_view key);
/// The setting of a key of the minute composite-chart group of [ChartDisplay], or nothing.
std::optional<Setting> minutecompositesetting(std::string_view key);

/// The passes over every field of the pages, in page and table order.
void settingstoform(std::span<const Page> pages, FieldControls& controls, const SettingLookup& lookup);
void formtosettings(std::span<const Page> pages, const FieldControls& controls, const SettingLookup& lookup);
/// True at the first field whose control differs from its setting.
bool settingschanged(std::span<const Page> pages, const FieldControls& controls, const SettingLookup& lookup);

/// Is the stock code held by the stock master?
using StockHeld = std::function<bool(std::int32_t code)>;

/// The text a box keeps when the focus leaves it, by its field's check; current is the
/// setting's value as text.
std::string leavechecked(const Field& field, std::string_view text, const std::string& current,
                         const StockHeld& stockheld);

/// The message for a text the box's leave check refuses, naming the box by its frame, row
/// and label ("日足チャートの移動平均１の基準日数は５から５００までの数字で指定してください。");
/// nothing when the check takes the text (as typed, or made positive).
std::optional<std::string> leaverefusal(std::span<const Page> pages, const Field& field, std::string_view text,
                                        const StockHeld& stockheld);

/// Runs the leave check of every box with one, as leaving it would (before the passes
/// read the boxes, when the dialog closes without the focus having left the last box);
/// each refused text is reported through refused.
void leavecheckall(std::span<const Page> pages, FieldControls& controls, const SettingLookup& lookup,
                   const StockHeld& stockheld, const std::function<void(const std::string&)>& refused);

/// The field of a control (its first field), or nullptr.
const Field* findfield(std::span<const Page> pages, std::string_view control, FieldKind kind);
/// The help context of a tab, or none for a tab the pages do not have.
int pagehelpcontext(std::span<const Page> pages, int tab, int none);
/// The editor row of a "選択..." button, or nullptr.
const EditorRow* findeditorrow(std::span<const Page> pages, std::string_view button);

}  // namespace qarn::settings
