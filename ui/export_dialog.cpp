// The real save dialog of the export (four name filters: two texts by two encodings) and the
// hook that stands in front of it.
#include "ui/export_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include <array>

namespace vexlo {
namespace {

// One entry per name filter. Its position in CHOICES is also the filter's position in the dialog's
// list, and the code maps the chosen filter back to a format and encoding by that position.
struct Choice {
    const char* filter; // UTF-8
    const char* suffix;
    FieldFormat format;
    FileEncoding encoding;
};

constexpr std::array<Choice, 4> CHOICES{{
    {"CSV 逗号分隔，UTF-8 带BOM (*.csv)", "csv", FieldFormat::csv, FileEncoding::utf8Bom},
    {"CSV 逗号分隔，GBK 代码页936 (*.csv)", "csv", FieldFormat::csv, FileEncoding::codePage936},
    {"TSV 制表符分隔，UTF-8 带BOM (*.tsv *.txt)", "tsv", FieldFormat::tsv, FileEncoding::utf8Bom},
    {"TSV 制表符分隔，GBK 代码页936 (*.tsv *.txt)", "tsv", FieldFormat::tsv,
     FileEncoding::codePage936},
}};

std::optional<ExportTarget> realExportDialog(const QString& suggestedPath, QWidget* owner) {
    QFileDialog dialog(owner, QString::fromUtf8("导出结果"), suggestedPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const Choice& choice : CHOICES)
        filters << QString::fromUtf8(choice.filter);
    dialog.setNameFilters(filters);
    // Starts with the suffix of the first choice, matching the dialog's first filter.
    dialog.setDefaultSuffix(QString::fromLatin1(CHOICES[0].suffix));
    // A name typed without an extension gets the one of the chosen filter.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
            const qsizetype i = filters.indexOf(filter);
            if (i >= 0)
                dialog.setDefaultSuffix(QString::fromLatin1(CHOICES[std::size_t(i)].suffix));
        });
    // A cancelled dialog, or an accepted one with no file, gives no target.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A selected filter that is not found in the list falls back to the first choice.
    const qsizetype chosen = std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0);
    ExportTarget target;
    target.path = dialog.selectedFiles().front();
    target.format = CHOICES[std::size_t(chosen)].format;
    target.encoding = CHOICES[std::size_t(chosen)].encoding;
    return target;
}

// A function-local static holding the real dialog until a ScopedExportDialog swaps in another
// hook.
ExportDialogHook& hookInUse() {
    static ExportDialogHook hook = realExportDialog;
    return hook;
}

} // namespace

std::optional<ExportTarget> askExportTarget(const QString& suggestedPath, QWidget* owner) {
    return hookInUse()(suggestedPath, owner);
}

// Keeps the hook in use so the destructor can restore it. An empty hook installs the real dialog.
ScopedExportDialog::ScopedExportDialog(ExportDialogHook hook) : saved_(std::move(hookInUse())) {
    hookInUse() = hook ? std::move(hook) : ExportDialogHook(realExportDialog);
}

// Puts the saved hook back, so nested scopes must end in reverse order of creation.
ScopedExportDialog::~ScopedExportDialog() {
    hookInUse() = std::move(saved_);
}

} // namespace vexlo
