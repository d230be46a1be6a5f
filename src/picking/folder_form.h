#pragma once
// The folder chooser dirset_Form: a modal dialog in which the user browses to a folder or
// types one; a missing folder is offered for creation. The result is left in chosenfolder
// and folderconfirmed. In place of a drive list it offers the roots of folderroots().

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace qarn::picking {

class dirset_Form : public QDialog {
    Q_OBJECT
public:
    explicit dirset_Form(QWidget* parent = nullptr);

    void Drive1_Change(int index);
    /// A folder chosen in the folder list.
    void Dir1_Change(const QString& path);
    void Command1_Click();  // ＯＫ
    void Command2_Click();  // キャンセル

    QComboBox* Drive1() const { return drives_; }
    QTreeView* Dir1() const { return folders_; }
    QLineEdit* Text1() const { return text_; }

protected:
    /// The folder list is filled when the dialog is first shown.
    void showEvent(QShowEvent* event) override;

private:
    void rootopen(const QString& root, const QString& current);

    QComboBox* drives_ = nullptr;
    QTreeView* folders_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    QLineEdit* text_ = nullptr;
};

/// Shows the folder chooser modally; the result is in chosenfolder and folderconfirmed.
void dirsetshow(QWidget* parent = nullptr);

}  // namespace qarn::picking
