#include "shell/Controls.h"

#include "shell/ActionButton.h"
#include "shell/RowFit.h"

#include <QGroupBox>
#include <QPalette>

namespace {
const QColor actionFill(100, 143, 247);
const QColor actionHover(97, 93, 238);

// Returns the widget under its own type, so a factory can create, name and place it in one
// expression.
template<typename T> T *placed(T *widget, const QString &name, QRect geometry)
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
    // A plain child widget does not paint its Window colour by itself; without this the fill would
    // stay invisible.
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, QColor colour)
{
    QPalette palette = widget->palette();
    // Labels draw with WindowText, entry fields with Text and buttons with ButtonText; setting all
    // three makes one call serve every kind.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QGroupBox *makeGroup(QWidget *parent, const QString &name, QRect geometry, const QString &title)
{
    return placed(new QGroupBox(title, parent), name, geometry);
}

QWidget *makePictureBox(QWidget *parent, const QString &name, QRect geometry, QColor fill)
{
    auto *box = placed(new QWidget(parent), name, geometry);
    setFill(box, fill);
    return box;
}

void placeLabel(ElidingLabel &label, const QString &name, QRect geometry, const QString &text, QColor textColour,
                Qt::Alignment alignment)
{
    placed(&label, name, geometry);
    label.setText(text);
    label.setAlignment(alignment);
    setTextColour(&label, textColour);
    // Comes last, because the fit depends on the geometry and the text set above.
    fitToRow(&label);
}

QLabel *makeLabel(QWidget *parent, const QString &name, QRect geometry, const QString &text, QColor textColour,
                  Qt::Alignment alignment)
{
    auto *label = new ElidingLabel(parent);
    placeLabel(*label, name, geometry, text, textColour, alignment);
    return label;
}

QPushButton *makeActionButton(QWidget *parent, const QString &name, QRect geometry, const QString &caption)
{
    auto *button = placed(new ActionButton(caption, parent), name, geometry);
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    // The colours go in as hex names: RGB(100,143,247) becomes #648ff7 and RGB(97,93,238) becomes
    // #615dee.
    button->setStyleSheet(QStringLiteral("QPushButton { color: black; background: %1; border: none; }"
                                         "QPushButton:hover, QPushButton:pressed { background: %2; }"
                                         "QPushButton:disabled { color: #606060; }")
                              .arg(actionFill.name(), actionHover.name()));
    return button;
}
