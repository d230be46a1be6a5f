#pragma once
// The row of 実行, 終了 and ヘルプ buttons at the foot of the download windows.

class QBoxLayout;
class QPushButton;

namespace qarn::download {

struct commandbuttons {
    QPushButton* run = nullptr;   // run_cmd
    QPushButton* end = nullptr;   // end_cmd
    QPushButton* help = nullptr;  // help_cmd
};
/// Adds the three buttons, named run_cmd, end_cmd and help_cmd, in a row at the right.
commandbuttons commandbuttonsadd(QBoxLayout& layout);

}  // namespace qarn::download
