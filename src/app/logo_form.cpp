#include "app/logo_form.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

#include "store/key_captions.h"
#include "app/neighbours.h"
#include "common/qt_window_helpers.h"
#include "store/system_tables.h"

namespace qarn::app {

QPixmap builtinpicture()
{
    QPixmap picture(600, 450);
    QPainter painter(&picture);
    QLinearGradient background(0, 0, 0, 450);
    background.setColorAt(0, QColor(16, 32, 72));
    background.setColorAt(1, QColor(0, 8, 24));
    painter.fillRect(picture.rect(), background);
    painter.setPen(QColor(230, 236, 255));
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("株ぽるてむ"));
    return picture;
}

logo_Form::logo_Form(QWidget* workspace) : QWidget(workspace)
{
    setObjectName(QStringLiteral("logo_Form"));
    setFocusPolicy(Qt::StrongFocus);
    workspace->installEventFilter(this);
    pictureload(logopicture());
    Form_Resize();
}

void logo_Form::pictureload(const std::string& file)
{
    if (file.empty()) {
        picture_ = QPixmap();
    } else if (!picture_.load(QString::fromStdString(file))) {
        picture_ = builtinpicture();
    }
    update();
}

void logo_Form::Form_Resize()
{
    setGeometry(parentWidget()->rect());
    lower();
}

bool logo_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        Form_Resize();
    }
    return QWidget::eventFilter(watched, event);
}

void logo_Form::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!picture_.isNull()) {
        painter.drawPixmap(rect(), picture_);
    }
}

void logo_Form::keyPressEvent(QKeyEvent* event)
{
    const common::TableKey key = common::tablekey(*event);
    if (key.keycode != 16 && key.keycode != 17 && store::keycount != 0 && (key.shift != 0 || key.keycode != 0) &&
        logokeylookup(key.keycode, key.shift)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool logo_Form::logokeylookup(std::int16_t keycode, std::int16_t shift)
{
    const std::int16_t command = store::keycommandlookup(keycode, shift);
    if (command == 0) {
        return false;
    }
    logokeycommand(command);
    return true;
}

void logo_Form::logokeycommand(std::int16_t command)
{
    if ((command == 1310 || command == 1320) && ongroupmenu) {
        ongroupmenu(command == 1310 ? 0 : 1);
    }
    static const std::pair<std::int16_t, int> menus[] = {{1000, 10}, {1100, 20}, {1200, 30}, {1300, 50},
                                                         {1400, 60}, {1500, 70}};
    for (const auto& [code, index] : menus) {
        if (code == command && onstockmenu) {
            onstockmenu(index);
        }
    }
}

}  // namespace qarn::app
