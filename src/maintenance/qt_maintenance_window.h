#pragma once
// What the two maintenance windows share: the tab control of rows of three tabs, the
// system-file viewer with its choice box, the file-choice pattern of the path boxes, the
// busy state of a running tool and the close that waits for it.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "download/download_tables.h"
#include "download/download_view.h"
#include "maintenance/block_walk.h"
#include "maintenance/form_state.h"
#include "maintenance/system_file_view.h"
#include "platform/dates.h"
#include "platform/notifier.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QTableWidget;

namespace qarn::maintenance {

/// A tab control whose tabs stand in rows of three, as the maintenance windows lay them.
class tabrows : public QWidget {
    Q_OBJECT
public:
    explicit tabrows(QWidget* parent = nullptr);
    /// Adds a tab and returns its page.
    QWidget* addTab(const QString& caption);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString tabText(int index) const;
    QPushButton* tabbutton(int index) const;
    QWidget* page(int index) const;

private:
    void place();

    QButtonGroup* tabs_;
    QStackedWidget* pages_;
    std::vector<QPushButton*> buttons_;
};

class maintenancewindow : public QDialog {
    Q_OBJECT
public:
    maintenancewindow(formkind kind, platform::DateTime& newestdaydate, QWidget* parent);

    /// Wide enough for the widest tool captions beside each other, where the screen has room.
    QSize sizeHint() const override;

    formstate& state() { return state_; }

    /// Lays the viewer out for the file the path box names and shows its first page.
    void showselect();
    void VScroll1_Change(int value);
    /// A mouse press on a grid cell (button 1 left, 2 right).
    void MSFlexGrid1_MouseDown(int button, int row, int column);
    /// A choice of the item (from 0) in the choice box.
    void deloptioncmb_Click(int item);

    /// The file-choice pattern: the open dialog with the filter, in the folder of the text
    /// of the box folderfrom; a chosen file goes into the box. The window comes to the front
    /// afterwards. True when a file was chosen.
    bool filechoice(QLineEdit* box, const char* filter, QLineEdit* folderfrom);

    /// Runs a tool in the busy state: every other control disabled, the hourglass shown,
    /// the tab's progress bar and code label shown for the run. A tool never starts inside
    /// another; a close asked for meanwhile happens when the tool has ended.
    void runtool(QProgressBar* bar, QLabel* codelabel, const std::function<void()>& tool);

    /// Runs a tool that rewrites system files under its caption, in the busy state: a
    /// returned message is shown, a tool that ends well beeps, and the caption reads
    /// "株ぽるてむ（メンテナンス）" afterwards (an empty caption leaves the caption alone).
    void mastertool(QProgressBar* bar, QLabel* codelabel, const QString& caption,
                    const std::function<std::optional<std::string>(const toolprogress&)>& tool);
    /// The window's input box (the state's hook when a test set it); "" on Cancel.
    std::string inputbox(const std::string& prompt, const std::string& fill,
                         std::string_view title = platform::programtitle);
    /// The code-list text at the path applied to the kana index (qarnindchange) and then to
    /// the stock master (qarnsyschange), each when asked for; refused lines are listed.
    void codelistapply(QProgressBar* bar, QLabel* codelabel, const std::string& path, bool kanaindex, bool master);

    tabrows* SSTab1 = nullptr;
    QPushButton* Command12 = nullptr;
    QLineEdit* showtext = nullptr;
    QPushButton* Command11 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QComboBox* deloptioncmb = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    /// Escape: closes as the close box does, once a running tool has ended.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The viewer's controls on the page.
    void viewerbuild(QWidget* page);
    /// A double click on the box runs the action (the browse of a path box).
    void ondoubleclick(QLineEdit* box, std::function<void()> action);
    /// The open tab, and the first layout done by the Load steps.
    void opened(int tab);

private:
    void pagefill(int position);
    void gridformat();
    void boxplace(const choicebox& box);

    formstate state_;
    platform::DateTime& newestdaydate_;
    std::optional<systemfile> shown_;
    bool scrolled_ = false;
    bool closepending_ = false;
    std::vector<std::pair<QObject*, std::function<void()>>> doubleclicks_;
};

// Builders of the windows' controls.

QString qtext(const std::string& text);
/// A message's heading followed by the items, one a line.
std::string listedtext(const std::string& heading, const std::vector<std::string>& items);

/// False, after a warning naming the [Bus] key, when the page host of a download is not set.
bool hostset(const std::string& host, const std::string& hostkey);

/// A tool's message shown as a warning; nothing when there is none.
void reportfailure(const std::optional<std::string>& failure);

/// The progress of a tool shown in the tab's code label and bar, events let through.
std::function<void(const std::string&, double)> progressshown(QProgressBar* bar, QLabel* codelabel);

/// While it lives, the price import's caption, code and progress (a margin week being
/// stored) show in the window's caption, the code label and the bar.
class importviewshown {
public:
    importviewshown(QWidget& window, QProgressBar* bar, QLabel* codelabel);
    ~importviewshown();
    importviewshown(const importviewshown&) = delete;
    importviewshown& operator=(const importviewshown&) = delete;

private:
    download::runview kept_;
};

/// While it lives, the web download's code and progress (a stock or batch being fetched)
/// show in the tab's code label and bar.
class downloadviewshown {
public:
    downloadviewshown(QProgressBar* bar, QLabel* codelabel);
    ~downloadviewshown();
    downloadviewshown(const downloadviewshown&) = delete;
    downloadviewshown& operator=(const downloadviewshown&) = delete;

private:
    download::downloadrunview kept_;
};

/// A button with its control name and hint; a tool that is not there yet is disabled.
QPushButton* toolbutton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {},
                        bool available = false);
/// The window's button of that control name made available, its click running the tool.
void buttonwire(QWidget& window, const char* name, const std::function<void()>& tool);
QLabel* caption(QWidget* parent, const QString& text, const char* name = nullptr);
QLineEdit* pathbox(QWidget* parent, const char* name);
/// A progress bar of 0 to 100, hidden until a tool runs.
QProgressBar* progressbar(QWidget* parent, const char* name);
QGroupBox* frame(QWidget* parent, const QString& title);
/// "銘柄コード：" with the label of the code in work and the tab's progress bar, hidden
/// until a tool runs, on the row of the layout.
void progressrow(QGridLayout* layout, int row, QWidget* page, const char* codelabel, const char* bar);
/// The industries of the stock information, in sector-code order, then "未登録".
QComboBox* industrycombo(QWidget* parent);
/// The listing kinds of the stock information.
QComboBox* listingcombo(QWidget* parent);
/// The price cells of a correction, "始値" to "出来高": the values before (labels) and after
/// (boxes), from the layout's row; as two rows, or as two columns when upright.
void pricecells(QWidget* parent, QGridLayout* layout, int row, bool upright, std::array<QLabel*, 5>& before,
                std::array<QLineEdit*, 5>& after);

}  // namespace qarn::maintenance
