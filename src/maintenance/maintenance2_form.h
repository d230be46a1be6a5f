#pragma once
// maintenance2_Form: the system maintenance window "株ぽるてむ（メンテナンス２）", nine tabs in
// three rows: price correction, system-file creation, stock information, the system-file
// viewer and four tool tabs. Tools that are not in the program yet stand as disabled
// buttons.

#include <array>

#include "maintenance/qt_maintenance_window.h"

class QComboBox;
class QRadioButton;

namespace qarn::maintenance {

class maintenance2_Form : public maintenancewindow {
    Q_OBJECT
public:
    explicit maintenance2_Form(platform::DateTime& newestdaydate, QWidget* parent = nullptr);

    /// "qarn.delカウント１セット": every deleted-list entry's delete counter set to 1.
    void qarndelcount1_Command_Click();

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    std::array<QLabel*, 5> kabudata1{};
    std::array<QLineEdit*, 5> kabudata2{};
    QLineEdit* sysfiletext = nullptr;
    QLineEdit* sysfiletext2 = nullptr;
    QLineEdit* sysfiletext3 = nullptr;
    QLineEdit* transtxt = nullptr;
    std::array<QRadioButton*, 4> transopt{};
    QLabel* meigaralabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* qarndelcount1_Command = nullptr;

private:
    void pricetab(QWidget* page);
    void creationtab(QWidget* page);
    void stocktab(QWidget* page);
    void conversiontab(QWidget* page);
    void tools2tab(QWidget* page);
    void tools3tab(QWidget* page);
    /// A path box with its label and "検索..." button on the first row of a tab.
    QLineEdit* fileboxrow(QWidget* page, QGridLayout* layout, const QString& label, const char* name,
                          const char* button);
    void Form_Load();
};

}  // namespace qarn::maintenance
