// The events the opening of files listens to: a file dragged onto the window or one of its
// editor boxes, Esc while a file is being read, and the window closing.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

class QWidget;

namespace vexlo {

class OpenFileEvents : public QObject {
    Q_OBJECT
  public:
    struct Handlers {
        std::function<void(const QList<QUrl>& files)> dropped; // the local files of a drop
        std::function<bool()> escape;  // Esc in the window; true when it was used
        std::function<void()> closing; // the window got its close event
    };

    /// Becomes a child of window and watches it for drops and its close event.
    OpenFileEvents(QWidget* window, Handlers handlers);

    /// Takes file drops on target (an editor box's viewport) instead of the box's own drop of
    /// the files' names as text. Drops of anything else reach the box as before.
    void watchDrops(QWidget* target);
    /// While on, Esc pressed anywhere in the window goes to the escape handler first.
    void watchEscape(bool on);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    Handlers handlers_;
    QObject* escapeWatch_; // a child: the application's filter while a load runs, or null
};

/// Esc on its way to any control of one window, for OpenFileEvents::watchEscape.
class EscapeWatch : public QObject {
    Q_OBJECT
  public:
    EscapeWatch(QWidget* window, std::function<bool()> escape, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    std::function<bool()> escape_;
};

/// The local files among the URLs of a drag's data; empty when it carries none.
QList<QUrl> localFiles(const QList<QUrl>& urls);

} // namespace vexlo
