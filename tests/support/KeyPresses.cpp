#include "support/KeyPresses.h"

#include "shell/Controls.h"
#include "shell/LinkLabel.h"
#include "support/XTool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

QString nameOf(const QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(nothing)");
}

// Buttons and links draw their own focus frame; a field's outline is a box of its own.
bool drawsFocusFrame(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const LinkLabel *>(widget);
}

// Pixels that changed clearly: by at least a third of the range in one channel.
int clearlyChangedPixels(const QImage &before, const QImage &after)
{
    if (before.size() != after.size())
        return 0;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QColor a = before.pixelColor(x, y);
            const QColor b = after.pixelColor(x, y);
            const int difference = std::max(
                {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            changed += difference >= 85 ? 1 : 0;
        }
    }
    return changed;
}

// The window manager answers an activation with messages of its own for a while (focus offers to
// the window, and to the windows it just closed); a key sent among them can find the window
// deactivated. Lets them arrive, then checks that the window kept its activation.
bool settled(const std::function<bool()> &active)
{
    QTest::qWait(300);
    return active();
}

} // namespace

bool press(const QString &keys)
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")};
    arguments += keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return runXTool(QStringLiteral("xdotool"), arguments).has_value();
}

bool focusReaches(QWidget *widget)
{
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 5000);
}

bool activated(QWidget *window)
{
    window->show();
    const auto active = [window] { return QApplication::activeWindow() == window; };
    // The window manager may still be handing the focus on from a window that just closed: asked
    // again until the window keeps it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->activateWindow();
        // Through the window manager, as a click on the window would: setting the X focus behind
        // its back makes it set the focus again a moment later, away from the window.
        if (QTest::qWaitFor(active, 5000)
            && runXTool(QStringLiteral("xdotool"),
                        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())})
                   .has_value()
            && QTest::qWaitFor(active, 5000) && settled(active))
            return true;
    }
    return false;
}

bool pointerAway()
{
    return runXTool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("0"), QStringLiteral("0")})
        .has_value();
}

::testing::AssertionResult tabWalks(QWidget *window, const QList<QWidget *> &order)
{
    if (!pointerAway() || !activated(window))
        return ::testing::AssertionFailure() << "the window did not get the keyboard";
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QList<QImage> unfocused;
    for (QWidget *widget : order)
        unfocused.append(widget->grab().toImage());
    // From the last control, so that the first Tab also shows the walk wrapping around.
    order.last()->setFocus(Qt::TabFocusReason);
    if (!focusReaches(order.last()))
        return ::testing::AssertionFailure() << nameOf(order.last()).toStdString() << " takes no focus";

    const auto reached = [&](qsizetype i, const char *key) -> ::testing::AssertionResult {
        if (!press(QString::fromLatin1(key)))
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!focusReaches(order[i])) {
            return ::testing::AssertionFailure()
                   << key << " reached " << nameOf(QApplication::focusWidget()).toStdString() << ", not "
                   << nameOf(order[i]).toStdString();
        }
        return ::testing::AssertionSuccess();
    };
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (auto result = reached(i, "Tab"); !result)
            return result;
        if (drawsFocusFrame(order[i]) && clearlyChangedPixels(unfocused[i], order[i]->grab().toImage()) < 8)
            return ::testing::AssertionFailure() << nameOf(order[i]).toStdString() << " shows no focus frame";
    }
    const qsizetype count = order.size();
    for (qsizetype back = 1; back <= count; ++back) {
        if (auto result = reached((2 * count - 1 - back) % count, "shift+Tab"); !result)
            return result;
    }
    return ::testing::AssertionSuccess();
}
