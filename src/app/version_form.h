#pragma once
// version_Form: the About window, and while the start-up runs its progress box (other
// caption, no buttons, the warning label showing the current phase). Which of the two it
// is, is decided when it is made, by startupbusy.

#include <QDialog>

class QLabel;
class QPushButton;

namespace qarn::app {

inline constexpr int versionmajor = 1;
inline constexpr int versionminor = 0;
inline constexpr int versionrevision = 0;
inline constexpr const char* homepageaddress = "https://www.example.com/qarn/";

class version_Form : public QDialog {
    Q_OBJECT
public:
    explicit version_Form(QWidget* parent = nullptr);

    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* lblDisclaimer() const { return lblDisclaimer_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* homepage_cmd() const { return homepage_cmd_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void holdtextswhole();

    QLabel* lblTitle_;
    QLabel* lblCopyright_;
    QLabel* lblMail_;
    QLabel* lblDisclaimer_;
    QPushButton* cmdOK_;
    QPushButton* homepage_cmd_;
};

}  // namespace qarn::app
