#pragma once
// maintenance_Form: the user maintenance window "株ぽるてむ（メンテナンス）", six tabs in two
// rows: margin data, company data, a spare tab, the system-file viewer, price correction
// and export, and stock information. Tools that are not in the program yet stand as
// disabled buttons.

#include <array>
#include <functional>

#include "maintenance/qt_maintenance_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace qarn::maintenance {

class maintenance_Form : public maintenancewindow {
    Q_OBJECT
public:
    /// newestdaydate follows a change of the days used; helpshow opens a help topic.
    maintenance_Form(platform::DateTime& newestdaydate, std::function<void(int)> helpshow, QWidget* parent = nullptr);

    void Command3_Click();
    void Text1_LostFocus();
    void Text1_DblClick();

    QPushButton* Command3 = nullptr;
    QLineEdit* sinyoumeigaraupdatefile = nullptr;
    QLineEdit* transtxt = nullptr;
    QCheckBox* zerocode_Check = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    std::array<QLabel*, 2> Label3{};
    std::array<QLabel*, 5> kabudata1{};
    std::array<QLineEdit*, 5> kabudata2{};
    QComboBox* csv_combo = nullptr;
    QPushButton* Command5 = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* gyousyucombo = nullptr;
    QComboBox* jyoujyoucombo = nullptr;
    QLineEdit* sysfiletext = nullptr;
    QLineEdit* rankfail_txt = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* margintab(QWidget* page);
    QWidget* companytab(QWidget* page);
    QWidget* pricetab(QWidget* page);
    QWidget* stocktab(QWidget* page);
    /// Empties the correction date and the price cells.
    void pricecellsclear();
    void Form_Load();

    std::function<void(int)> helpshow_;
    bool checking_ = false;
};

}  // namespace qarn::maintenance
