// Events of sourceBox the highlighting answers: a tooltip asked for over its text, the key
// that shows the caret's row, and a change of the viewport's size.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QPlainTextEdit;

namespace vexlo {

/// What the filter calls; an empty action does nothing.
struct SourceEventActions {
    std::function<QString(QPoint viewportPos)> tooltipAt; // empty text: no tooltip
    std::function<void()> showRowOfCaret;                  // F4 in the box
    std::function<void()> resized;                         // the viewport's size changed
};

/// An event filter over sourceBox and its viewport. Consumes the tooltip event it answers;
/// lets every key through to the box.
class SourceEvents : public QObject {
    Q_OBJECT
  public:
    /// Installs itself on box and its viewport; the caller owns it.
    SourceEvents(QPlainTextEdit* box, SourceEventActions actions);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QObject* box_;
    QObject* viewport_;
    SourceEventActions actions_;
};

} // namespace vexlo
