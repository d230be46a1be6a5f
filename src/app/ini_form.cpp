#include "app/ini_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <system_error>

#include "app/help.h"
#include "common/qt_window_helpers.h"
#include "picking/folder_form.h"
#include "picking/picking_state.h"
#include "picking/stock_search_form.h"
#include "platform/notifier.h"
#include "platform/process.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"
#include "settings/settings_pages.h"
#include "store/company_lists.h"
#include "store/kana_index.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"

namespace qarn::app {

namespace {

using settings::Field;
using settings::FieldAction;
using settings::FieldKind;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const char* colourproperty = "qarncolour";

platform::Notifier& talk() { return platform::notifier(); }

/// The button "変更..." of a colour box: the box's name with "_change" before its index.
std::string colourbuttonname(const Field& field)
{
    if (!field.button.empty()) {
        return std::string(field.button);
    }
    const std::string control(field.control);
    const std::size_t open = control.find('(');
    if (open == std::string::npos) {
        return control + "_change";
    }
    return control.substr(0, open) + "_change" + control.substr(open);
}

/// Exactly Shift and Ctrl held, no Alt, with the right button.
bool gesture(int button, int shift) { return button == 2 && shift == 3; }

/// The folders as the settings hold them now, swapped with others for a while.
class FoldersSwapped {
public:
    explicit FoldersSwapped(const store::homefolders& folders)
        : kept_{settings::systemfolder, settings::pricefolder, settings::minutefolder}
    {
        settings::systemfolder = folders.system;
        settings::pricefolder = folders.price;
        settings::minutefolder = folders.minute;
    }
    ~FoldersSwapped()
    {
        settings::systemfolder = kept_.system;
        settings::pricefolder = kept_.price;
        settings::minutefolder = kept_.minute;
    }
    FoldersSwapped(const FoldersSwapped&) = delete;
    FoldersSwapped& operator=(const FoldersSwapped&) = delete;

private:
    store::homefolders kept_;
};

}  // namespace

ini_Form::ini_Form(IniFormHost host, QWidget* parent) : QDialog(parent), host_(std::move(host))
{
    setObjectName(QStringLiteral("ini_Form"));
    setWindowTitle(qt(settings::inidialogcaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(tabs_);
    pagesbuild();

    auto* bar = new QHBoxLayout;
    auto button = [this, bar](const QString& name, const QString& face, auto handler) {
        auto* pushed = new QPushButton(face, this);
        pushed->setObjectName(name);
        pushed->setAutoDefault(false);
        bar->addWidget(pushed);
        connect(pushed, &QPushButton::clicked, this, handler);
    };
    button(QStringLiteral("ini_file_inichange(1)"), QStringLiteral("標準１"), [this] { ini_file_inichange_Click(1); });
    button(QStringLiteral("ini_file_inichange(2)"), QStringLiteral("標準２"), [this] { ini_file_inichange_Click(2); });
    button(QStringLiteral("ini_file_change"), QStringLiteral("更新"), [this] { ini_file_change_Click(); });
    button(QStringLiteral("ini_file_nochange"), QStringLiteral("終了"), [this] { ini_file_nochange_Click(); });
    button(QStringLiteral("ini_file_help"), QStringLiteral("ヘルプ"), [this] { ini_file_help_Click(); });
    layout->addLayout(bar);

    Form_Load();
}

ini_Form::~ini_Form() = default;

// ---- Building the pages -----------------------------------------------------------------------

void ini_Form::pagesbuild()
{
    for (const settings::Page& page : settings::inidialogpages()) {
        auto* sheet = new QWidget(tabs_);
        auto* columns = new QHBoxLayout(sheet);
        std::map<int, QVBoxLayout*> column;
        for (const settings::Frame& frame : page.frames) {
            QVBoxLayout*& into = column[frame.column];
            if (into == nullptr) {
                into = new QVBoxLayout;
                columns->addLayout(into);
            }
            into->addWidget(framebuild(frame));
        }
        for (auto& [index, into] : column) {
            into->addStretch(1);
        }
        if (column.empty()) {
            columns->addStretch(1);
        }
        tabs_->addTab(sheet, qt(page.caption));
    }
}

QWidget* ini_Form::framebuild(const settings::Frame& frame)
{
    auto* box = new QGroupBox(qt(frame.caption));
    box->setObjectName(qt(frame.name));
    auto* grid = new QGridLayout(box);
    int row = -1;
    std::string_view last;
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
        pushed->setAutoDefault(false);
        grid->addWidget(pushed, row, 3);
        connect(pushed, &QPushButton::clicked, this, [this, control] { boxopen(control, true); });
    };
    for (const Field& field : frame.fields) {
        const std::string control(field.control);
        const bool again = field.control == last;
        last = field.control;
        if (again) {
            // The colour of the box before: its button "変更...".
            buttonadd(colourbuttonname(field), QStringLiteral("変更..."), control);
            continue;
        }
        if (!field.sameline || row < 0) {
            ++row;
        }
        switch (field.kind) {
        case FieldKind::check: {
            auto* check = new QCheckBox(qt(field.caption), box);
            check->setObjectName(qt(control));
            check->setHidden(field.hidden);
            grid->addWidget(check, row, 0);
            controls_[control] = check;
            if (field.control == "deleteshow_check") {
                connect(check, &QCheckBox::toggled, this, [this] { stocklistsreload_ = true; });
            }
            break;
        }
        case FieldKind::option: {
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
            for (int i = 0; i < field.count; ++i) {
                list->addItem(QString::number(field.offset + i));
            }
            grid->addWidget(list, row, 2);
            controls_[control] = list;
            break;
        }
        case FieldKind::text:
        case FieldKind::number:
        case FieldKind::colour:
        case FieldKind::caption: {
            if (!field.sameline && !field.caption.empty()) {
                label(field.caption, field.labelname, 0);
            }
            if (!field.label.empty()) {
                label(field.label, {}, 1);
            }
            auto* edit = new QLineEdit(box);
            edit->setObjectName(qt(control));
            if (field.maxlength > 0) {
                edit->setMaxLength(field.maxlength);
            }
            const bool wide = field.action == FieldAction::file || field.action == FieldAction::folder ||
                              field.action == FieldAction::ramdiskfolder || field.check == settings::LeaveCheck::address;
            if (wide) {
                edit->setMinimumWidth(420);
                grid->addWidget(edit, row, 1, 1, 2);
            } else {
                edit->setFixedWidth(field.kind == FieldKind::colour ? 48 : 56);
                grid->addWidget(edit, row, 2);
            }
            edit->setEnabled(!field.disabled);
            edit->installEventFilter(this);
            controls_[control] = edit;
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
        }
    }
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* ini_Form::control(const std::string& name) const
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

namespace {

template <typename Widget>
Widget* widgetof(const std::map<std::string, QWidget*, std::less<>>& controls, std::string_view name)
{
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : qobject_cast<Widget*>(found->second);
}

QButtonGroup* groupof(const std::map<std::string, QWidget*, std::less<>>& controls, std::string_view name)
{
    const auto found = controls.find(name);
    if (found == controls.end()) {
        return nullptr;
    }
    const QVariant group = found->second->property(("group:" + std::string(name)).c_str());
    return qobject_cast<QButtonGroup*>(group.value<QObject*>());
}

}  // namespace

std::string ini_Form::text(std::string_view control) const
{
    const QLineEdit* edit = widgetof<QLineEdit>(controls_, control);
    return edit != nullptr ? edit->text().toStdString() : std::string();
}

void ini_Form::settext(std::string_view control, const std::string& text)
{
    if (QLineEdit* edit = widgetof<QLineEdit>(controls_, control)) {
        edit->setText(QString::fromStdString(text));
        edit->setCursorPosition(0);
    }
}

std::int32_t ini_Form::colour(std::string_view control) const
{
    const QLineEdit* edit = widgetof<QLineEdit>(controls_, control);
    return edit != nullptr ? edit->property(colourproperty).toInt() : 0;
}

void ini_Form::setcolour(std::string_view control, std::int32_t colour)
{
    QLineEdit* edit = widgetof<QLineEdit>(controls_, control);
    if (edit == nullptr) {
        return;
    }
    edit->setProperty(colourproperty, colour);
    const QColor shown = common::qtcolour(colour, palette());
    const QColor ink = shown.lightness() < 128 ? Qt::white : Qt::black;
    edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; }").arg(shown.name(), ink.name()));
}

bool ini_Form::checked(std::string_view control) const
{
    const QCheckBox* check = widgetof<QCheckBox>(controls_, control);
    return check != nullptr && check->isChecked();
}

void ini_Form::setchecked(std::string_view control, bool checked)
{
    if (QCheckBox* check = widgetof<QCheckBox>(controls_, control)) {
        check->setChecked(checked);
    }
}

bool ini_Form::optionselected(std::string_view control, int index) const
{
    const QButtonGroup* group = groupof(controls_, control);
    const QAbstractButton* member = group != nullptr ? group->button(index) : nullptr;
    return member != nullptr && member->isChecked();
}

void ini_Form::setoption(std::string_view control, int index)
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
    for (QAbstractButton* member : group->buttons()) {
        member->setChecked(false);
    }
    group->setExclusive(true);
}

int ini_Form::listindex(std::string_view control) const
{
    const QComboBox* list = widgetof<QComboBox>(controls_, control);
    return list != nullptr ? list->currentIndex() : -1;
}

void ini_Form::setlistindex(std::string_view control, int index)
{
    if (QComboBox* list = widgetof<QComboBox>(controls_, control)) {
        list->setCurrentIndex(index);
    }
}

// ---- Settings of the fields ---------------------------------------------------------------------

// The page "パス" edits the home folders, which the dialog holds; every other field its key.
std::optional<settings::Setting> ini_Form::lookup(std::string_view key)
{
    if (key == "system_dir") {
        return settings::Setting{"system_dir", settings::Kind::text, &edited_.system, ""};
    }
    if (key == "random_dir ") {
        return settings::Setting{"random_dir ", settings::Kind::text, &edited_.price, ""};
    }
    return settings::inisetting(key);
}

settings::SettingLookup ini_Form::lookupfunction()
{
    return [this](std::string_view key) { return lookup(key); };
}

namespace {

bool stockheld(std::int32_t code) { return store::stocklookup(code) != -999; }

}  // namespace

// ---- Opening and closing --------------------------------------------------------------------

void ini_Form::Form_Load()
{
    opened_ = store::ramdisksettingsopened();
    edited_ = opened_;
    minutefolderatopen_ = edited_.minute;
    settings::settingstoform(settings::inidialogpages(), *this, lookupfunction());
    stocklistsreload_ = false;
    tabs_->setCurrentIndex(0);
}

void ini_Form::store()
{
    settings::leavecheckall(settings::inidialogpages(), *this, lookupfunction(), stockheld);
    const std::string price = text("random_dir");
    if (price != edited_.price && edited_.minute == minutefolderatopen_) {
        edited_.minute = price;
    }
    settings::formtosettings(settings::inidialogpages(), *this, lookupfunction());
}

bool ini_Form::save(std::int16_t mode)
{
    settings::SettingsReport report;
    {
        FoldersSwapped folders(edited_);
        report = settings::inisectionssave(mode);
    }
    unsaved_ = !report.unwritten.empty();
    if (unsaved_) {
        talk().message(platform::programtitle, settings::settingsreportmessage(report), platform::MessageIcon::Warning);
    }
    return !unsaved_;
}

void ini_Form::ini_file_change_Click()
{
    store();
    save(0);
}

// A default set is written at once and read back; the folders it names become the home
// folders of the page "パス", and the live ones stay until the dialog closes.
void ini_Form::ini_file_inichange_Click(int index)
{
    if (!save(static_cast<std::int16_t>(index))) {
        return;
    }
    const settings::SettingsReport report = [this] {
        FoldersSwapped folders(edited_);
        settings::SettingsReport loaded = settings::inisectionsload();
        edited_ = {settings::systemfolder, settings::pricefolder, settings::minutefolder};
        return loaded;
    }();
    settings::showsettingsreport(report);
    settings::settingstoform(settings::inidialogpages(), *this, lookupfunction());
}

void ini_Form::ini_file_nochange_Click() { close(); }

void ini_Form::ini_file_help_Click() { helpopen(settings::inidialoghelpcontext(tabs_->currentIndex())); }

void ini_Form::reject() { close(); }

void ini_Form::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        Form_QueryUnload();
    }
    hide();
    event->accept();
}

