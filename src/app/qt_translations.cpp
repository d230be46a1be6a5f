/*
 * Makes Japanese the default locale and installs Qt's own Japanese texts once per application
 * object.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qarn::app {

bool qttranslationsload(QCoreApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString name = QStringLiteral("qarnQtTranslations");
    // The named direct child marks an earlier load, so repeated calls add no second translator.
    if (application.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) {
        return true;
    }
    auto* translator = new QTranslator(&application);
    translator->setObjectName(name);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleting it also removes the named child, so a later call tries again.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace qarn::app
