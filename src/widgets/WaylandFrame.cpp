// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/WaylandFrame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace {

// The frame's measures, those of the title bars Qt draws on Wayland, so the windows look at home beside others.
constexpr int titleHeight = 30;
constexpr int border = 3;
constexpr int buttonSize = 18;
constexpr int buttonGap = 5;
constexpr int buttonsRightMargin = 8;
constexpr int iconSize = 22;
constexpr QMargins frameMargins(border, titleHeight, border, border);

// Whether the desktop offers to draw the window frames itself (KDE Plasma, Sway): Qt then asks it to, and there is
// nothing to draw here. Asked once, on a connection of our own, as Qt asks on its own.
bool desktopDrawsFrames()
{
    // A socket handed over by the desktop serves one connection, Qt's.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    static constexpr wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

bool programDrawsFrames()
{
    static const bool draws = [] {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return false;
        // The player's own choice of Qt's frames, or of none, stands.
        if (qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION") ||
            qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
            return false;
        return !desktopDrawsFrames();
    }();
    return draws;
}

enum class FrameButton
{
    none,
    minimize,
    maximize,
    close
};

class WaylandFrame final : public QObject
{
public:
    WaylandFrame(QWidget* window, Qt::WindowFlags flags) : QObject(window), window_(window), flags_(flags) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            paint();
            return false;
        case QEvent::ActivationChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::WindowStateChange:
            window_->update();
            return false;
        case QEvent::MouseButtonPress:
            return press(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return release(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
            return doubleClick(static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool sizeable() const { return window_->minimumSize() != window_->maximumSize(); }

    QList<FrameButton> buttons() const
    {
        QList<FrameButton> shown;
        if (flags_ & Qt::WindowCloseButtonHint)
            shown.append(FrameButton::close);
        if ((flags_ & Qt::WindowMaximizeButtonHint) && sizeable())
            shown.append(FrameButton::maximize);
        if (flags_ & Qt::WindowMinimizeButtonHint)
            shown.append(FrameButton::minimize);
        return shown; // right to left
    }

    QRect buttonRect(FrameButton button) const
    {
        const int index = int(buttons().indexOf(button));
        if (index < 0)
            return {};
        const int right = window_->width() - buttonsRightMargin - index * (buttonSize + buttonGap);
        return {right - buttonSize, (titleHeight - buttonSize) / 2, buttonSize, buttonSize};
    }

    FrameButton buttonAt(QPoint point) const
    {
        for (FrameButton button : buttons())
            if (buttonRect(button).contains(point))
                return button;
        return FrameButton::none;
    }

    bool inFrame(QPoint point) const { return !window_->rect().marginsRemoved(frameMargins).contains(point); }

    Qt::Edges edgesAt(QPoint point) const
    {
        Qt::Edges edges;
        if (!sizeable() || window_->isMaximized())
            return edges;
        if (point.x() < border)
            edges |= Qt::LeftEdge;
        if (point.x() >= window_->width() - border)
            edges |= Qt::RightEdge;
        if (point.y() < border)
            edges |= Qt::TopEdge;
        if (point.y() >= window_->height() - border)
            edges |= Qt::BottomEdge;
        return edges;
    }

    bool press(QMouseEvent* event)
    {
        const QPoint point = event->position().toPoint();
        if (event->button() != Qt::LeftButton || !inFrame(point))
            return false;
        QWindow* handle = window_->windowHandle();
        if (const Qt::Edges edges = edgesAt(point); edges && handle) {
            handle->startSystemResize(edges);
        } else if (const FrameButton button = buttonAt(point); button != FrameButton::none) {
            pressed_ = button;
            window_->update(buttonRect(button));
        } else if (point.y() < titleHeight && handle) {
            handle->startSystemMove();
        }
        return true;
    }

    bool release(QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton || pressed_ == FrameButton::none)
            return false;
        const FrameButton button = pressed_;
        pressed_ = FrameButton::none;
        window_->update(buttonRect(button));
        if (buttonRect(button).contains(event->position().toPoint()))
            act(button);
        return true;
    }

    bool doubleClick(QMouseEvent* event)
    {
        const QPoint point = event->position().toPoint();
        if (!inFrame(point))
            return false;
        if (point.y() < titleHeight && buttonAt(point) == FrameButton::none &&
            buttons().contains(FrameButton::maximize))
            act(FrameButton::maximize);
        return true;
    }

    void act(FrameButton button)
    {
        switch (button) {
        case FrameButton::close:
            window_->close();
            break;
        case FrameButton::maximize:
            window_->isMaximized() ? window_->showNormal() : window_->showMaximized();
            break;
        case FrameButton::minimize:
            window_->showMinimized();
            break;
        case FrameButton::none:
            break;
        }
    }

    void paint()
    {
        QPainter painter(window_);
        const QPalette palette = window_->palette();
        const QColor ink =
            palette.color(window_->isActiveWindow() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        const QRect whole = window_->rect();

        // An outline sets the window apart from what lies behind it; a rule, the title bar from the client area.
        painter.setPen(palette.color(QPalette::Mid));
        painter.drawRect(whole.adjusted(0, 0, -1, -1));
        painter.setPen(palette.color(QPalette::Midlight));
        painter.drawLine(border, titleHeight - 1, whole.width() - border - 1, titleHeight - 1);

        int textLeft = border + buttonGap;
        if (const QIcon icon = window_->windowIcon(); !icon.isNull()) {
            icon.paint(&painter, QRect(textLeft, (titleHeight - iconSize) / 2, iconSize, iconSize));
            textLeft += iconSize + buttonGap;
        }
        const QList<FrameButton> shown = buttons();
        const int textRight =
            shown.isEmpty() ? whole.width() - buttonsRightMargin : buttonRect(shown.last()).left() - buttonGap;

        // The title centred over the window where it fits beside the icon and the buttons, else centred between
        // them, and cut short only where even that space is too narrow.
        QFont font = QApplication::font();
        font.setPixelSize(14);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const QString title = metrics.elidedText(window_->windowTitle(), Qt::ElideRight, textRight - textLeft);
        const int width = metrics.horizontalAdvance(title);
        const int left = std::clamp((whole.width() - width) / 2, textLeft, std::max(textLeft, textRight - width));
        painter.setPen(ink);
        painter.drawText(QRect(left, 0, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);

        for (FrameButton button : shown)
            paintButton(painter, button, ink);
    }

    void paintButton(QPainter& painter, FrameButton button, const QColor& ink)
    {
        const QRectF rect = buttonRect(button);
        painter.save();
        if (button == pressed_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(window_->palette().color(QPalette::Midlight));
            painter.drawRoundedRect(rect, 3, 3);
        }
        QPen pen(ink);
        pen.setWidthF(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (button) {
        case FrameButton::close: {
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF cross = rect.adjusted(5, 5, -5, -5);
            painter.drawLine(cross.topLeft(), cross.bottomRight());
            painter.drawLine(cross.bottomLeft(), cross.topRight());
            break;
        }
        case FrameButton::maximize: {
            pen.setWidthF(1);
            painter.setPen(pen);
            const QRectF box = rect.adjusted(4, 5, -4, -5);
            painter.drawRect(box);
            painter.drawLine(box.topLeft() + QPointF(0, 1), box.topRight() + QPointF(0, 1));
            break;
        }
        case FrameButton::minimize: {
            const QRectF line = rect.adjusted(5, 5, -5, -5);
            painter.drawLine(line.bottomLeft(), line.bottomRight());
            break;
        }
        case FrameButton::none:
            break;
        }
        painter.restore();
    }

    QWidget* window_;
    Qt::WindowFlags flags_;
    FrameButton pressed_ = FrameButton::none;
};

} // namespace

void frameForWayland(QWidget* window)
{
    if (!programDrawsFrames())
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize client = window->size();
    // Only the window's kind with the hint: Qt drops the hint when any button is asked for.
    window->setWindowFlags((flags & Qt::WindowType_Mask) | Qt::FramelessWindowHint);

    // The client area moves in by the frame: a window with a layout lays itself out inside its margins, the others
    // place their controls themselves.
    if (window->layout()) {
        window->setContentsMargins(frameMargins);
    } else {
        const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls)
            if (!control->isWindow())
                control->move(control->pos() + QPoint(frameMargins.left(), frameMargins.top()));
    }
    const QSize framed = client.grownBy(frameMargins);
    if (fixed) {
        window->setFixedSize(framed);
    } else {
        window->resize(framed);
        // Room for the icon and the three buttons, whatever size the player gives it.
        window->setMinimumSize(window->minimumSize().expandedTo(
            QSize(2 * (border + buttonGap) + iconSize + buttonsRightMargin + 3 * buttonSize + 2 * buttonGap,
                  titleHeight + border)));
    }
    window->installEventFilter(new WaylandFrame(window, flags));
}
