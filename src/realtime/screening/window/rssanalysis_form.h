#pragma once
// rssanalysis_Form "株ぽるてむ（リアル株価スクリーニング）": the real-time screening window.
// Modeless, one instance. Its controls show the screening view and the engine's tables;
// its timer drives the scheduler once a second; its buttons, lists and grids call the
// core handlers of the day loaders, the grids and the scheduler.

// The core headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/screening_scheduler.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStyle;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace qarn::realtime {

class autodealpages;
class secondstockboxes;
class simulationframe;

class rssanalysis_Form : public QWidget {
public:
    /// Runs the window's load; `chartwindow` is the window whose caption label takes the
    /// countdown and that the grid presses open stocks in.
    explicit rssanalysis_Form(QWidget* chartwindow);
    ~rssanalysis_Form() override;

    /// The one instance, created hidden (with its timer running) when there is none.
    static rssanalysis_Form& instance(QWidget* chartwindow);
    static rssanalysis_Form* existing();

    /// Runs after the window has closed (the chart window gives its menu items back).
    std::function<void()> onclosed;
    /// Opens the help file at a context (installed by the application).
    static std::function<void(int context)> helpshow;

    void Command1_Click();
    void dailyfile_Combo_Click();
    void timer_Combo_Click();
    void firstfileCombo_Click();
    void Timer1_Timer();

    screeningscheduler& scheduler() { return scheduler_; }
    QTableWidget* MSFlexGrid1(int index) const { return grids_.at(static_cast<std::size_t>(index)); }
    QScrollBar* VScroll1(int index) const { return scrolls_.at(static_cast<std::size_t>(index)); }
    QComboBox* dailyfile_Combo() const { return dailyfile_Combo_; }
    QComboBox* timer_Combo() const { return timer_Combo_; }
    QLabel* dailyday_Label() const { return dailyday_Label_; }
    QLineEdit* rssanalysisdata1_txt(int index) const { return rssanalysisdata1_txt_.at(static_cast<std::size_t>(index)); }
    QLineEdit* rssanalysisdata2_txt(int index) const { return rssanalysisdata2_txt_.at(static_cast<std::size_t>(index)); }
    QCheckBox* rssanalysis_Check(int index) const { return rssanalysis_Check_.at(static_cast<std::size_t>(index)); }
    QPushButton* rssanalysisdata_cmd(int index) const;
    QTabWidget* SSTab1() const { return SSTab1_; }
    QLabel* meigaracount_Label() const { return meigaracount_Label_; }
    QTimer* Timer1() const { return Timer1_; }
    autodealpages& autodeal() const { return *autodealpages_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// What a data cell shows, as gridshow last set it: its text, and the colour its text was
    /// last given (none before the first).
    struct showncell {
        std::string text;
        std::optional<std::int32_t> colour;
    };
    using shownrow = std::array<showncell, gridlinecolumns>;
    using shownheadings = std::array<std::string, gridlinecolumns>;

    void build();
    /// The window's first size: its panels' height and 1400 wide, within the screen.
    void sizetoscreen();
    void tabkeysbind();
    QWidget* buildtop();
    QWidget* buildtitles(QWidget* parent);
    void titleedit(int i);
    QWidget* buildgrid(int index);
    void bindgrid(int index);
    void viewshow();
    void itemlistsshow();
    /// The grid's column widths: its headings whole, and their shares of a wider grid.
    void columnsfit(QTableWidget& table);
    void gridshow(int grid);
    /// Sets the cell at (row, column) to the line's text and colour where they differ from `shown`.
    void cellshow(QTableWidget& table, int row, int column, const gridline& line, showncell& shown);
    /// Shows a title tab's caption as tabcaptionshow does, when it is asked for another than last.
    void tabshow(int tab, const std::string& caption, const std::string& steady);
    void gridpress(int grid, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void registeredfilepick();
    void registeredfileedit();

    QWidget* chartwindow_;
    screeningscheduler scheduler_{this};
    std::array<QTableWidget*, 11> grids_{};
    std::array<std::array<shownrow, screeninggridrows>, 11> showncells_{};
    std::array<shownheadings, 11> shownheadings_{};  // as gridshow last set them
    std::array<std::pair<std::string, std::string>, 10> showntabs_{};  // as tabshow last set them
    std::array<QScrollBar*, 11> scrolls_{};
    QStyle* gridstyle_ = nullptr;  // the grids' style
    std::array<QGroupBox*, 11> frames_{};
    std::array<QGroupBox*, 10> rssanalysistitleset_Frame_{};
    std::array<QLineEdit*, 10> rssanalysisdata1_txt_{};
    std::array<QLineEdit*, 10> rssanalysisdata2_txt_{};
    std::array<QLineEdit*, 10> rssanalysiswav_txt_{};
    std::array<QCheckBox*, 10> rssanalysis_Check_{};
    QTabWidget* SSTab1_ = nullptr;
    QLabel* now_date_Label_ = nullptr;
    QLabel* now_time_Label_ = nullptr;
    QLabel* dailyday_Label_ = nullptr;
    QLabel* meigaracount_Label_ = nullptr;
    QLabel* Label5_ = nullptr;
    secondstockboxes* secondstockboxes_ = nullptr;  // shown again after every pass
    simulationframe* simulationframe_ = nullptr;  // asked at every tick for the day's analysis record
    QLabel* Rank_LabelE_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    QGroupBox* analysis_Frame_ = nullptr;
    QComboBox* dailyfile_Combo_ = nullptr;
    QComboBox* timer_Combo_ = nullptr;
    QComboBox* firstfileCombo_ = nullptr;
    QLineEdit* timer_gap_ = nullptr;
    QLineEdit* select_file_ = nullptr;
    QPushButton* select_change_ = nullptr;
    QLineEdit* Rank_Text_ = nullptr;
    std::array<QRadioButton*, 2> ranksearch_Option_{};
    std::array<QComboBox*, 8> rssanalysis_Combo_{};  // 0 the ranking item, 1 .. 7 the display items
    QComboBox* rssanalysislist_Combo_ = nullptr;
    QPushButton* Entry_Command_ = nullptr;
    QPushButton* Delete_Command_ = nullptr;
    QCheckBox* rssanalysisentry_ = nullptr;
    QCheckBox* rssanalysislan_ = nullptr;
    QCheckBox* evening_stop_check_ = nullptr;
    QLineEdit* auto_stop_Text_ = nullptr;
    QLineEdit* RssScrAnalysisOutCountText_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QTimer* Timer1_ = nullptr;
    autodealpages* autodealpages_ = nullptr;
    bool filling_ = false;
};

}  // namespace qarn::realtime
