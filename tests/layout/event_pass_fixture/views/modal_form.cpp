// Modal dialogs, a message box and a menu run their own loop: these pass.
#include <QDialog>
#include <QMenu>
#include <QMessageBox>

int modalanswers(QDialog& dialog, QMessageBox& box, QMenu& menu)
{
    menu.exec();
    return dialog.exec() + box.exec();
}
