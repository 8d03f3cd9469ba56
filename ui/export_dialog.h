// The save dialog of "导出结果…": where the table goes, as which text and in which encoding.
// Behind a replaceable hook, as the other dialogs are, so tests can answer it.
#pragma once

#include "match/table_export.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vexlo {

/// The file the user chose and the form it asked for.
struct ExportTarget {
    QString path;
    FieldFormat format = FieldFormat::csv;
    FileEncoding encoding = FileEncoding::utf8Bom;
};

/// Shows the dialog; nullopt when the user cancels.
using ExportDialogHook =
    std::function<std::optional<ExportTarget>(const QString& suggestedPath, QWidget* owner)>;

/// Asks where to export, starting from suggestedPath (a folder, or a file to propose);
/// through the hook in use (the real dialog unless a test replaced it). Window thread only.
std::optional<ExportTarget> askExportTarget(const QString& suggestedPath, QWidget* owner);

/// Replaces the hook for its lifetime, then puts the previous one back.
class ScopedExportDialog {
  public:
    explicit ScopedExportDialog(ExportDialogHook hook);
    ~ScopedExportDialog();
    ScopedExportDialog(const ScopedExportDialog&) = delete;
    ScopedExportDialog& operator=(const ScopedExportDialog&) = delete;

  private:
    ExportDialogHook saved_;
};

} // namespace vexlo
