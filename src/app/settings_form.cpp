/*
 * Builds a modal, tabbed settings dialog from the page tables handed to it and gives the settings
 * passes access to its controls by name. The pages are laid out once, at construction, and the
 * boxes, checks, lists and option groups are entered in a map under the names the tables use;
 * reading and writing a value goes through that map. Widgets carry the same names as object names,
 * so a single event filter can turn a lost focus, a double click or a mouse release into a call of
 * the matching handler. The handlers look the field up in the tables again by that name to decide
 * what to check, ask or open. Closing by any route passes through the close event, which runs the
 * closing step once.
 */
#include "app/settings_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "common/qt_box_leave.h"
#include "common/qt_code_box.h"
#include "common/qt_colours.h"
#include "common/qt_window_helpers.h"
#include "platform/notifier.h"
#include "settings/formula_line_fields.h"
#include "settings/settings_hooks.h"
#include "store/stock_lookup.h"

namespace qarn::app {

namespace {

using settings::Field;
using settings::FieldAction;
using settings::FieldKind;

// The length is passed along, so a view that does not end in a zero byte converts correctly.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Dynamic property of a line edit that holds its colour as a number; the style sheet only shows
// it. Both setcolour and colour go by this name.
const char* colourproperty = "qarncolour";

/// The button "変更..." of a colour box: the box's name with "_change" before its index.
std::string colourbuttonname(const Field& field)
{
    // A button name given in the table wins over the derived one.
    if (!field.button.empty()) {
        return std::string(field.button);
    }
    const std::string control(field.control);
    const std::size_t open = control.find('(');
    if (open == std::string::npos) {
        return control + "_change";
    }
    // With an index, "Box(3)" gives "Box_change(3)"; without one, "Box" has already given
    // "Box_change".
    return control.substr(0, open) + "_change" + control.substr(open);
}

// An unknown name and a widget of another class both give nullptr, so a caller may try one class
// after another, as text() does with a label and then a line edit.
template <typename Widget>
Widget* widgetof(const std::map<std::string, QWidget*, std::less<>>& controls, std::string_view name)
{
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : qobject_cast<Widget*>(found->second);
}

// A button group is no widget, so the map holds the frame's group box under the option's name, and
// the group itself hangs on that box as the property "group:" plus the name. The name in the
// property keeps several options of one frame apart. For a control that is no option the property
// is unset and the result is nullptr.
QButtonGroup* groupof(const std::map<std::string, QWidget*, std::less<>>& controls, std::string_view name)
{
    const auto found = controls.find(name);
    if (found == controls.end()) {
        return nullptr;
    }
    const QVariant group = found->second->property(("group:" + std::string(name)).c_str());
    return qobject_cast<QButtonGroup*>(group.value<QObject*>());
}

/// The field of a control of one frame, or nullptr.
const Field* framefield(const settings::Frame& frame, std::string_view control)
{
    // The first match wins: where two fields share a control, as a box and its colour do, the
    // earlier one in the table decides how the box is built.
    for (const Field& field : frame.fields) {
        if (field.control == control) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace

// The lookup's -999 counts as a code not held. The leave checks take this function as their test
// of a stock code.
bool stockheld(std::int32_t code) { return store::stocklookup(code) != -999; }

// Button numbers are those eventFilter hands out: 1 left, 2 right, 0 any other. The shift state
// must be exactly 3, so another combination of modifier keys does not count.
bool gesture(int button, int shift) { return button == 2 && shift == 3; }

// The tabs must exist before pagesbuild, which parents its sheets to them. The button bar lies in
// the outer layout, below the scroll area, and stays empty until barbutton is called.
SettingsForm::SettingsForm(std::span<const settings::Page> pages, QWidget* parent) : QDialog(parent), pages_(pages)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The pages scroll where the screen is too small for them; the button bar stays in view.
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    pagesscroll_ = common::scrollingcontent(tabs_, QStringLiteral("pagesscroll"));
    layout->addWidget(pagesscroll_);
    pagesbuild();
    bar_ = new QHBoxLayout;
    layout->addLayout(bar_);
}

SettingsForm::~SettingsForm() = default;

void SettingsForm::fitroom(const QRect& room) { common::scrolledfit(*this, *pagesscroll_, room); }

void SettingsForm::showEvent(QShowEvent* event)
{
    // Before the dialog places itself over its parent, which keeps it on the screen.
    if (!fitted_) {
        // Only the first showing fits the size; a form hidden and shown again keeps the size it
        // has.
        fitted_ = true;
        fitroom(common::screenroom(*this));
    }
    QDialog::showEvent(event);
}

// Buttons stand from left to right in the order of the calls.
void SettingsForm::barbutton(const QString& name, const QString& face, const std::function<void()>& handler)
{
    auto* pushed = new QPushButton(face, this);
    pushed->setObjectName(name);
    bar_->addWidget(pushed);
    connect(pushed, &QPushButton::clicked, this, handler);
}

// ---- Building the pages -----------------------------------------------------------------------

void SettingsForm::pagesbuild()
{
    for (const settings::Page& page : pages_) {
        auto* sheet = new QWidget(tabs_);
        auto* columns = new QHBoxLayout(sheet);
        // The map finds a column again by its number, but the columns stand in the order in which
        // the frames first name them: frames numbered 1, 0, 1 put column 1 at the left.
        std::map<int, QVBoxLayout*> column;
        for (const settings::Frame& frame : page.frames) {
            // A number met for the first time makes a null entry; the reference lets the new
            // layout be stored straight into the map.
            QVBoxLayout*& into = column[frame.column];
            if (into == nullptr) {
                into = new QVBoxLayout;
                columns->addLayout(into);
            }
            into->addWidget(framebuild(frame));
        }
        // The stretch takes the height left over, so the frames of a shorter column stay together
        // at the top.
        for (auto& [index, into] : column) {
            into->addStretch(1);
        }
        if (column.empty()) {
            columns->addStretch(1);
        }
        tabs_->addTab(sheet, qt(page.caption));
    }
}

// A text box: a field's box, or the box of a control without a field of its own.
QWidget* SettingsForm::editbuild(const Field* field, std::string_view name, QGroupBox* box)
{
    // A caption field is a label, yet it goes into the same map as the boxes, so text() and
    // settext() work on it too. It cannot be typed in and gets no event filter of its own.
    if (field != nullptr && field->kind == FieldKind::caption) {
        auto* label = new QLabel(box);
        label->setObjectName(qt(name));
        controls_[std::string(name)] = label;
        return label;
    }
    auto* edit = new QLineEdit(box);
    edit->setObjectName(qt(name));
    // The filter passes the object name on to boxleave and boxopen, which search the tables with
    // it; it has to equal the control's name.
    edit->installEventFilter(this);
    controls_[std::string(name)] = edit;
    if (field != nullptr) {
        // Zero means no limit from the table: the line edit keeps its own default.
        if (field->maxlength > 0) {
            edit->setMaxLength(field->maxlength);
        }
        edit->setEnabled(!field->disabled);
        if (field->check == settings::LeaveCheck::stockcode) {
            common::codeboxset(*edit);
        }
    }
    return edit;
}

// Lays out the formula lines from grid row 0, the headings, and returns the first free row. One
// line with a title takes row 1 for name and formula and row 2 for the title, so the result is 3.
int SettingsForm::rowsbuild(const settings::Frame& frame, QGroupBox* box, QGridLayout* grid)
{
    int line = 0;
    grid->addWidget(new QLabel(qt(frame.namehead), box), line, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(qt(frame.formulahead), box), line, 2, Qt::AlignHCenter);
    for (const settings::EditorRow& row : frame.rows) {
        // The rule separates a titled line that has a scale box from what stands above it; the
        // first line has only the headings above and gets none.
        if (row.titleline && line > 0 && !row.scale.empty()) {
            auto* separator = new QFrame(box);
            separator->setFrameShape(QFrame::HLine);
            separator->setFrameShadow(QFrame::Sunken);
            grid->addWidget(separator, ++line, 0, 1, 4);
        }
        ++line;
        if (!row.check.empty()) {
            auto* check = new QCheckBox(box);
            check->setObjectName(qt(row.check));
            controls_[std::string(row.check)] = check;
            grid->addWidget(check, line, 0);
        } else if (!row.number.empty()) {
            grid->addWidget(new QLabel(qt(row.number), box), line, 0);
        }
        // The cast relies on the name not being a caption field in the table, for which editbuild
        // returns a label. The scale box below relies on the same.
        auto* name = static_cast<QLineEdit*>(editbuild(framefield(frame, row.name), row.name, box));
        name->setAlignment(Qt::AlignHCenter);
        // A line's name, in the line's colour, in a box made for 9 points that grows with a larger font.
        name->setFixedWidth(common::fontgrown(*name, 150));
        grid->addWidget(name, line, 1);
        QWidget* formula = editbuild(framefield(frame, row.formula), row.formula, box);
        formula->setMinimumWidth(380);
        formula->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ffffc0; color: black; }"));
        grid->addWidget(formula, line, 2);
        auto* select = new QPushButton(QStringLiteral("選択..."), box);
        select->setObjectName(qt(row.button));
        grid->addWidget(select, line, 3);
        // The slot holds its own copy of the button's name, and editoropen finds the row by it
        // when clicked.
        connect(select, &QPushButton::clicked, this, [this, button = std::string(row.button)] { editoropen(button); });
        if (!row.titleline) {
            continue;
        }
        ++line;
        if (!row.label.empty()) {
            grid->addWidget(new QLabel(qt(row.label), box), line, 1);
        }
        grid->addWidget(editbuild(framefield(frame, row.title), row.title, box), line, 2);
        if (!row.scale.empty()) {
            auto* scale = new QHBoxLayout;
            scale->addWidget(new QLabel(QStringLiteral("ＩＤ："), box), 0, Qt::AlignRight);
            auto* edit = static_cast<QLineEdit*>(editbuild(framefield(frame, row.scale), row.scale, box));
            edit->setAlignment(Qt::AlignRight);
            edit->setFixedWidth(44);
            scale->addWidget(edit);
            grid->addLayout(scale, line, 3);
        }
    }
    return line + 1;
}

QWidget* SettingsForm::framebuild(const settings::Frame& frame)
{
    auto* box = new QGroupBox(qt(frame.caption));
    box->setObjectName(qt(frame.name));
    box->installEventFilter(this);
    auto* grid = new QGridLayout(box);
    // The grid row last used, -1 while there is none. The formula lines return the next free row,
    // hence the subtraction: a result of 3 leaves 2 here, and the next field moves on to 3.
    int row = -1;
    // Controls the formula lines have already built. The field loop passes over them; otherwise
    // each would be built twice and the second would replace the first in the map.
    std::set<std::string_view> laidout;
    if (!frame.rows.empty()) {
        row = rowsbuild(frame, box, grid) - 1;
        for (const settings::EditorRow& editor : frame.rows) {
            laidout.insert({editor.check, editor.name, editor.formula, editor.scale});
            if (editor.titleline) {
                laidout.insert(editor.title);
            }
        }
    }
    std::string_view last;
    // Places its label in the current row, read at the moment of the call, so the row has to be
    // advanced first. Only a named label is recorded and watched for the mouse; it goes into a map
    // of its own, which text() and settext() do not search.
    auto label = [&](std::string_view text, std::string_view name, int column) {
        auto* shown = new QLabel(qt(text), box);
        if (!name.empty()) {
            shown->setObjectName(qt(name));
            labels_[std::string(name)] = shown;
            shown->installEventFilter(this);
        }
        grid->addWidget(shown, row, column);
    };
    auto buttonadd = [&](const std::string& name, const QString& face, const std::string& control) {
        auto* pushed = new QPushButton(face, box);
        pushed->setObjectName(qt(name));
        grid->addWidget(pushed, row, 3);
        // The true marks the call as coming from a button: a field whose action is colourbutton
        // opens its colour dialog only then.
        connect(pushed, &QPushButton::clicked, this, [this, control] { boxopen(control, true); });
    };
    for (const Field& field : frame.fields) {
        const std::string control(field.control);
        // Two neighbouring fields with the same control describe one box. The second adds no box
        // and no row, just its button in column 3 of the row already laid out.
        const bool again = field.control == last;
        last = field.control;
        // A flag has no widget: its value lives in flags_ and is shown through the caption of a
        // check box.
        if (laidout.contains(field.control) || field.kind == FieldKind::flag) {
            continue;
        }
        if (again) {
            // The colour of the box before: its button "変更...".
            buttonadd(colourbuttonname(field), QStringLiteral("変更..."), control);
            continue;
        }
        // The first field opens a row even when marked as standing on the same line, since there
        // is no line yet.
        if (!field.sameline || row < 0) {
            ++row;
        }
        switch (field.kind) {
        case FieldKind::check: {
            auto* check = new QCheckBox(qt(field.caption), box);
            check->setObjectName(qt(control));
            // A hidden check box is built and entered in the map all the same, so the passes can
            // still read and set it.
            check->setHidden(field.hidden);
            check->installEventFilter(this);
            // Below the formula lines a check box's caption (a price-bar check) may run long.
            grid->addWidget(check, row, 0, 1, frame.rows.empty() ? 1 : 3);
            controls_[control] = check;
            break;
        }
        case FieldKind::option: {
            // With a caption the choices get a box of their own inside the frame; without one they
            // stand directly in it.
            QWidget* holder = box;
            QLayout* members = nullptr;
            if (!field.caption.empty()) {
                auto* inner = new QGroupBox(qt(field.caption), box);
                holder = inner;
                members = new QVBoxLayout(inner);
                grid->addWidget(inner, row, 0, 1, 4);
            } else {
                auto* list = new QVBoxLayout;
                members = list;
                grid->addLayout(list, row, 0, 1, 4);
            }
            // Radio buttons with the same parent would otherwise exclude one another, so two
            // options without captions in one frame could not both have a selection. The members'
            // indexes serve as ids, by which optionselected and setoption find them.
            auto* group = new QButtonGroup(box);
            group->setObjectName(qt(control));
            for (const settings::OptionMember& member : field.members) {
                auto* choice = new QRadioButton(qt(member.caption), holder);
                choice->setObjectName(QStringLiteral("%1(%2)").arg(qt(control)).arg(member.index));
                group->addButton(choice, member.index);
                members->addWidget(choice);
            }
            controls_[control] = box;
            box->setProperty(("group:" + control).c_str(), QVariant::fromValue(static_cast<QObject*>(group)));
            break;
        }
        case FieldKind::combo: {
            label(field.caption, field.labelname, 0);
            auto* list = new QComboBox(box);
            list->setObjectName(qt(control));
            // Without members the entries are numbers: offset 1 and count 3 list "1", "2", "3".
            // With members there must be at least count of them. listindex gives the position, so
            // "1" is index 0 in that example.
            for (int i = 0; i < field.count; ++i) {
                list->addItem(field.members.empty() ? QString::number(field.offset + i)
                                                    : qt(field.members[static_cast<std::size_t>(i)].caption));
            }
            grid->addWidget(list, row, 2);
            controls_[control] = list;
            break;
        }
        case FieldKind::text:
        case FieldKind::number:
        case FieldKind::colour:
        case FieldKind::caption: {
            // The grid columns are caption, label, box, and unit or button. A field on the same
            // line leaves its caption out, since column 0 belongs to the field that began the row.
            if (!field.sameline && !field.caption.empty()) {
                label(field.caption, field.labelname, 0);
            }
            if (!field.label.empty()) {
                label(field.label, {}, 1);
            }
            QWidget* edit = editbuild(&field, control, box);
            const bool wide = field.wide || field.action == FieldAction::file || field.action == FieldAction::folder ||
                              field.action == FieldAction::ramdiskfolder ||
                              field.check == settings::LeaveCheck::address;
            // A wide box covers the label's column as well as its own.
            if (wide) {
                edit->setMinimumWidth(420);
                grid->addWidget(edit, row, 1, 1, 2);
            } else {
                edit->setFixedWidth(field.kind == FieldKind::colour ? 48 : 56);
                grid->addWidget(edit, row, 2);
            }
            if (!field.unit.empty()) {
                label(field.unit, {}, 3);
            }
            if (field.action == FieldAction::file) {
                buttonadd(std::string(field.button), QStringLiteral("検索..."), control);
            } else if (field.kind == FieldKind::colour) {
                buttonadd(colourbuttonname(field), QStringLiteral("変更..."), control);
            }
            break;
        }
        case FieldKind::flag: break;
        }
    }
    // An empty fifth column takes the spare width, so the controls keep together at the left.
    grid->setColumnStretch(4, 1);
    return box;
}

// Boxes come first, then named labels, then any other child by object name, such as a button. An
// option's name gives the group box of its whole frame, not a radio button. The result is nullptr
// when nothing matches.
QWidget* SettingsForm::control(const std::string& name) const
{
    if (const auto found = controls_.find(name); found != controls_.end()) {
        return found->second;
    }
    if (const auto found = labels_.find(name); found != labels_.end()) {
        return found->second;
    }
    return findChild<QWidget*>(qt(name));
}

// ---- The controls as the passes see them ------------------------------------------------------

std::string SettingsForm::text(std::string_view control) const
{
    // An unknown name, or a control that is neither label nor line edit, reads as an empty text.
    if (const QLabel* label = widgetof<QLabel>(controls_, control)) {
        return label->text().toStdString();
    }
    const QLineEdit* edit = widgetof<QLineEdit>(controls_, control);
    return edit != nullptr ? edit->text().toStdString() : std::string();
}

void SettingsForm::settext(std::string_view control, const std::string& text)
{
    if (QLabel* label = widgetof<QLabel>(controls_, control)) {
        label->setText(QString::fromStdString(text));
    } else if (QLineEdit* edit = widgetof<QLineEdit>(controls_, control)) {
        edit->setText(QString::fromStdString(text));
        // Setting a text leaves the cursor at its end, which would scroll a long path to its tail;
        // this shows the beginning.
        edit->setCursorPosition(0);
    }
}

std::int32_t SettingsForm::colour(std::string_view control) const
{
    // A missing box and one never given a colour both read 0, which is black in the numbering
    // colourchoose uses.
    const QLineEdit* edit = widgetof<QLineEdit>(controls_, control);
    return edit != nullptr ? edit->property(colourproperty).toInt() : 0;
}

void SettingsForm::setcolour(std::string_view control, std::int32_t colour)
{
    QLineEdit* edit = widgetof<QLineEdit>(controls_, control);
    if (edit == nullptr) {
        return;
    }
    // The number itself is kept because the shown colour is worked out from it with the palette
    // and need not lead back to it. The style sheet set below replaces whatever one the box had.
    edit->setProperty(colourproperty, colour);
    const QColor shown = common::qtcolour(colour, palette());
    const QColor ink = common::inkon(shown);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }").arg(shown.name(), ink.name()));
}

// A flag's stored value comes before any check box of that name. A flag never set, with no such
// check box, reads false.
bool SettingsForm::checked(std::string_view control) const
{
    if (const auto flag = flags_.find(control); flag != flags_.end()) {
        return flag->second;
    }
    const QCheckBox* check = widgetof<QCheckBox>(controls_, control);
    return check != nullptr && check->isChecked();
}

void SettingsForm::setchecked(std::string_view control, bool checked)
{
    if (const Field* flag = settings::findfield(pages_, control, FieldKind::flag)) {
        flags_[std::string(control)] = checked;
        const Field* shownby = settings::findfield(pages_, flag->shownby, FieldKind::check);
        // The caption is made anew from the one in the table, not from the text now on the check
        // box, so repeated calls do not build on one another. The tick is left alone.
        if (QCheckBox* check = widgetof<QCheckBox>(controls_, flag->shownby); check != nullptr && shownby != nullptr) {
            check->setText(qt(settings::previousclosecaption(shownby->caption, checked)));
        }
        return;
    }
    if (QCheckBox* check = widgetof<QCheckBox>(controls_, control)) {
        check->setChecked(checked);
    }
}

// An unknown option or an index without a member counts as not selected.
bool SettingsForm::optionselected(std::string_view control, int index) const
{
    const QButtonGroup* group = groupof(controls_, control);
    const QAbstractButton* member = group != nullptr ? group->button(index) : nullptr;
    return member != nullptr && member->isChecked();
}

void SettingsForm::setoption(std::string_view control, int index)
{
    QButtonGroup* group = groupof(controls_, control);
    if (group == nullptr) {
        return;
    }
    if (QAbstractButton* member = group->button(index)) {
        member->setChecked(true);
        return;
    }
    // A value no member stands for (an edited qarn.ini): no member selected.
    group->setExclusive(false);
    // An exclusive group does not let its selected member be cleared, so exclusiveness is off for
    // this loop; it has to come back afterwards, or several members could be selected at once.
    for (QAbstractButton* member : group->buttons()) {
        member->setChecked(false);
    }
    group->setExclusive(true);
}

// -1 stands both for a list without a selection and for a name that is no list.
int SettingsForm::listindex(std::string_view control) const
{
    const QComboBox* list = widgetof<QComboBox>(controls_, control);
    return list != nullptr ? list->currentIndex() : -1;
}

void SettingsForm::setlistindex(std::string_view control, int index)
{
    if (QComboBox* list = widgetof<QComboBox>(controls_, control)) {
        // An index outside the list clears the selection, and listindex then gives -1.
        list->setCurrentIndex(index);
    }
}

// The function holds a pointer to the form and must not be called after the form is gone. Each
// call looks the key up afresh.
settings::SettingLookup SettingsForm::lookupfunction()
{
    return [this](std::string_view key) { return lookup(key); };
}

namespace {

/// A refused value is said, in the dialog's warning, before the box gets its fallback.
void refusalshow(const std::string& message)
{
    platform::notifier().message(platform::programtitle, message, platform::MessageIcon::Warning);
}

}  // namespace

// Runs over the pages with the form itself as the access to the controls, and with the same stock
// test and refusal message as boxleave.
void SettingsForm::leavecheckall()
{
    settings::leavecheckall(pages_, *this, lookupfunction(), stockheld, refusalshow);
}

// ---- Handlers of the boxes ----------------------------------------------------------------------

void SettingsForm::boxleave(const std::string& control)
{
    // A number field is preferred to a text field of the same control; any other kind gives no
    // field and nothing is checked.
    const Field* field = nullptr;
    for (FieldKind kind : {FieldKind::number, FieldKind::text}) {
        field = field != nullptr ? field : settings::findfield(pages_, control, kind);
    }
    if (field == nullptr || field->check == settings::LeaveCheck::none ||
        field->check == settings::LeaveCheck::wholebyte || field->check == settings::LeaveCheck::address) {
        return;
    }
    // The stored setting supplies the text to fall back on. Without one for the key the box stays
    // as typed.
    if (std::optional<settings::Setting> setting = lookup(field->key)) {
        // Taken before settext writes to the box: the refusal below judges what was typed, not the
        // text the check has put in its place.
        const std::string typed = text(field->control);
        settext(field->control, settings::leavechecked(*field, typed, settings::settingtotext(*setting), stockheld));
        if (const std::optional<std::string> refusal = settings::leaverefusal(pages_, *field, typed, stockheld)) {
            refusalshow(*refusal);
        }
    }
}

void SettingsForm::boxopen(const std::string& control, bool button)
{
    if (const Field* scale = settings::findfield(pages_, control, FieldKind::number);
        scale != nullptr && scale->action == FieldAction::scaleprompt) {
        // The prompt offers "0", whatever the box holds.
        const std::optional<std::string> answer =
            platform::notifier().inputBox(platform::programtitle, settings::scaleprompt(scale->high), "0");
        // Without a value to keep, the box stays as it was.
        if (std::optional<std::string> kept = settings::scaleanswer(answer, scale->high)) {
            settext(control, *kept);
        }
        return;
    }
    const Field* field = settings::findfield(pages_, control, FieldKind::colour);
    // A field of action colour opens from its button or from a double click on the box; one of
    // action colourbutton needs the button argument to be true.
    const bool opens = field != nullptr && (field->action == FieldAction::colour ||
                                            (field->action == FieldAction::colourbutton && button));
    if (!opens) {
        return;
    }
    if (std::optional<std::int32_t> chosen = colourchoose()) {
        setcolour(field->control, *chosen);
    }
}

void SettingsForm::labelmouse(const std::string&, bool, int, int) {}

void SettingsForm::framedoubleclick(const std::string&) {}

// The way back from a check box to the flag it shows, the reverse of what setchecked follows
// through shownby. The first flag found is taken.
const Field* SettingsForm::flagshownby(std::string_view check) const
{
    for (const settings::Page& page : pages_) {
        for (const settings::Frame& frame : page.frames) {
            for (const Field& field : frame.fields) {
                if (field.kind == FieldKind::flag && field.shownby == check) {
                    return &field;
                }
            }
        }
    }
    return nullptr;
}

// The tick of the check box stays: only the flag and the caption change.
void SettingsForm::checkmouse(const std::string& check, int button, int shift)
{
    const Field* flag = flagshownby(check);
    // Each mouse button released over a check box comes here, so an ordinary click ends at this
    // test and just toggles the tick as usual.
    if (!gesture(button, shift) || flag == nullptr || flag->action != FieldAction::previousclose) {
        return;
    }
    const platform::Answer answer =
        platform::notifier().ask(platform::programtitle, settings::previousclosequestion,
                                 platform::MessageIcon::Information, platform::QuestionButtons::YesNo,
                                 platform::Answer::Yes);
    // Any answer other than Yes clears the flag.
    setchecked(flag->control, answer == platform::Answer::Yes);
}

void SettingsForm::editoropen(const std::string& button)
{
    const settings::EditorRow* row = settings::findeditorrow(pages_, button);
    if (row == nullptr) {
        return;
    }
    // The hook edits this copy of the row in place, and the texts are written back afterwards.
    // With no hook set, the same texts return to the boxes. A row without a title passes an empty
    // one, which is not written back.
    settings::ExpressionRow exchange{row->exprmode, row->slot, text(row->name), text(row->formula),
                                     row->title.empty() ? std::string() : text(row->title)};
    if (settings::settingshooks().expressionedit) {
        settings::settingshooks().expressionedit(exchange);
    }
    settext(row->name, exchange.name);
    settext(row->formula, exchange.formula);
    if (!row->title.empty()) {
        settext(row->title, exchange.title);
    }
}

// The colour dialog in its full form, not preset to the box's colour.
std::optional<std::int32_t> SettingsForm::colourchoose()
{
    QColorDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling gives no value, and boxopen then leaves the box's colour alone.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QColor chosen = dialog.selectedColor();
    // Red is the lowest byte: red 255, green 128, blue 0 give 255 + 256 * 128 = 33023. It is the
    // same form setcolour stores.
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

// ---- Closing and events -----------------------------------------------------------------------

void SettingsForm::reject() { close(); }

// QDialog's own handler is not called, because it would call reject(), which here calls close()
// again. Hiding the dialog also ends a running exec().
void SettingsForm::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        // Set before the call, so that a close made from within closing() does not run it a second
        // time.
        closed_ = true;
        closing();
    }
    hide();
    event->accept();
}

