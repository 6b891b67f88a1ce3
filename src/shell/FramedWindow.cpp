/*
 * Builds a borderless window that the user cannot resize, framed by four coloured strips, and
 * takes it from first show to destruction. The constructor lays out the frame from a ChromeLayout;
 * a derived window adds its contents and may call growDown(). Showing a hidden window settles its
 * position and transient owner before it is mapped. The window to centre over and the transient
 * owner are separate guarded pointers, which turn null if those windows die first. The close
 * button, Esc and the window manager's close end in the virtual closeWindow().
 */
#include "shell/FramedWindow.h"

#include "shell/Controls.h"
#include "shell/SystemMenu.h"
#include "shell/TextFaces.h"
#include "shell/TitleStrip.h"
#include "shell/WindowSystem.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {
const QColor titleBarColour(87, 88, 228);

// The face of the title bar buttons: the system's YaHei face where it exists, else a CJK face.
QFont chromeFont(int pixelHeight)
{
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    return font;
}

QPushButton *makeChromeButton(QWidget *parent, const QString &name, QRect geometry, const QString &caption,
                              int pixelHeight, const char *hoverColour)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(chromeFont(pixelHeight));
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; padding: 0; }"
                                         "QPushButton:hover, QPushButton:pressed { color: %2; }")
                              .arg(titleBarColour.name(), QLatin1String(hoverColour)));
    return button;
}
} // namespace

FramedWindow::FramedWindow(const ChromeLayout &layout, QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | systemMenuFlags(layout.hasMinimise))
    , centreOver_(owner ? owner->window() : nullptr)
    , escapeCloses_(layout.escapeCloses)
{
    const int w = layout.size.width();
    const int h = layout.size.height();
    setFixedSize(layout.size);
    setFill(this, Qt::white);
    QFont textFont = font(); // the system's default face, 12 px high, for every control
    textFont.setPixelSize(12);
    useTextFaces(textFont);
    setFont(textFont);

    图片框3 = makePictureBox(this, QStringLiteral("图片框3"), {0, 0, w, 20}, titleBarColour);
    图片框4 = makePictureBox(this, QStringLiteral("图片框4"), {0, 20, 2, h - 20}, titleBarColour);
    // The side strips start below the 20 px title strip: a window of 260 by 148 takes a right
    // strip 128 high, and a bottom strip 256 wide between the two 2 px sides.
    rightStrip = makePictureBox(this, layout.rightStripName, {w - 2, 20, 2, layout.rightStripHeight}, titleBarColour);
    bottomStrip = makePictureBox(this, layout.bottomStripName, {2, h - 2, layout.bottomStripWidth, 2}, titleBarColour);
    installTitleStrip(图片框3, this);

    超级按钮_关闭 = makeChromeButton(图片框3, QStringLiteral("超级按钮_关闭"), {w - 20, -4, 20, 24},
                                     QStringLiteral("x"), 21, "#ff0000");
    超级按钮_关闭->setAccessibleName(QStringLiteral("关闭")); // what a screen reader says for "x"
    connect(超级按钮_关闭, &QPushButton::clicked, this, [this] { closeWindow(); });

    if (layout.hasMinimise) {
        // A child of the window, unlike the close button, so its 22 px are not clipped to the 20
        // px strip; made after the strip, it stacks above it.
        超级按钮_最小化 = makeChromeButton(this, QStringLiteral("超级按钮_最小化"),
                                           QRect(layout.minimisePosition, QSize(20, 22)), QStringLiteral("-"), 29,
                                           "#00ff00");
        超级按钮_最小化->setAccessibleName(QStringLiteral("最小化"));
        connect(超级按钮_最小化, &QPushButton::clicked, this, [this] {
            // showMinimized() also makes a window visible, so a hidden one must not get there.
            if (isVisible())
                showMinimized();
        });
    }
}

void FramedWindow::setVisible(bool visible)
{
    // Placed before it is created and mapped: a window moved while a reparenting window manager
    // takes it on can be left with a stale idea of where it stands on the screen.
    if (visible && !isVisible()) {
        // move() sets WA_Moved, so the centring happens once and a later show keeps the place.
        if (!testAttribute(Qt::WA_Moved) && !compositorPlacesWindows())
            move(centredPosition());
        becomeTransientChild();
    }
    QWidget::setVisible(visible);
}

void FramedWindow::becomeTransientChild()
{
    // A window with a parent widget is its transient child already.
    if (parentWidget() || !owner_ || !owner_->isVisible() || !owner_->windowHandle())
        return;
    create();
    windowHandle()->setTransientParent(owner_->windowHandle());
}

const QWidget *FramedWindow::openingOwner() const
{
    return centreOver_ && centreOver_->isVisible() ? centreOver_.data() : nullptr;
}

QRect FramedWindow::openingArea() const
{
    const QWidget *owner = openingOwner();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint FramedWindow::centredPosition() const
{
    // Kept inside the free area of the screen it opens on.
    const QWidget *owner = openingOwner();
    const QRect area = openingArea();
    QRect frame(QPoint(), size());
    frame.moveCenter(owner ? owner->geometry().center() : area.center());
    if (area.isValid()) {
        // QRect::right() is left + width - 1, hence the + 1: on an area 1920 wide from 0, a window
        // 260 wide gets a left edge of at most 1919 - 260 + 1 = 1660. For a window wider than the
        // area, max() keeps the upper bound from falling below the lower, and the window sits at
        // the left edge.
        frame.moveLeft(qBound(area.left(), frame.left(), std::max(area.left(), area.right() - width() + 1)));
        frame.moveTop(qBound(area.top(), frame.top(), std::max(area.top(), area.bottom() - height() + 1)));
    }
    return frame.topLeft();
}

// Adjusts only the frame; the caller shifts its own contents. With extra 40, a window 148 high
// becomes 188 and its bottom strip goes from y 146 to 186.
void FramedWindow::growDown(int extra)
{
    setFixedSize(width(), height() + extra);
    图片框4->resize(图片框4->width(), 图片框4->height() + extra);
    rightStrip->resize(rightStrip->width(), rightStrip->height() + extra);
    bottomStrip->move(bottomStrip->x(), bottomStrip->y() + extra);
}

void FramedWindow::closeWindow()
{
    // Deletion waits for the event loop, because the call may come from a signal of the window's
    // own button; hiding takes it off the screen meanwhile.
    hide();
    deleteLater();
}

void FramedWindow::keyPressEvent(QKeyEvent *event)
{
    if (escapeCloses_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FramedWindow::closeEvent(QCloseEvent *event)
{
    // An accepted close makes Qt hide the window, even where an override of closeWindow() leaves
    // it shown.
    event->accept();
    closeWindow();
}
