#pragma once

#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QWidget>

// The chrome of one borderless window: size, the names of its right and bottom strips, and
// where its minimise button sits (windows without one leave hasMinimise false).
struct ChromeLayout {
    QSize size;
    QString rightStripName;
    int rightStripHeight = 0;
    QString bottomStripName;
    int bottomStripWidth = 0;
    bool hasMinimise = false;
    QPoint minimisePosition{};
    bool escapeCloses = false; // Esc does what the close button does
};

// A borderless window with its title strip 图片框3, border strips, close button and, where the
// layout asks for it, minimise button. Dragging the title strip moves the window.
class FramedWindow : public QWidget {
    Q_OBJECT
public:
    explicit FramedWindow(const ChromeLayout &layout, QWidget *owner = nullptr);

    // A window that nobody moved opens centred over its owner, or on the screen; where the
    // compositor places windows, it places this one.
    void setVisible(bool visible) override;
    // The window to open centred over in place of the owner (none: the screen).
    void centreOver(QWidget *window) { centreOver_ = window; }
    // Opens as the transient child of a window that is not its parent; it outlives that owner.
    void openOwnedBy(QWidget *owner) { owner_ = owner ? owner->window() : nullptr; }
    // Makes the window taller by extra pixels: its side strips run down to its bottom strip.
    void growDown(int extra);
    // The free area of the screen the window opens on.
    QRect openingArea() const;

protected:
    // The chrome; each window puts its title into 图片框3.
    QWidget *图片框3 = nullptr;
    QWidget *图片框4 = nullptr;
    QWidget *rightStrip = nullptr;
    QWidget *bottomStrip = nullptr;
    QPushButton *超级按钮_关闭 = nullptr;
    QPushButton *超级按钮_最小化 = nullptr;

    // What the close button does; by default the window destroys itself.
    virtual void closeWindow();
    // The window manager's close (Alt+F4, its button or menu) and close() do the same.
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPoint centredPosition() const;
    const QWidget *openingOwner() const;
    void becomeTransientChild();

    QPointer<QWidget> centreOver_;
    QPointer<QWidget> owner_;
    bool escapeCloses_ = false;
};
