#pragma once
// ini2_Form: the second settings dialog "株ぽるてむ(初期設定２)", on the field tables of
// settings2_pages.h: the formula lines of minute composite charts 2 to 5 and the columns of
// the two minute price tables, with the buttons 更新, 終了 and ヘルプ. It stores and writes
// only the minute composite-chart group of qarn.ini; closing asks whether to keep an edit
// and then hands the focus back to the main window.

#include <functional>
#include <string>

#include "app/settings_form.h"

namespace qarn::app {

class ini2_Form : public SettingsForm {
public:
    explicit ini2_Form(std::function<void()> mainwindowfocus, QWidget* parent = nullptr);

    void ini_file_change_Click();    // 更新
    void ini_file_nochange_Click();  // 終了
    void ini_file_help_Click();      // ヘルプ
    /// The chart-5 moving-average option on a double click of chart 5's second frame,
    /// written at once.
    void framedoubleclick(const std::string& frame) override;

protected:
    std::optional<settings::Setting> lookup(std::string_view key) override;
    void closing() override;

private:
    void settings2toform();
    void formtosettings2();
    /// Writes the group; false after telling the user what could not be written.
    bool save();

    std::function<void()> mainwindowfocus_;
    /// A write of qarn.ini failed: the settings in memory are not in the file.
    bool unsaved_ = false;
};

/// Shows the second settings dialog modally.
void settings2dialogrun(std::function<void()> mainwindowfocus, QWidget* parent);

}  // namespace qarn::app
