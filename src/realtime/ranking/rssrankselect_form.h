#pragma once
// rssrankselect_Form "株ぽるてむ（リアル株価ランキング）": ranks the stocks received on one
// minute-file day by seven chosen items over a chosen stretch of the day, shows places 1
// to 100 on five grids and the registered stocks with their places on a sixth, and ranks
// again by itself at the chosen interval, reloading and redrawing the chart stock after
// each timed run when asked to. Modeless, one at a time.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/ranking/live_ranking_run.h"
#include "realtime/ranking/ranking_item_lists.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace qarn::realtime {

/// What the window needs of the windows around it. Each call has a default that reaches
/// the real window; tests replace them.
struct rankingwindowcalls {
    /// Opens the help at a context number.
    std::function<void(int)> helpshow;
    /// Opens the stock in the chart window at a date (the chart window's chartopendate).
    std::function<void(std::int32_t code, platform::DateTime date)> chartopen;
    /// Redraws the chart window at its position (the chart window's chartredraw).
    std::function<void()> chartredraw;
    /// Brings the chart window to the front after the stock-list window (the installed
    /// chart window's bringtofront).
    std::function<void()> chartfront;
    /// Runs once the window has closed.
    std::function<void()> closed;
};

class rssrankselect_Form : public QWidget {
public:
    /// The calls left unset take their defaults.
    explicit rssrankselect_Form(rankingwindowcalls calls, QWidget* parent = nullptr);

    /// The open ranking window, nullptr when none is.
    static rssrankselect_Form* current();
    /// The calls in use (tests replace them).
    rankingwindowcalls& calls() { return calls_; }

    // Control events.
    void dailyfile_Combo_Click();
    void period_Combo_Click();  // start_Combo, end_Combo
    void Ranking_Option_Click();
    void scope_Combo_Click();   // the listing-kind and industry choices
    void rssrankshowmeigara_Text_LostFocus();
    void ranksearch_Option_Click(int index);
    void key_Combo_Click();     // rssrankselect_Combo(0)
    void rssrankselect_Combo_Click(int item);  // items 1 .. 7
    void timer_Combo_Click();
    void Command1_Click();  // 並べ替え
    void VScroll1_Change();
    void Frame3_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MSFlexGrid1_MouseDown(int grid, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int line);
    void Timer1_Timer();
    void Command3_Click();  // ヘルプ
    void rssrankselectlist_Combo_Click();
    void Entry_Command_Click();   // 登録
    void Delete_Command_Click();  // 削除
    void select_change_Click();   // 追加... / 変更...
    void select_search_Click();   // 検索...
    void select_file_DblClick();
    void select_file_LostFocus();

    QLabel* dailyday_Label() const { return dailyday_Label_; }
    QComboBox* dailyfile_Combo() const { return dailyfile_Combo_; }
    QLabel* now_date_Label() const { return now_date_Label_; }
    QLabel* now_time_Label() const { return now_time_Label_; }
    QLabel* meigaracount_Label() const { return meigaracount_Label_; }
    QComboBox* rssrankselect_Combo(int i) const { return rssrankselect_Combo_.at(static_cast<std::size_t>(i)); }
    QRadioButton* ranksearch_Option(int i) const { return ranksearch_Option_.at(static_cast<std::size_t>(i)); }
    QComboBox* start_Combo() const { return start_Combo_; }
    QComboBox* end_Combo() const { return end_Combo_; }
    QTabWidget* SSTab1() const { return SSTab1_; }
    QTableWidget* MSFlexGrid1(int i) const { return MSFlexGrid1_.at(static_cast<std::size_t>(i)); }
    QScrollBar* VScroll1() const { return VScroll1_; }
    QComboBox* rssrankselectlist_Combo() const { return rssrankselectlist_Combo_; }
    QGroupBox* Frame3() const { return Frame3_; }
    QComboBox* timer_Combo() const { return timer_Combo_; }
    QLineEdit* select_file() const { return select_file_; }
    QPushButton* select_change() const { return select_change_; }
    QRadioButton* Ranking_Option(int i) const { return Ranking_Option_.at(static_cast<std::size_t>(i)); }
    QComboBox* rssrankshowjyoujyousyubetucode_Combo() const { return listingkind_Combo_; }
    QComboBox* rssrankshowgyousyucode_Combo() const { return industry_Combo_; }
    QLineEdit* rssrankshowmeigara_Text() const { return rssrankshowmeigara_Text_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    QTimer* Timer1() const { return Timer1_; }

    const rankingtables& tables() const { return tables_; }
    const rankingdesignated& designated() const { return designated_; }
    const rankitemlistfile& itemlists() const { return itemlists_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildheader();
    QWidget* buildsettings();
    void Form_Load();
    void Form_QueryUnload();

    /// The day file: its date, its period preset, its received and registered stocks.
    void rankingdayopen(const std::string& dayfile);
    void registeredstocksload();
    /// The ranking run and grids 0 to 4, then grid 5.
    void rankandfill();
    void rankinggridsfill();
    void registeredgridfill();
    /// Lays out and heads the six grids, then fills them.
    void showselect();
    void rankcaptionset();
    rankingchoices choices() const;
    int keyitem() const;
    void keyitemsrefill();
    void keychoose(int position);
    void itemlistsload();
    void itemlistapply(int position);
    /// Shows why qarn.rsl could not be written and takes the file's lists back.
    void itemlistsfailed(const platform::WriteResult& written);
    rankitemlist itemlistfromchoices(const std::string& name) const;
    void frame3show();
    void registeredpathapply(const std::string& path);
    void chartrefresh();

    rankingwindowcalls calls_;
    rankingtables tables_;
    rankingdesignated designated_;
    rankitemlistfile itemlists_;
    bool itemlistapplying_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;

    QLabel* dailyday_Label_;
    QComboBox* dailyfile_Combo_;
    QLabel* now_date_Label_;
    QLabel* now_time_Label_;
    QLabel* meigaracount_Label_;
    std::array<QComboBox*, 8> rssrankselect_Combo_{};
    std::array<QRadioButton*, 2> ranksearch_Option_{};
    QComboBox* start_Combo_;
    QComboBox* end_Combo_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    QTabWidget* SSTab1_;
    std::array<QTableWidget*, 6> MSFlexGrid1_{};
    QScrollBar* VScroll1_;
    QComboBox* rssrankselectlist_Combo_;
    QPushButton* Entry_Command_;
    QPushButton* Delete_Command_;
    QGroupBox* Frame3_;
    QComboBox* timer_Combo_;
    QLineEdit* select_file_;
    QPushButton* select_search_;
    QPushButton* select_change_;
    std::array<QRadioButton*, 4> Ranking_Option_{};
    QComboBox* listingkind_Combo_;
    QComboBox* industry_Combo_;
    QLineEdit* rssrankshowmeigara_Text_;
    QTimer* Timer1_;
};

}  // namespace qarn::realtime