void ini_Form::Form_QueryUnload()
{
    // 1. A box left without its check (closed from the title bar) is checked first.
    settings::leavecheckall(settings::inidialogpages(), *this, lookupfunction(), stockheld);
    const bool changed = unsaved_ || edited_.minute != minutefolderatopen_ ||
                         settings::settingschanged(settings::inidialogpages(), *this, lookupfunction());
    if (changed && talk().ask(platform::programtitle, settings::closingquestion, platform::MessageIcon::Warning,
                              platform::QuestionButtons::YesNo, platform::Answer::Yes) == platform::Answer::Yes) {
        store();
        save(0);
    }
    if (host_.statusbarshow) {
        host_.statusbarshow(settings::statusbar_check == 1);
    }
    hide();

    // 2. to 4. The stock lists, the RAM disk, the minute files and the tick files. A changed
    // system or price folder takes effect here, and the stock master and kana index are read
    // again from it.
    const bool foldersmoved = edited_.system != opened_.system || edited_.price != opened_.price;
    if (stocklistsreload_ && !foldersmoved) {
        systemfilesreload();
    }
    try {
        store::ramdisksettingsclosed(edited_);
    } catch (const std::exception& error) {
        talk().message(platform::programtitle, error.what(), platform::MessageIcon::Error);
    }
    if (foldersmoved) {
        systemfilesreload();
    }

    // 5. and 6. The logo picture and the focus.
    settings::LogoPicture = settings::picture_file;
    if (host_.logopicture) {
        host_.logopicture(settings::picture_file);
    }
    if (host_.mainwindowfocus) {
        host_.mainwindowfocus();
    }
}

