#pragma once
// MDIForm1: the program's multi-document main window "株ぽるてむ": its menu bar, the
// ten-panel status bar, the background logo window and the chart paging by mouse. Its
// load runs the start-up; closing it runs the shutdown.

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/qt_kept_window.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QMdiSubWindow;

namespace qarn::common {
class ChartPagingListener;
}
namespace qarn::picking {
class StockSelectMenu;
}
namespace qarn::platform {
class Process;
class RunHold;
class QtRunGuard;
class QtKeyboardRules;
}
namespace qarn::chart {
class chart_Form;
}
namespace qarn::analysis {
class graph_Form;
}

namespace qarn::app {

class logo_Form;
class StatusPanels;
class WorkspaceRoom;
class version_Form;
struct IniFormHost;

class MDIForm1 : public QMainWindow, public StartupWindows {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    /// The start-up; when it does not complete the window is closed (running the shutdown).
    StartupResult MDIForm_Load(const std::string& commandline, const std::string& launchfolder);
    /// The shutdown, once: every step runs, failures are reported after.
    void MDIForm_Unload();

    /// A menu item by its control name, "meigara_mnuselect(10)" for an item of an array.
    QAction* menuitem(const QString& name) const;
    /// A menu title by its control name ("kabuka_check").
    QMenu* menutitle(const QString& name) const;
    QLabel* statuspanel(int number) const;
    QMdiArea* mdiArea() const { return mdiarea_; }
    logo_Form* logo() const { return logo_; }
    /// The market graph window, nullptr before the first market-analysis choice.
    analysis::graph_Form* graph() const;
    /// The chart window, made (hidden, inside the workspace) on first use.
    chart::chart_Form& chartform();
    bool chartformexists() const;
    /// Opens the stock in the chart window the way the menus do.
    void stockopen(std::int32_t code);
    bool unloaded() const { return unloaded_; }

    // The menu handlers that have their window in this program.
    void qarn_helpindex_Click(int index);
    void kabuka_checkselect_Click(int index);
    void qarn_logonshow_Click();
    void kabuka_update_Click();
    void downloadmenu_Click(int argument);
    void mnu_memory_select_Click(int index);
    void meigara_mnuselect_Click(int index);
    /// グループ選択: the group window of serial (0) or comparison (1) groups; a chosen group
    /// opens in the chart window.
    void groupmenu_Click(int groupkind);
    /// 環境設定(&I)...: the settings dialog, modal.
    void qarn_ini_Click();
    void settings2dialogshow();

    /// The program the settings dialog's address test opens web pages with.
    std::filesystem::path addressopener = "xdg-open";

    // What the start-up asks of the windows.
    void statuspanelshide() override;
    void windowplace() override;
    void logoshow() override;
    bool logonshow() override;
    void mainwindowfocus() override;
    void progressshow() override;
    void progresstext(const std::string& text) override;
    void progressclose() override;
    void busypointer(bool busy) override;
    void splashpictureload() override;
    void serialformload() override;
    void tradeformsload() override;
    void mainmenukeycaptions() override;
    void historymenusbuild() override;
    void multistartmenusenable(bool appmenus, bool usermenus) override;
    void downloadmenusshow() override;
    void statusbarshow(bool shown) override;
    void commandlinestockopen(std::int32_t code) override;
    void settingsdialogshow() override;
    bool endasked() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* title(const QString& name, const QString& caption);
    QAction* item(QMenu* menu, const QString& name, const QString& caption, bool available = false,
                  bool visible = true);
    void separator(QMenu* menu, const QString& name);
    void menusbuild();
    bool downloadwait(platform::Process& process, const platform::RunHold& run);
    void windowkeep();
    void neighbourshook();
    void chartpaging(void (*paging)());
    analysis::graph_Form& graphform();
    void childwindowadd(QWidget& child);
    void childwindowactivated(QMdiSubWindow* sub);
    void childmenusmerge();
    QMdiSubWindow* topchild() const;
    void workspacefocus();
    void statusbarapply();
    void menutitlesfit();
    IniFormHost iniformhost();

    QMdiArea* mdiarea_;
    logo_Form* logo_ = nullptr;
    platform::KeptWindow<chart::chart_Form> chart_;
    platform::KeptWindow<analysis::graph_Form> graph_;
    std::unique_ptr<version_Form> progress_;
    std::map<QString, QAction*> items_;
    std::map<QString, QMenu*> titles_;
    picking::StockSelectMenu* stockmenu_ = nullptr;
    std::vector<QAction*> ownmenus_;     ///< the main window's own menu titles
    QPointer<QMenuBar> mergedmenubar_;   ///< the maximised child's menu bar shown in ours
    std::vector<QPointer<QAction>> mergedmenus_;
    StatusPanels* panels_ = nullptr;  ///< the status bar's, owned by the bar
    common::ChartPagingListener* paging_ = nullptr;
    std::unique_ptr<platform::QtRunGuard> runguard_;  ///< no window closes under its own run
    std::unique_ptr<platform::QtKeyboardRules> keyboardrules_;
    std::unique_ptr<WorkspaceRoom> room_;  ///< goes before the workspace and its children
    int busydepth_ = 0;
    bool unloaded_ = false;
    bool loading_ = false;   ///< the start-up works
    bool endasked_ = false;  ///< closed while the start-up worked
};

}  // namespace qarn::app
