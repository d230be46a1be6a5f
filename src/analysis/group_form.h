#pragma once
// The group window group_Form: the serial or comparison groups (groupcomparemode) ten at
// a time. A click on a title chooses that group's file for the chart window's stepping
// (groupchosen, groupchosenpath, and the display file and list positions set on closing);
// a click on the wastebasket deletes every group of that title; 検索... picks and checks a
// list file and 追加 adds it as a group.

#include <QDialog>

#include <array>
#include <optional>

#include "analysis/group_files.h"

class QLabel;
class QPushButton;

namespace qarn::picking {
class PagedListGrid;
}

namespace qarn::analysis {

class group_Form : public QDialog {
    Q_OBJECT
public:
    explicit group_Form(QWidget* parent = nullptr);

    void VScroll1_Change();
    void MSFlexGrid1_MouseDown(Qt::MouseButton button, int row, int column);
    void search_Command_Click();
    void add_Command_Click();
    void end_Command_Click();
    void help_Command_Click();

    picking::PagedListGrid& grid() const { return *grid_; }
    QLabel* title_Label() const { return title_; }
    QLabel* file_Label() const { return file_; }

    void done(int result) override;

private:
    void Form_Load();
    void groupgridinit();
    void groupgridshow(int first);
    int groupcount() const;

    picking::PagedListGrid* grid_;
    QLabel* title_;
    QLabel* file_;
    groupcandidate candidate_;
};

/// Shows the group window modally for the serial (false) or comparison (true) groups; true
/// when a group was chosen.
bool groupchoose(bool comparemode, QWidget* parent = nullptr);

}  // namespace qarn::analysis
