/*
 * Builds the foot of a download window: each function appends to the caller's layout and returns
 * plain pointers to widgets that Qt's parent tree owns once the layout is installed.
 */
#include "download/qt_command_buttons.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace qarn::download {

QProgressBar* progressbaradd(QBoxLayout& layout)
{
    auto* bar = new QProgressBar;
    bar->setObjectName("ProgressBar1");
    bar->setRange(0, 100);
    bar->setVisible(false);
    layout.addWidget(bar);
    return bar;
}

commandbuttons commandbuttonsadd(QBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    // Added before the buttons, the stretch takes up the spare width and pushes them right.
    row->addStretch(1);
    commandbuttons buttons;
    const auto button = [row](const char* caption, const char* name) {
        auto* added = new QPushButton(caption);
        added->setObjectName(name);
        row->addWidget(added);
        return added;
    };
    buttons.run = button("実行", "run_cmd");
    buttons.end = button("終了", "end_cmd");
    buttons.help = button("ヘルプ", "help_cmd");
    layout.addLayout(row);
    return buttons;
}

}  // namespace qarn::download