// The loaders that do not ask: a missing file is told, never answered by this dialog again.
void ini_Form::systemfilesreload()
{
    const auto tell = [this](const char* file) {
        if (host_.reportsystemfiles) {
            talk().message(platform::programtitle,
                           std::string("初期設定ファイルで指定した場所に") + file + "がありません。",
                           platform::MessageIcon::Warning);
        }
    };
    try {
        store::stockmasterload();
    } catch (const std::exception&) {
        tell("qarn.sys");
        return;
    }
    try {
        store::kanaindexload(0);
    } catch (const std::exception&) {
        tell("qarn.ind");
    }
}

// ---- Handlers of the boxes ----------------------------------------------------------------------

void ini_Form::boxleave(const std::string& control)
{
    const Field* field = nullptr;
    for (FieldKind kind : {FieldKind::number, FieldKind::text}) {
        field = field != nullptr ? field : settings::findfield(settings::inidialogpages(), control, kind);
    }
    if (field == nullptr || field->check == settings::LeaveCheck::none) {
        return;
    }
    if (field->check == settings::LeaveCheck::address) {
        addresstest();
        return;
    }
    if (std::optional<settings::Setting> setting = lookup(field->key)) {
        settext(field->control,
                settings::leavechecked(*field, text(field->control), settings::settingtotext(*setting), stockheld));
    }
}

