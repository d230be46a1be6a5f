#pragma once
// ini_Form: the settings dialog "株ぽるてむ(初期設定)", sixteen tabbed pages built from the
// field tables of settings_pages.h, with its button bar 標準１, 標準２, 更新, 終了 and ヘルプ.
// It edits the settings in place; closing asks whether to keep an edit, then brings the
// RAM-disk copy, the minute files, the stock lists and the logo picture in line.
//
// The page "パス" shows and edits the home folders; the live folders stay where they are
// (on the RAM disk while one is in use) until the dialog has closed.

#include <filesystem>
#include <functional>
#include <string>

#include "app/settings_form.h"
#include "store/ramdisk_copy.h"

namespace qarn::app {

/// What the dialog asks of the main window when it closes.
struct IniFormHost {
    std::function<void(bool shown)> statusbarshow;
    std::function<void(const std::string& file)> logopicture;
    std::function<void()> mainwindowfocus;
    /// Tell the user when the stock master or kana index cannot be read after the dialog
    /// (false when a loader that asks again opened it).
    bool reportsystemfiles = true;
    /// The program that opens the company-page address to test it.
    std::filesystem::path addressopener = "xdg-open";
};

class ini_Form : public SettingsForm {
    Q_OBJECT
public:
    explicit ini_Form(IniFormHost host, QWidget* parent = nullptr);
    ~ini_Form() override;

    // The button bar.
    void ini_file_inichange_Click(int index);  // 標準１ (1), 標準２ (2)
    void ini_file_change_Click();              // 更新
    void ini_file_nochange_Click();            // 終了
    void ini_file_help_Click();                // ヘルプ

    /// The focus leaves a box: its check runs (the number and stock-code checks, the
    /// company-page address test).
    void boxleave(const std::string& control) override;
    /// A double click on a box, or its button ("変更..." or "検索..." with button true).
    void boxopen(const std::string& control, bool button = false) override;
    void labelmouse(const std::string& label, bool down, int button, int shift) override;

    /// The folders the page "パス" edits, as the dialog holds them.
    const store::homefolders& editedfolders() const { return edited_; }
    bool stocklistsreload() const { return stocklistsreload_; }

protected:
    std::optional<settings::Setting> lookup(std::string_view key) override;
    void closing() override;

private:
    void Form_Load();
    void Form_QueryUnload();
    /// The box checks, then every field into its setting (with the price-folder rule).
    void store();
    /// Writes the six sections (mode 0 the settings, 1 and 2 a default set) with the
    /// folders of the page "パス" as the file's folders; false after telling the user
    /// what could not be written.
    bool save(std::int16_t mode);
    void filechoose(const settings::Field& field, bool button);
    void folderchoose(const settings::Field& field);
    void addresstest();
    void minutefoldergesture();
    void plotsettingsgesture();
    void systemfilesreload();

    IniFormHost host_;
    store::homefolders opened_;
    store::homefolders edited_;
    std::string minutefolderatopen_;
    bool stocklistsreload_ = false;
    /// A write of qarn.ini failed: the settings in memory are not in the file.
    bool unsaved_ = false;
};

/// Shows the settings dialog modally.
void settingsdialogrun(IniFormHost host, QWidget* parent);

}  // namespace qarn::app
