#include "app/ini_form.h"

#include <QCheckBox>
#include <QTabWidget>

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

platform::Notifier& talk() { return platform::notifier(); }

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

ini_Form::ini_Form(IniFormHost host, QWidget* parent)
    : SettingsForm(settings::inidialogpages(), parent), host_(std::move(host))
{
    setObjectName(QStringLiteral("ini_Form"));
    setWindowTitle(QString::fromUtf8(settings::inidialogcaption));
    barbutton(QStringLiteral("ini_file_inichange(1)"), QStringLiteral("標準１"), [this] { ini_file_inichange_Click(1); });
    barbutton(QStringLiteral("ini_file_inichange(2)"), QStringLiteral("標準２"), [this] { ini_file_inichange_Click(2); });
    barbutton(QStringLiteral("ini_file_change"), QStringLiteral("更新"), [this] { ini_file_change_Click(); });
    barbutton(QStringLiteral("ini_file_nochange"), QStringLiteral("終了"), [this] { ini_file_nochange_Click(); });
    barbutton(QStringLiteral("ini_file_help"), QStringLiteral("ヘルプ"), [this] { ini_file_help_Click(); });
    if (auto* deleted = qobject_cast<QCheckBox*>(control("deleteshow_check"))) {
        connect(deleted, &QCheckBox::toggled, this, [this] { stocklistsreload_ = true; });
    }
    Form_Load();
}

ini_Form::~ini_Form() = default;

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

// ---- Opening and closing --------------------------------------------------------------------

void ini_Form::Form_Load()
{
    opened_ = store::ramdisksettingsopened();
    edited_ = opened_;
    minutefolderatopen_ = edited_.minute;
    settings::settingstoform(pages(), *this, lookupfunction());
    stocklistsreload_ = false;
    SSTab1()->setCurrentIndex(0);
}

void ini_Form::store()
{
    leavecheckall();
    const std::string price = text("random_dir");
    if (price != edited_.price && edited_.minute == minutefolderatopen_) {
        edited_.minute = price;
    }
    settings::formtosettings(pages(), *this, lookupfunction());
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
    settings::settingstoform(pages(), *this, lookupfunction());
}

void ini_Form::ini_file_nochange_Click() { close(); }

void ini_Form::ini_file_help_Click() { helpopen(settings::inidialoghelpcontext(SSTab1()->currentIndex())); }

void ini_Form::closing() { Form_QueryUnload(); }

void ini_Form::Form_QueryUnload()
{
    // 1. A box left without its check (closed from the title bar) is checked first.
    leavecheckall();
    const bool changed = unsaved_ || edited_.minute != minutefolderatopen_ ||
                         settings::settingschanged(pages(), *this, lookupfunction());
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
        talk().message(platform::programtitle, platform::usertext(error), platform::MessageIcon::Error);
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
    const settings::Field* field = settings::findfield(pages(), control, FieldKind::text);
    if (field != nullptr && field->check == settings::LeaveCheck::address) {
        addresstest();
        return;
    }
    SettingsForm::boxleave(control);
}

// The file, folder and stock boxes; the colour boxes and scale modes as every settings dialog has them.
void ini_Form::boxopen(const std::string& control, bool button)
{
    const Field* field = nullptr;
    for (FieldKind kind : {FieldKind::text, FieldKind::number}) {
        const Field* found = settings::findfield(pages(), control, kind);
        if (field == nullptr && found != nullptr && found->action != FieldAction::none) {
            field = found;
        }
    }
    switch (field != nullptr ? field->action : FieldAction::none) {
    case FieldAction::file: filechoose(*field, button); break;
    case FieldAction::folder:
    case FieldAction::ramdiskfolder: folderchoose(*field); break;
    case FieldAction::stocksearch:
        if (const std::int32_t code = picking::meigaraselect2show(this); code != 0) {
            settext(field->control, std::to_string(code));
        }
        break;
    default: SettingsForm::boxopen(control, button); break;
    }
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

void settingsdialogrun(IniFormHost host, QWidget* parent)
{
    ini_Form dialog(std::move(host), parent);
    dialog.exec();
}

}  // namespace qarn::app
