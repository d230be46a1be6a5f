#pragma once
// The web download window kabuget_yahoo_Form: 実行 fetches the day's quotes of every stock
// from the chosen web source and hands them to the price-update window; Shift+Ctrl+right
// press on 実行 reserves the run at the registry's time of day, once or on every weekday.

#include <QDialog>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "download/web_download_reservation.h"
#include "platform/dates.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qarn::download {

class kabuget_yahoo_Form : public QDialog {
public:
    /// source: 1 the first web source, 2 the second. newestdaydate: the date of the newest
    /// stored day, moved by the import the run hands its file to. helpshow opens the help at
    /// a context number; focusback gives the focus back to the window that opened this one.
    kabuget_yahoo_Form(std::int16_t source, platform::DateTime& newestdaydate, std::function<void(int)> helpshow,
                       std::function<void()> focusback, QWidget* parent = nullptr);
    ~kabuget_yahoo_Form() override;

    void run_cmd_Click();
    /// A press on 実行 with the shift state (1 Shift, 2 Ctrl, 4 Alt) and the button.
    void run_cmd_MouseDown(Qt::MouseButton button, std::int16_t shift);
    void Label1_MouseDown(Qt::MouseButton button, std::int16_t shift);
    void Timer1_Timer();
    bool running() const { return running_; }

    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* meigaracodelbl = nullptr;
    QCheckBox* update_Check = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* run_cmd = nullptr;
    QPushButton* end_cmd = nullptr;
    QPushButton* help_cmd = nullptr;
    QTimer* Timer1 = nullptr;

    /// Every way of closing: during a run it stops the run (the page awaited is abandoned)
    /// and the window closes once the run has ended; the settings are saved.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Form_Load();
    void Form_QueryUnload();
    void reservationask();

    std::int16_t source_;
    platform::DateTime& newestdaydate_;
    std::function<void(int)> helpshow_;
    std::function<void()> focusback_;
    std::optional<reservation> reservation_;
    bool running_ = false;
    std::atomic<bool> stopasked_{false};  // read by the transfer's worker thread
};

}  // namespace qarn::download
