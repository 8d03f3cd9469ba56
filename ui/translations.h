// Qt's own texts (standard buttons, the editors' context menus) in Chinese, as the rest of the
// window is.
#pragma once

class QCoreApplication;

namespace vexlo {

/// Loads Qt's zh_CN translations from Qt's translations folder into app, whatever the system
/// locale. False when they are not installed (Qt's texts then stay in English). Call once,
/// after app is created and before the window is built.
bool loadQtTranslations(QCoreApplication& app);

} // namespace vexlo
