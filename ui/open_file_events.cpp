// Drag and drop of files onto the window, Esc during a load, and the close event.
#include "ui/open_file_events.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>

namespace vexlo {

QList<QUrl> localFiles(const QList<QUrl>& urls) {
    QList<QUrl> files;
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            files.push_back(url);
        }
    }
    return files;
}

namespace {

// The local files a drag or drop event carries; empty for any other event or data.
QList<QUrl> draggedFiles(QEvent* event) {
    const QMimeData* data = nullptr;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        data = static_cast<QDropEvent*>(event)->mimeData();
        break;
    default:
        return {};
    }
    return data != nullptr && data->hasUrls() ? localFiles(data->urls()) : QList<QUrl>();
}

bool isEscape(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

} // namespace

OpenFileEvents::OpenFileEvents(QWidget* window, Handlers handlers)
    : QObject(window), window_(window), handlers_(std::move(handlers)), escapeWatch_(nullptr) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void OpenFileEvents::watchDrops(QWidget* target) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

void OpenFileEvents::watchEscape(bool on) {
    if (on == (escapeWatch_ != nullptr)) {
        return;
    }
    if (on) {
        // Esc goes to whichever control has the focus, so the whole application is watched;
        // only for as long as a load runs, and only for this window's controls.
        escapeWatch_ = new EscapeWatch(window_, handlers_.escape, this);
        qApp->installEventFilter(escapeWatch_);
    } else {
        // Later: this may run inside the watch's own filter, from its Esc.
        qApp->removeEventFilter(escapeWatch_);
        escapeWatch_->deleteLater();
        escapeWatch_ = nullptr;
    }
}

bool OpenFileEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close && handlers_.closing) {
        handlers_.closing();
        return false;
    }
    const QList<QUrl> files = draggedFiles(event);
    if (files.isEmpty()) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop && handlers_.dropped) {
        handlers_.dropped(files);
    }
    return true;
}

EscapeWatch::EscapeWatch(QWidget* window, std::function<bool()> escape, QObject* parent)
    : QObject(parent), window_(window), escape_(std::move(escape)) {}

bool EscapeWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!isEscape(event) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != window_) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut takes it and the key press comes here.
        event->accept();
        return true;
    }
    return escape_ && escape_();
}

} // namespace vexlo
