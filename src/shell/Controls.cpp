#include "shell/Controls.h"

#include "shell/Accessibility.h"
#include "shell/ActionButton.h"
#include "shell/FocusFrame.h"
#include "shell/RowFit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace {
const QColor actionFill(100, 143, 247);
const QColor actionHover(97, 93, 238);

template<typename T>
T *placed(T *widget, const QString &name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}
} // namespace

void setFill(QWidget *widget, QColor fill)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, fill);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QWidget *makePictureBox(QWidget *parent, const QString &name, QRect geometry, QColor fill)
{
    auto *box = placed(new QWidget(parent), name, geometry);
    setFill(box, fill);
    return box;
}

QLabel *makeLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text,
                  QColor textColour, Qt::Alignment alignment)
{
    auto *label = placed(new ElidingLabel(parent), name, geometry);
    label->setText(text);
    label->setAlignment(alignment);
    setTextColour(label, textColour);
    fitToRow(label);
    return label;
}

QPushButton *makeActionButton(QWidget *parent, const QString &name, QRect geometry, const QString &caption)
{
    auto *button = placed(new ActionButton(caption, parent), name, geometry);
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: black; background: %1; border: none; }"
        "QPushButton:hover, QPushButton:pressed { background: %2; }"
        "QPushButton:disabled { color: #606060; }")
                              .arg(actionFill.name(), actionHover.name()));
    return button;
}

LinkLabel::LinkLabel(QWidget *parent)
    : ElidingLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    installAccessibility();
}

void LinkLabel::presentAsButton(const QString &name, bool secret)
{
    pressesAsButton_ = true;
    setAccessibleName(name);
    setSecret(secret);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (activates && event->modifiers() == Qt::NoModifier) {
        if (isEnabled())
            Q_EMIT released();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Q_EMIT copyRequested();
        return;
    }
    ElidingLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    ElidingLabel::paintEvent(event);
    paintFocusFrame(this, palette().color(QPalette::WindowText));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    ElidingLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
        Q_EMIT released();
}

LinkLabel *makeLinkLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text,
                         QColor textColour, Qt::Alignment alignment)
{
    auto *label = placed(new LinkLabel(parent), name, geometry);
    label->setText(text);
    label->setAlignment(alignment);
    setTextColour(label, textColour);
    fitToRow(label);
    return label;
}
