#pragma once
// The stock search window meigaraselect2_Form: a modal picker that finds a stock by its
// code, its industry or the reading of its name and shows nine stocks a page; a click on
// a stock's row hands its code over in pickedstockcode and closes the window.

#include <QDialog>

#include <array>
#include <cstdint>

#include "picking/stock_search.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

namespace qarn::picking {

class meigaraselect2_Form : public QDialog {
    Q_OBJECT
public:
    explicit meigaraselect2_Form(QWidget* parent = nullptr);

    /// Sets the page up for the search kind chosen and draws it.
    void showselect();
    void Command1_Click();  // 検索
    void Command4_Click();  // 表示
    void gyousyucombo_Click(int item);
    void VScroll1_Change();
    /// A press on a grid cell; row 0 is the header row.
    void MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column);

    QRadioButton* meigaraselect(int index) const { return kinds_[static_cast<std::size_t>(index)]; }
    QLineEdit* Text1() const { return text_; }
    QComboBox* gyousyucombo() const { return industries_; }
    QLabel* Label1() const { return label_; }
    QScrollBar* VScroll1() const { return scroll_; }
    QTableWidget* MSFlexGrid1() const { return grid_; }
    /// The text of a cell of the page; row 0 is the header row.
    QString celltext(int row, int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SearchKind kindchosen() const;
    void pagedraw(const SearchPage& page);
    void gridsetup();
    void columnsset();
    void scrollset(int maximum, int value);
    void textshow(bool reading);

    std::array<QRadioButton*, 3> kinds_{};
    QLabel* label_ = nullptr;
    QLineEdit* text_ = nullptr;
    QComboBox* industries_ = nullptr;
    QPushButton* search_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    bool gridformatset_ = false;
};

/// Shows the stock search modally and returns pickedstockcode (0: nothing picked).
std::int32_t meigaraselect2show(QWidget* parent = nullptr);

}  // namespace qarn::picking
