#pragma once
// The stock information form of a maintenance window's stock tab: the code box shows a
// stock's names, industry and listing kind, and "ＯＫ" applies the form through a one-stock
// code list to the kana index and the master. The user window asks for a new short name
// after three clicks on "登記社名："; the system window keeps the day's log of its edits.

#include <QObject>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qarn::maintenance {

class maintenancewindow;

class stockinfoform : public QObject {
    Q_OBJECT
public:
    /// The form's controls found by name on the page; bar and codelabel show the progress.
    stockinfoform(maintenancewindow& window, QWidget* page, QProgressBar* bar, QLabel* codelabel);

    void Text3_LostFocus();
    void Text3_DblClick();
    void Label13_Click() { ++namecounter_; }
    void Command9_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();

    maintenancewindow& window_;
    QProgressBar* bar_;
    QLabel* codelabel_;
    QLineEdit* Text3_;
    QLineEdit* Text4_;
    QLineEdit* Text5_;
    QLabel* Label11_;
    QLabel* Label13_;
    QComboBox* gyousyucombo_;
    QComboBox* jyoujyoucombo_;
    QPushButton* Command9_;
    int namecounter_ = 0;
};

}  // namespace qarn::maintenance
