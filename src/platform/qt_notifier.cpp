#include "platform/qt_notifier.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QPushButton>

namespace qarn::platform {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void prepare(QMessageBox& box, std::string_view title, std::string_view text, MessageIcon icon)
{
    box.setWindowTitle(qtText(title));
    box.setText(qtText(text));
    box.setIcon(qtIcon(icon));
}

}  // namespace

void QtNotifier::message(std::string_view title, std::string_view text, MessageIcon icon)
{
    QMessageBox box(QApplication::activeWindow());
    prepare(box, title, text, icon);
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

Answer QtNotifier::ask(std::string_view title, std::string_view text, MessageIcon icon,
                       QuestionButtons buttons, Answer defaultAnswer)
{
    QMessageBox box(QApplication::activeWindow());
    prepare(box, title, text, icon);
    QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (buttons == QuestionButtons::YesNoCancel) {
        cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    switch (defaultAnswer) {
    case Answer::Yes: box.setDefaultButton(yes); break;
    case Answer::No: box.setDefaultButton(no); break;
    case Answer::Cancel: box.setDefaultButton(cancel != nullptr ? cancel : no); break;
    }
    box.exec();
    if (box.clickedButton() == yes) {
        return Answer::Yes;
    }
    if (box.clickedButton() == no || cancel == nullptr) {
        return Answer::No;
    }
    return Answer::Cancel;
}

void QtNotifier::beep() { QApplication::beep(); }

void QtNotifier::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtNotifier::yieldToEvents() { QCoreApplication::processEvents(); }

}  // namespace qarn::platform
