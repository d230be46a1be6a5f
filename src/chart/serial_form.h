#pragma once
// The serial display window "株ぽるてむ（連続表示ファイル設定）" / "（比較表示ファイル設定）":
// names the serial or comparison display file, shows it by hand or starts the automatic
// display, or confirms the file to revise; it owns Timer1, the automatic display's timer.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qarn::chart {

class serial_Form : public QDialog {
    Q_OBJECT
public:
    explicit serial_Form(QWidget* parent = nullptr);

    /// Shown modally by the list commands; true when a file was confirmed.
    bool showmodal();
    /// Timer1: running, and switched on with an interval or off.
    bool autodisplayrunning() const;
    void setautodisplay(bool on, int intervalms);

    QLineEdit* Text1() const { return Text1_; }
    QLineEdit* Text2() const { return Text2_; }
    QLabel* Label1() const { return Label1_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    QPushButton* Command3() const { return Command3_; }
    QPushButton* Command4() const { return Command4_; }
    QPushButton* Command6() const { return Command6_; }
    QTimer* Timer1() const { return Timer1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void confirm(int how);
    void browse(bool withcsv);
    void Text2_LostFocus();

    QLabel* Label1_;
    QLineEdit* Text1_;
    QPushButton* Command3_;
    QLabel* Label2_;
    QLineEdit* Text2_;
    QLabel* Label3_;
    QPushButton* Command1_;
    QPushButton* Command4_;
    QPushButton* Command6_;
    QPushButton* Command2_;
    QPushButton* Command5_;
    QTimer* Timer1_;
};

/// The start-up loads the window hidden, owned by the main window, so that its timer is
/// there before any chart window; a chart window made without it makes its own.
void serialdisplayload(QWidget* owner);
/// The window the start-up loaded, nullptr when there is none (or it has gone).
serial_Form* serialdisplayloaded();

}  // namespace qarn::chart
