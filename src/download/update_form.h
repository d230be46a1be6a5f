#pragma once
// The price-update window update_Form: the price file and its layout, the options of the
// run, the 株価更新 command with its automatic modes, the ranking command and the hidden
// controls that Shift+Ctrl+right-click reveals.

#include <QDialog>
#include <functional>

#include "platform/dates.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qarn::download {

/// Procedures of other parts of the program the window calls; one left empty is passed over.
struct updateformhooks {
    std::function<void(int)> helpshow;            // help topic context
    std::function<void()> rankanalysisdates;      // ranking of the date box's date(s)
    std::function<bool()> analysisdayshow;        // the date-range window in mode 0
    std::function<void()> focusback;              // focus to the window that opened this one
};
extern updateformhooks updateformcalls;

/// Forgets what the window keeps between openings within one run: the clicks counted on
/// Check1 and the hidden controls revealed (tests).
void resetupdateform();

class update_Form : public QDialog {
    Q_OBJECT
public:
    /// newestdaydate: the date of the newest stored day, moved by a new-day import.
    explicit update_Form(platform::DateTime& newestdaydate, QWidget* parent = nullptr);
    ~update_Form() override;

    void Command1_Click();
    void Command5_Click();
    void Check1_Click();
    void Text1_Change();
    /// The release of the right button with exactly Shift and Ctrl held on a control.
    void gesture(QWidget* control);
    /// A press on 株価更新 with exactly Shift and Ctrl held and the right button.
    void Command1_ShiftCtrlRight();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* InputFormat_cmb = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* stockchange = nullptr;
    QCheckBox* Ranking_Check = nullptr;
    QCheckBox* different_rankfile_Check = nullptr;
    QCheckBox* different_file_Check = nullptr;
    QLabel* analysis_day_Label = nullptr;
    QLineEdit* analysis_day_Text = nullptr;
    QLabel* update_day_Label = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void settingsload();
    void settingssave();
    void wireview();
    void automode();
    /// The 株価更新 command: the foreign-indicator update, or the import of the file box.
    void runcommand(bool foreignindicators);
    /// Runs the US-index or foreign-indicator command; a failure is shown, not passed on.
    void indicatorcommand(void (*command)());
    void filedialog();
    void analysisdaycheck();
    void analysisdaypick();

    platform::DateTime& newestdaydate_;
    bool firstactivation_ = true;
};

}  // namespace qarn::download
