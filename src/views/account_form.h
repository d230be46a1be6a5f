#pragma once
// The financial results window account_Form: one stock's results history, financial
// indicators, forecasts and handbook figures on three tabs, opened modally over the chart
// window for the stock that pagingfocus names. It reads the loaded tables and the stock
// selection's values, and writes nothing.

#include <QDialog>
#include <vector>

#include "views/account_texts.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace qarn::views {

class account_Form : public QDialog {
    Q_OBJECT

public:
    explicit account_Form(QWidget* parent = nullptr);

    void Form_Load();
    void Combo1_Click();
    void Command3_Click();

    /// The help context of the tab shown.
    int helpcontext() const;

private:
    void buildcontrols();
    QLabel* label(QWidget* page, const QString& name, int left, int top, int width, const QString& text = {});
    void showselect();
    void showaccount();
    void showselect2();
    void showfin();
    void showfin2();

    accountstock stock_;
    QTabWidget* SSTab1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QTableWidget* MSFlexGrid2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    std::vector<QLabel*> Zaimu_Text;
    std::vector<QLabel*> sikihou_Zaimu_Text1;
    std::vector<QLabel*> sikihou_Zaimu_Text2;
    std::vector<QLabel*> sikihou_Zaimu_Text3;
    int tabtop_ = 0;  ///< twips of the tab strip, taken off the tops inside the tab control
};

}  // namespace qarn::views
