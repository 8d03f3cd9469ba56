// Events of sourceBox the highlighting answers: a paint of the viewport (the highlighting goes
// under the text), a tooltip asked for over its text and the key that shows the caret's row.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QPaintEvent;
class QPlainTextEdit;

namespace vexlo {

/// What the filter calls; an empty action does nothing.
struct SourceEventActions {
    std::function<QString(QPoint viewportPos)> tooltipAt; // empty text: no tooltip
    std::function<void()> showRowOfCaret;                 // F4 in the box
    // The viewport is about to paint event's area: its background is filled, the text not
    // yet drawn. A painter may be opened on the viewport.
    std::function<void(const QPaintEvent& event)> paintUnder;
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
