#pragma once
// The manual price entry window realset_Form: today's open, high, low, close and volume of
// the chart stock typed by hand and stored as its newest stored day. Modal; it refuses at
// once when today's confirmed prices are stored, and however it closes the chart stock is
// reloaded and the chart redrawn.

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qarn::download {

class realset_Form : public QDialog {
public:
    /// helpshow opens the help at a context number; chartredraw redraws the chart window
    /// (unset: the chart stock is not reloaded).
    realset_Form(std::function<void(int)> helpshow, std::function<void()> chartredraw, QWidget* parent = nullptr);

    void run_cmd_Click();   // 実行
    void end_cmd_Click();   // 終了
    void help_cmd_Click();  // ヘルプ
    void done(int result) override;

    QLabel* meigaracode_Label = nullptr;
    QLabel* meigaramei_Label = nullptr;
    QLabel* date_Label = nullptr;
    std::array<QLabel*, 5> kabukaLabel{};
    std::array<QLineEdit*, 5> kabudata{};
    QPushButton* run_cmd = nullptr;
    QPushButton* end_cmd = nullptr;
    QPushButton* help_cmd = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void Form_Load();
    void Form_Activate();

    std::function<void(int)> helpshow_;
    std::function<void()> chartredraw_;
    bool refused_ = false;
    bool unloaded_ = false;
};

}  // namespace qarn::download
