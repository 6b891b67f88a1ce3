#include "AccountFixture.h"
#include "support/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QTest>

#include <functional>
#include <map>

// A hint is not text the user typed: no way of selecting leaves it selected, so that neither the
// keyboard's Cut and Copy nor the edit menu take it, and the edit menu of an unfilled field acts on
// nothing but a paste.

namespace {
const QString clipboardText = QStringLiteral("kept");

// Ctrl and a letter, carrying the control character the window system sends with them.
void controlKey(QWidget *widget, Qt::Key key)
{
    const char16_t control = char16_t(key - Qt::Key_A + 1);
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(QChar(control)), Qt::ControlModifier);
}

// Whether each entry of the field's edit menu is enabled, by the entry's text (Qt's English).
std::map<QString, bool> editMenuEntries(HintField *field)
{
    const QPoint at(5, field->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    auto *menu = field->findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
    std::map<QString, bool> entries;
    if (!menu)
        return entries;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries[action->text().section(QLatin1Char('\t'), 0, 0)] = action->isEnabled();
    }
    delete menu;
    return entries;
}

struct SelectCase {
    const char *name;
    std::function<void(HintField *)> select;
};

TEST_F(AccountTest, HintIsNeverSelected)
{
    const SelectCase cases[] = {
        {"Tab into the field",
         [](HintField *f) {
             QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
             QApplication::sendEvent(f, &in);
         }},
        {"Ctrl+A", [](HintField *f) { controlKey(f, Qt::Key_A); }},
        {"Shift+End",
         [](HintField *f) {
             f->setCursorPosition(0);
             QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier);
         }},
        {"double click", [](HintField *f) { QTest::mouseDClick(f, Qt::LeftButton); }},
        {"select all", [](HintField *f) { f->selectAll(); }},
    };
    for (HintField *field : {control<HintField>(login, "编辑框_手机号码"), control<HintField>(login, "编辑框_密码")}) {
        for (const SelectCase &c : cases) {
            SCOPED_TRACE(field->objectName().toStdString() + ": " + c.name);
            ASSERT_TRUE(QTest::qWaitFor([field] { return field->showsHint(); })); // after a faulty cut
            QGuiApplication::clipboard()->setText(clipboardText);
            c.select(field);
            EXPECT_FALSE(field->hasSelectedText());
            controlKey(field, Qt::Key_C);
            controlKey(field, Qt::Key_X);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText);
            EXPECT_TRUE(field->showsHint());
        }
    }
    // What the user typed selects and copies as always.
    HintField *phone = control<HintField>(login, "编辑框_手机号码");
    typeText(phone, QStringLiteral("138"));
    controlKey(phone, Qt::Key_A);
    controlKey(phone, Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("138"));
}

TEST_F(AccountTest, EditMenuOfAnUnfilledFieldOffersOnlyPaste)
{
    QGuiApplication::clipboard()->setText(clipboardText);
    const std::map<QString, bool> unfilled{
        {QStringLiteral("&Undo"), false},      {QStringLiteral("&Redo"), false}, {QStringLiteral("Cu&t"), false},
        {QStringLiteral("&Copy"), false},      {QStringLiteral("&Paste"), true}, {QStringLiteral("Delete"), false},
        {QStringLiteral("Select All"), false},
    };
    for (HintField *field : {control<HintField>(login, "编辑框_手机号码"), control<HintField>(login, "编辑框_密码")}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(editMenuEntries(field), unfilled);
        EXPECT_TRUE(field->showsHint());
    }
    // Typed text, not selected: Select All is offered; selected, Cut and Copy too.
    HintField *phone = control<HintField>(login, "编辑框_手机号码");
    typeText(phone, QStringLiteral("138"));
    std::map<QString, bool> typed = editMenuEntries(phone);
    EXPECT_TRUE(typed[QStringLiteral("Select All")]);
    EXPECT_FALSE(typed[QStringLiteral("&Copy")]);
    phone->selectAll();
    typed = editMenuEntries(phone);
    EXPECT_TRUE(typed[QStringLiteral("Cu&t")]);
    EXPECT_TRUE(typed[QStringLiteral("&Copy")]);
}
} // namespace
