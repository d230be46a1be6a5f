#pragma once
// The progress bar and the row of 実行, 終了 and ヘルプ buttons at the foot of the download
// windows.

class QBoxLayout;
class QProgressBar;
class QPushButton;

namespace qarn::download {

struct commandbuttons {
    QPushButton* run = nullptr;   // run_cmd
    QPushButton* end = nullptr;   // end_cmd
    QPushButton* help = nullptr;  // help_cmd
};
/// Adds ProgressBar1 (0 to 100), hidden until a run shows it.
QProgressBar* progressbaradd(QBoxLayout& layout);

/// Adds the three buttons, named run_cmd, end_cmd and help_cmd, in a row at the right.
commandbuttons commandbuttonsadd(QBoxLayout& layout);

}  // namespace qarn::download