void ini_Form::boxopen(const std::string& control, bool button)
{
    const Field* field = nullptr;
    for (FieldKind kind : {FieldKind::colour, FieldKind::text, FieldKind::number}) {
        const Field* found = settings::findfield(settings::inidialogpages(), control, kind);
        if (field == nullptr && found != nullptr && found->action != FieldAction::none) {
            field = found;
        }
    }
    if (field == nullptr) {
        return;
    }
    switch (field->action) {
    case FieldAction::colourbutton:
        if (!button) {
            return;
        }
        [[fallthrough]];
    case FieldAction::colour:
        if (std::optional<std::int32_t> chosen = colourchoose()) {
            setcolour(field->control, *chosen);
        }
        break;
    case FieldAction::file: filechoose(*field, button); break;
    case FieldAction::folder:
    case FieldAction::ramdiskfolder: folderchoose(*field); break;
    case FieldAction::stocksearch:
        if (const std::int32_t code = picking::meigaraselect2show(this); code != 0) {
            settext(field->control, std::to_string(code));
        }
        break;
    case FieldAction::none: break;
    }
}

// The colour dialog in its full form, not preset to the box's colour.
std::optional<std::int32_t> ini_Form::colourchoose()
{
    QColorDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QColor chosen = dialog.selectedColor();
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

void ini_Form::filechoose(const Field& field, bool button)
{
    const std::string control(field.control);
    const settings::FileChoice& file = *field.file;
    const std::optional<std::string> chosen =
        talk().chooseFile(file.title, button ? file.buttonfilter : file.filter, text(control));
    if (chosen) {
        const std::uintmax_t limit = button ? file.buttonlongerthan : file.longerthan;
        std::error_code error;
        const std::uintmax_t length = limit > 0 ? std::filesystem::file_size(*chosen, error) : 0;
        if (error) {
            // The picture's length cannot be read: the box stays as it was.
        } else if (limit > 0 && length <= limit) {
            talk().message(platform::programtitle, settings::picturewarning, platform::MessageIcon::Warning);
        } else {
            settext(control, *chosen);
        }
    }
    common::windowtofront(this);
}

void ini_Form::folderchoose(const Field& field)
{
    const std::string control(field.control);
    picking::dirsetshow(this);
    if (field.action == FieldAction::folder) {
        if (!picking::chosenfolder.empty()) {
            settext(control, picking::chosenfolder);
        }
        return;
    }
    if (!picking::chosenfolder.empty()) {
        if (talk().ask(platform::programtitle, settings::ramdiskquestion, platform::MessageIcon::Warning,
                       platform::QuestionButtons::YesNo, platform::Answer::Yes) == platform::Answer::Yes) {
            settext(control, picking::chosenfolder);
        }
    } else if (picking::folderconfirmed) {
        settext(control, "");  // OK with no folder: the RAM disk is no longer used
    }
}

// The test address goes to the desktop's opener only when it is a web address: anything
// else could name a program or a document to run.
void ini_Form::addresstest()
{
    const std::string address = settings::addresstestaddress(text("ir_http_addr"));
    if (!store::iswebaddress(address)) {
        talk().message(platform::programtitle, settings::addressrefused, platform::MessageIcon::Warning);
        settext("ir_http_addr", settings::ir_http_addr);
        return;
    }
    if (talk().ask(platform::programtitle, settings::addressquestion, platform::MessageIcon::Information,
                   platform::QuestionButtons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) {
        return;
    }
    platform::openWithDesktop(address, host_.addressopener);
    if (talk().ask(platform::programtitle, settings::addressshownquestion, platform::MessageIcon::Information,
                   platform::QuestionButtons::YesNo, platform::Answer::Yes) != platform::Answer::Yes) {
        settext("ir_http_addr", settings::ir_http_addr);
    }
}

// ---- The gestures -----------------------------------------------------------------------------

void ini_Form::labelmouse(const std::string& label, bool down, int button, int shift)
{
    if (!gesture(button, shift)) {
        return;
    }
    if (label == "Label1(28)" && down) {
        minutefoldergesture();
    } else if (label == "Label1(17)" && down) {
        plotsettingsgesture();
    } else if (label == "Label26" && !down) {
        if (QWidget* plus = control("entrydayplus_check")) {
            plus->setVisible(true);
        }
    }
}

// The minute folder chosen here is the one in force from now on; it reaches qarn.ini with
// the next write of the settings.
void ini_Form::minutefoldergesture()
{
    const platform::Answer answer =
        talk().ask(platform::programtitle, settings::minutefolderquestion, platform::MessageIcon::Information,
                   platform::QuestionButtons::YesNoCancel, platform::Answer::Yes);
    if (answer == platform::Answer::Yes) {
        picking::dirsetshow(this);
        if (!picking::chosenfolder.empty()) {
            edited_.minute = picking::chosenfolder;
            talk().message(platform::programtitle, settings::minutefoldernotice, platform::MessageIcon::Information);
        }
    } else if (answer == platform::Answer::No) {
        edited_.minute = edited_.price;
    }
}

void ini_Form::plotsettingsgesture()
{
    const std::optional<std::string> answer =
        talk().inputBox(platform::programtitle, settings::plotprompt, settings::plotsettingstext());
    if (!answer) {
        return;
    }
    const auto values = settings::plotsettingsparse(*answer);
    if (!values) {
        return;
    }
    settings::correlationplot_datatype = static_cast<std::uint8_t>((*values)[0]);
    settings::correlationplot_number = (*values)[1];
    settings::correlationplot_idouheikin = (*values)[2];
    save(0);
}

// ---- Events -------------------------------------------------------------------------------------

bool ini_Form::eventFilter(QObject* watched, QEvent* event)
{
    const std::string name = watched->objectName().toStdString();
    switch (event->type()) {
    case QEvent::FocusOut: {
        // Leaving a box for another control of the dialog, not for another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) {
            boxleave(name);
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (qobject_cast<QLineEdit*>(watched) != nullptr) {
            boxopen(name);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (qobject_cast<QLabel*>(watched) != nullptr) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 0;
            labelmouse(name, event->type() == QEvent::MouseButtonPress, button, common::shiftstate(mouse->modifiers()));
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void settingsdialogrun(IniFormHost host, QWidget* parent)
{
    ini_Form dialog(std::move(host), parent);
    dialog.exec();
}

}  // namespace qarn::app