bool SettingsForm::eventFilter(QObject* watched, QEvent* event)
{
    const std::string name = watched->objectName().toStdString();
    switch (event->type()) {
    case QEvent::FocusOut:
        // A box that loses the focus after the form is hidden is not checked, so closing brings up
        // no late refusal.
        if (common::boxleft(*event) && isVisible()) {
            boxleave(name);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (qobject_cast<QLineEdit*>(watched) != nullptr) {
            boxopen(name);
            // The event ends here, so the line edit does not also select the word under the mouse.
            return true;
        }
        // On the frame itself: a double click on a label inside reaches the frame too.
        if (auto* frame = qobject_cast<QGroupBox*>(watched);
            frame != nullptr && frame->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr) {
            framedoubleclick(name);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // These numbers are what labelmouse and checkmouse receive and what gesture compares.
        const int button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 0;
        const int shift = common::shiftstate(mouse->modifiers());
        // Labels report both press and release, check boxes only the release, so the question is
        // asked once per click. Neither is consumed: the widget still gets the event after the
        // handler returns.
        if (qobject_cast<QLabel*>(watched) != nullptr) {
            labelmouse(name, event->type() == QEvent::MouseButtonPress, button, shift);
        } else if (qobject_cast<QCheckBox*>(watched) != nullptr && event->type() == QEvent::MouseButtonRelease) {
            checkmouse(name, button, shift);
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::app
