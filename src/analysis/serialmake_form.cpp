/*
 * Asks for the heading and path of a list file and hands them on through globals. The kind of list
 * in worklistkind decides the captions, the file dialog's title and the place where that dialog
 * starts. Form_Load reads this once, at the end of construction, and keeps the dialog strings in
 * members for Command2_Click. ＯＫ opens the file dialog and, when a path comes back, fills
 * listtitleline, listdateline and listfilepath together.
 */
#include "analysis/serialmake_form.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/analysis_tables.h"
#include "common/qt_window_helpers.h"
#include "picking/calendar_form.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::analysis {

namespace {

constexpr int helpcontext = 800070;

QString q(const std::string& text) { return QString::fromStdString(text); }

/// What the dialog shows and offers for one kind of list.
struct listfilekind {
    const char* creating;
    const char* editing;
    const char* dialogtitle;
    // These pointers refer to settings and list globals, so nothing is copied: Form_Load sees the
    // values they hold when it reads them.
    const std::string* file;  // the list's current file
    bool editingnow;
    const std::string* title;
    const std::string* date;
};

bool fileset(const std::string& path) { return !path.empty() && platform::fileExists(path); }

// Kinds 1 and 2 count as being edited when stocklistedit is 1. Kind 4 ignores that flag and counts
// as edited when its registered file is named in the settings and exists on disk. Other kinds give
// nullopt.
std::optional<listfilekind> kindsettings()
{
    const settings::realtimesettingsrecord& realtime = settings::realtimesettings;
    switch (worklistkind) {
    case 1:
        return listfilekind{"株ぽるてむ（連続ファイル作成）", "株ぽるてむ（連続ファイル修正）", "連続ファイル", &settings::serial_file,
                            stocklistedit == 1, &seriallisttitle, &seriallistdate};
    case 2:
        return listfilekind{"株ぽるてむ（比較ファイル作成）", "株ぽるてむ（比較ファイル修正）", "比較ファイル", &settings::comp_file,
                            stocklistedit == 1, &comparelisttitle, &comparelistdate};
    case 4:
        if (registeredscreening) {
            return listfilekind{"株ぽるてむ（スクリーニング登録ファイル作成）", "株ぽるてむ（スクリーニング登録ファイル修正）",
                                "スクリーニング登録銘柄ファイル", &realtime.RssAnalysisMeigaraFile,
                                fileset(realtime.RssAnalysisMeigaraFile), &screeninglisttitle, &screeninglistdate};
        }
        return listfilekind{"株ぽるてむ（ランキング登録ファイル作成）", "株ぽるてむ（ランキング登録ファイル修正）",
                            "ランキング登録銘柄ファイル", &realtime.RealSelectMeigaraFile,
                            fileset(realtime.RealSelectMeigaraFile), &rankinglisttitle, &rankinglistdate};
    default: return std::nullopt;
    }
}

/// The folder of a path, ending in the separator ("" for a bare name).
std::string folderof(const std::string& path)
{
    // Looks for '/' alone: "lists/a.txt" gives "lists/", and "a.txt" gives "".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

serialmake_Form::serialmake_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName("serialmake_Form");
    setFixedSize(420, 150);
    int top = 16;
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(i == 0 ? "タイトル：" : "日付：", this);
        label->setObjectName(QString("Label1(%1)").arg(i));
        label->setGeometry(12, top, 80, 24);
        texts_[static_cast<std::size_t>(i)] = new QLineEdit(this);
        texts_[static_cast<std::size_t>(i)]->setObjectName(QString("Text1(%1)").arg(i));
        texts_[static_cast<std::size_t>(i)]->setGeometry(92, top, 316, 24);
        // The filter is how double clicks on the boxes reach Text1_DblClick.
        texts_[static_cast<std::size_t>(i)]->installEventFilter(this);
        top += 34;
    }
    const auto button = [this](const char* name, const char* caption, int left) {
        auto* made = new QPushButton(QString::fromUtf8(caption), this);
        made->setObjectName(name);
        made->setGeometry(left, 106, 96, 28);
        return made;
    };
    connect(button("Command2", "ＯＫ", 100), &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(button("Command1", "キャンセル", 206), &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(button("Command3", "ヘルプ", 312), &QPushButton::clicked, this, [this] { Command3_Click(); });
    calendarpick = [this] { picking::calendarshow(this); };
    common::growtofont(*this);
    // Comes last because it writes into the boxes made above.
    Form_Load();
}

void serialmake_Form::Form_Load()
{
    const std::optional<listfilekind> kind = kindsettings();
    // Without a kind the three file dialog strings stay empty and the boxes blank, but the window
    // can still be used.
    if (!kind) {
        setWindowTitle("株ぽるてむ（連続ファイル作成）");
        return;
    }
    setWindowTitle(kind->editingnow ? kind->editing : kind->creating);
    dialogtitle_ = kind->dialogtitle;
    filter_ = dialogtitle_ + "|*.txt|";
    // A new list starts in its kind's folder, or in the application folder when the kind
    // has no file yet.
    const std::string folder = folderof(*kind->file);
    // When editing, the dialog starts on the file itself. For a new list, a current file
    // "lists/a.txt" gives "lists/", while an empty path or a bare name gives the application
    // folder.
    startpath_ = kind->editingnow ? *kind->file : folder.empty() ? settings::appfolder : folder;
    if (kind->editingnow) {
        texts_[0]->setText(q(*kind->title));
        texts_[1]->setText(q(*kind->date));
    }
}

void serialmake_Form::Text1_DblClick(int index)
{
    if (index != 1) {
        return;
    }
    // Cleared first, so that a date from an earlier pick is not taken when the calendar sets none.
    // The empty text then does not read as a date and the box keeps its content.
    picking::pickeddate.clear();
    calendarpick();
    if (const std::optional<platform::DateTime> date = platform::parseDate(picking::pickeddate)) {
        texts_[1]->setText(q(platform::formatDate(*date)));
    }
}

void serialmake_Form::Command2_Click()
{
    const std::optional<std::string> chosen = platform::notifier().chooseSaveFile(dialogtitle_, filter_, startpath_);
    // The three globals change together or not at all. The "T:" and "D:" marks are put on here, so
    // the boxes hold the bare title and date. The dialog closes as accepted whether or not a file
    // was chosen.
    if (chosen && !chosen->empty()) {
        listtitleline = "T:" + texts_[0]->text().toStdString();
        listdateline = "D:" + texts_[1]->text().toStdString();
        listfilepath = *chosen;
    }
    common::windowtofront(this);
    accept();
}

void serialmake_Form::Command1_Click() { reject(); }

void serialmake_Form::Command3_Click()
{
    if (picking::pickinghooks().help) {
        picking::pickinghooks().help(helpcontext);
    }
}

bool serialmake_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i) {
            if (watched == texts_[static_cast<std::size_t>(i)]) {
                Text1_DblClick(i);
                // The double click is consumed for both boxes, so the line edit does not also
                // select a word. In the title box it therefore has no effect at all, since
                // Text1_DblClick ignores index 0.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qarn::analysis
