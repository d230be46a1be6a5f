#pragma once
// The intraday polling window dailyget_Form: the list to poll (a market list or the user's
// own file, settings group 12), the 実行 button that starts a run, and the timer that
// polls the delayed quotes through the trading hours. Modeless: the chart window stays in
// use while it polls, so a tick never begins while another awaits its page, and closing
// the window then ends the polling once that page has come.

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qarn::download {

class dailyget_Form : public QWidget {
public:
    /// helpshow opens the help at a context number; chartredraw redraws the chart window
    /// that opened the polling (unset: no chart is reloaded); closed runs once the window
    /// has closed.
    dailyget_Form(std::function<void(int)> helpshow, std::function<void()> chartredraw, std::function<void()> closed,
                  QWidget* parent = nullptr);
    ~dailyget_Form() override;

    void Command3_Click();  // 検索...
    void run_cmd_Click();   // 実行
    void Timer1_Timer();
    void meigaralbl_DblClick();
    void help_cmd_Click();  // ヘルプ
    void end_cmd_Click();   // 終了

    QComboBox* getcmb = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* meigaralbl = nullptr;
    QLabel* meigaracodelbl = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* run_cmd = nullptr;
    QPushButton* end_cmd = nullptr;
    QPushButton* help_cmd = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Form_Load();
    /// The closing steps, once.
    void Form_QueryUnload();

    std::function<void(int)> helpshow_;
    std::function<void()> closed_;
    bool ticking_ = false;
    bool closerequested_ = false;
    bool unloaded_ = false;
};

}  // namespace qarn::download
