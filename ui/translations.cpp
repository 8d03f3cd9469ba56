// Loading of Qt's zh_CN translations.
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vexlo {

bool loadQtTranslations(QCoreApplication& app) {
    // Parented to app, which owns it once it is installed.
    auto* qt = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Looks in Qt's translations folder for qtbase files named after zh_CN, such as
    // qtbase_zh_CN.qm.
    if (!qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                  QStringLiteral("_"), folder)) {
        // It was never installed, so it is dropped at once.
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

} // namespace vexlo
