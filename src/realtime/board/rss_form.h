#pragma once
// rss_Form "株ぽるてむ（リアルタイム株価取得：ＲＳＳ接続状態（未接続））": the real-time
// quote window. Modeless, one at a time: its board tab shows the 300 rows of the quote
// board, whose labels show the board's cells and hold nothing of their own; its settings
// tab holds the feed settings. 実行 starts the acquisition, the one-second timer Timer1
// runs the feed's scheduler, and closing the window writes the day files and drops every
// link.

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "realtime/board/feed_start.h"
#include "realtime/board/quote_window.h"
#include "realtime/feed/quote_board.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace qarn::realtime {

class rss_Form : public QWidget {
public:
    /// helpshow opens the help at a context number; closed runs once the window has closed.
    rss_Form(std::function<void(int)> helpshow, std::function<void()> closed, QWidget* parent = nullptr);
    ~rss_Form() override;

    /// The open window, nullptr when none is.
    static rss_Form* current();

    void end_cmd_Click();
    void help_cmd_Click();
    void Timer1_Timer();
    /// The start of acquisition (also the scheduler's restarts).
    void run_cmd_Click();
    /// The margin data, with the right button and Shift+Ctrl.
    void run_cmd_MouseDown(int button, int shift);
    /// Today's date and the time in now_date_Label and now_time_Label.
    void clockshow();
    /// The clock captions; the time is also the caption the tick dispatch takes each
    /// update's minute from, so it always follows what the window shows.
    void showclock(const std::string& date, const std::string& time);

    // The settings tab. A special click is a right-button press with Shift and Ctrl.
    void RSS_Command_Click();  // also RSS_Text's double click
    void Command3_Click();     // also Text1's double click
    void Text1_LostFocus();
    void RealComputerNumber_Text_LostFocus();
    void Rss_Blink_Combo_Click();
    void Rss_Reshow_Combo_Click();
    void Label1_MouseDown(int button, int shift);
    void RSS_Label_MouseDown(int index, int button, int shift);
    void RSS_Label_DblClick(int index);
    void fxddeserverMT4_Check_MouseDown(int button, int shift);
    void DaytimeFilecount_Combo_Click();
    void FullDaytimeFilecount_Combo_Click();
    void FullDaytimeFileDir_DblClick();
    void FullDaytimeFileDir_LostFocus();

    // The commands of the board's cells (code .. change), index 0 .. 299; button 1 left,
    // 2 right, shift the sum of 1 Shift, 2 Ctrl, 4 Alt.
    void cell_Click(boardcell column, int index);
    /// True when the press ran a command: the click of the same press then does nothing.
    bool cell_MouseDown(boardcell column, int index, int button, int shift);

    /// The board label of a cell (column code .. change, bid and ask prices), index 0 .. 299.
    QLabel* boardlabel(boardcell column, int index) const;
    /// The title label of a column (code .. change), header row 0 .. 42.
    QLabel* titlelabel(headercell column, int index) const;

    QTabWidget* SSTab1 = nullptr;
    QLabel* now_date_Label = nullptr;
    QLabel* now_time_Label = nullptr;
    QPushButton* run_cmd = nullptr;
    QPushButton* end_cmd = nullptr;
    QPushButton* help_cmd = nullptr;
    QTimer* Timer1 = nullptr;

    // The settings tab.
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QLabel*, 4> RSS_Label{};
    QLineEdit* RSS_Text = nullptr;
    QPushButton* RSS_Command = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* RealComputerNumber_Text = nullptr;
    QComboBox* Rss_Blink_Combo = nullptr;
    QComboBox* Rss_Reshow_Combo = nullptr;
    QCheckBox* RssTechnicalAlwaysView_Check = nullptr;
    QCheckBox* monthlycontractmonth_Check = nullptr;
    QCheckBox* fxddeserverMT4_Check = nullptr;
    QComboBox* DaytimeFilecount_Combo = nullptr;
    QComboBox* FullDaytimeFilecount_Combo = nullptr;
    QLineEdit* FullDaytimeFileDir = nullptr;

    // The tools of the replay, the reports and the day summary.
    QLabel* rss_update_Label = nullptr;
    QLineEdit* rss_update_Text = nullptr;
    QPushButton* rss_update_Command = nullptr;
    QPushButton* rss_reshow_Command = nullptr;
    QLabel* rss_update_meigara_Label = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* admini_Frame = nullptr;
    QPushButton* admput_Command = nullptr;
    QPushButton* tick_Command = nullptr;
    QPushButton* analysis_item_Command = nullptr;
    QPushButton* hold_kabu_Command = nullptr;
    QPushButton* Mpoint_Command = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildboard();
    QWidget* buildsettings();
    QWidget* buildtools();
    /// A tool button that runs its installed call; disabled while none is installed.
    QPushButton* toolbutton(const char* caption, const char* name, std::function<void()> quotewindowcalls::* call);
    /// Watches the control's presses, double clicks and focus losses (eventFilter).
    void watch(QWidget* control);
    void connectsettings();
    void bindboard();
    void unbindboard();
    void Form_Load();
    /// The full-day count list: minutefilecount + 1 to 9999, nothing chosen.
    void fulldaycountsfill();
    feedstartview startview();
    /// The captions of the options reached by a special click: light blue while on.
    void optioncaptions();
    static void optioncaption(QLabel& label, bool on, const char* oncaption, const char* offcaption);
    /// The closing steps, once.
    void Form_QueryUnload();

    std::function<void(int)> helpshow_;
    std::function<void()> closed_;
    QTimer* pushtimer_ = nullptr;
    std::array<std::array<QLabel*, quoterowlimit>, boardcellcount> boardlabels_{};
    std::array<std::array<QLabel*, quoteboardmodel::headerrowcount>, headercellcount> titlelabels_{};
    bool unloaded_ = false;
    bool presscommanded_ = false;  // the board press being released ran a command
    bool pressrunning_ = false;    // a board press's command is running
};

}  // namespace qarn::realtime
