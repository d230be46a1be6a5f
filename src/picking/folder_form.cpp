/*
 * Runs the folder chooser, in which a root list, a folder tree and a text box work together.
 * Choosing a root reopens the tree there, choosing a folder in the tree writes its path into the
 * text box, and OK takes whatever the text box holds. The outcome goes to the shared
 * folderconfirmed and chosenfolder, which the constructor resets, so a cancelled dialog leaves
 * them false and empty.
 */
#include "picking/folder_form.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

#include "picking/folder_choice.h"
#include "picking/picking_state.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::picking {

namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

// The root a folder lies below: the home folder for the folders in it, else "/".
int rootindexof(const std::vector<std::string>& roots, const QString& folder)
{
    // Both sides end in a slash, so a home of "/home/u/" matches the folder "/home/u" but not
    // "/home/u2". Index 0 is "/", the answer when nothing longer fits.
    QString path = QString::fromStdString(folderastext(folder.toStdString()));
    for (int index = static_cast<int>(roots.size()) - 1; index > 0; --index) {
        if (path.startsWith(qtext(roots[static_cast<std::size_t>(index)]))) {
            return index;
        }
    }
    return 0;
}

}  // namespace

dirset_Form::dirset_Form(QWidget* parent) : QDialog(parent)
{
    setObjectName("dirset_Form");
    setWindowTitle("株ぽるてむ（フォルダ作成）");

    drives_ = new QComboBox(this);
    drives_->setObjectName("Drive1");
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folders_ = new QTreeView(this);
    folders_->setObjectName("Dir1");
    folders_->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column) {
        folders_->hideColumn(column);
    }
    folders_->header()->hide();
    text_ = new QLineEdit(this);
    text_->setObjectName("Text1");
    auto* ok = new QPushButton("ＯＫ", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("キャンセル", this);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(drives_);
    layout->addWidget(folders_, 1);
    layout->addWidget(new QLabel("フォルダ名", this));
    layout->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(420, 400);

    // Form_Load: no result yet; the lists at the process's current folder, the text box
    // at the application folder.
    folderconfirmed = false;
    chosenfolder.clear();
    std::vector<std::string> roots = folderroots();
    for (const std::string& root : roots) {
        drives_->addItem(qtext(root));
    }
    folderdriveindex = rootindexof(roots, QDir::currentPath());
    drives_->setCurrentIndex(folderdriveindex);
    text_->setText(qtext(settings::appfolder));

    // Connected last, so that setting the opening root above does not run Drive1_Change. The
    // tree's selection model exists only since setModel.
    connect(drives_, &QComboBox::currentIndexChanged, this, [this](int index) { Drive1_Change(index); });
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { Dir1_Change(model_->filePath(index)); });
}

void dirset_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The root index is invalid until rootopen has run, so a later show keeps the place the user
    // browsed to.
    if (folders_->rootIndex() == QModelIndex()) {
        rootopen(drives_->currentText(), QDir::currentPath());
    }
}

void dirset_Form::rootopen(const QString& root, const QString& current)
{
    folders_->setRootIndex(model_->setRootPath(root));
    QModelIndex at = model_->index(current);
    if (at.isValid()) {
        // Keeps Dir1_Change from running, which would overwrite the text box with the folder being
        // opened; on the first show that would lose the application folder.
        QSignalBlocker quiet(folders_->selectionModel());
        folders_->setCurrentIndex(at);
        folders_->scrollTo(at);
    }
}

void dirset_Form::Drive1_Change(int index)
{
    QString root = drives_->itemText(index);
    QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) {
        platform::notifier().beep();
        // folderdriveindex still holds the last root that opened. Going back to it with signals on
        // would run this handler again.
        QSignalBlocker quiet(drives_);
        drives_->setCurrentIndex(folderdriveindex);
        return;
    }
    folderdriveindex = index;
    // The text box keeps its text here, since only a choice in the tree changes it.
    rootopen(root, root);
}

void dirset_Form::Dir1_Change(const QString& path)
{
    text_->setText(qtext(folderastext(path.toStdString())));
}

void dirset_Form::Command1_Click()
{
    // OK counts as confirmed even when the user declines to create the folder; chosenfolder then
    // names one that does not exist.
    folderconfirmed = true;
    chosenfolder = folderconfirm(text_->text().toStdString());
    accept();
}

void dirset_Form::Command2_Click() { reject(); }

void dirsetshow(QWidget* parent)
{
    // The dialog is gone on return, but its result stays in the shared variables.
    dirset_Form window(parent);
    window.exec();
}

}  // namespace qarn::picking
