/*
 * Runs a table of insertion routes against the phone and the password field of a login window, and
 * checks the field's look as well as the bytes the fake service gets. Each row pairs a name with a
 * function that acts on the field. The parameterised test connects, fills the other field by
 * typing, applies the row, then logs in with Return from the password field. The paste routes
 * share the application's clipboard, so each sets it just before use.
 */
#include "AccountFixture.h"
#include "support/Controls.h"
#include "support/WindowClick.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <tuple>

// Every way of putting text into LoginWindow's fields while they show their hints: the hint goes,
// exactly the inserted text stays, the password field masks it, and the login sends it.

namespace {
const QString inserted = QStringLiteral("abc123XYZ");
const QString typedPassword = QStringLiteral("pw1234");

// Delivers the text as an input method does at the end of a composition: no key event, and no
// preedit text left over.
void commitInput(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

void pasteShortcut(HintField *field)
{
    QGuiApplication::clipboard()->setText(inserted);
    // Ctrl+V carries the control character 0x16, as the window system sends it.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
}

// The x at which a click or drop lands between the hint's characters `index` - 1 and `index`.
int xBefore(HintField *field, int index)
{
    // Scans the middle row of the field from the left and takes the first x that maps to the
    // index, so no margin or font width is assumed.
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, field->height() / 2)) == index)
            return x;
    }
    // ADD_FAILURE marks the test failed but does not leave the function, so a fallback x is still
    // returned.
    ADD_FAILURE() << "no x before character " << index;
    return 0;
}

// Opens the field's context menu and clicks its Paste entry.
void pasteFromContextMenu(HintField *field)
{
    // Set before the menu opens, because Qt decides while building the menu whether Paste is
    // enabled.
    QGuiApplication::clipboard()->setText(inserted);
    const QPoint at(5, field->height() / 2);
    movePointerTo(field, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    // The field deletes its menu once it closes.
    QPointer<QMenu> menu = field->findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
        return action->text().startsWith(QStringLiteral("&Paste"));
    });
    ASSERT_NE(paste, actions.cend());
    ASSERT_TRUE((*paste)->isEnabled());
    clickThroughTheWindowSystem(menu, menu->actionGeometry(*paste).center());
    // The guarded pointer turns null on deletion, so a deleted menu and a hidden one both count as
    // closed.
    EXPECT_TRUE(!menu || !menu->isVisible());
}

// Drags text in from outside and drops it before the hint's character `index`.
void dropText(HintField *field, int index)
{
    // The drag events keep only a pointer to this object, so it has to outlive all three.
    QMimeData mime;
    mime.setText(inserted);
    const QPoint at(xBefore(field, index), field->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    ASSERT_TRUE(drop.isAccepted());
}

struct InsertionPath {
    // Becomes part of the test's name, where gtest wants only letters, digits and underscores.
    const char *name;
    std::function<void(HintField *)> insert;
};

void PrintTo(const InsertionPath &path, std::ostream *out)
{
    *out << path.name;
}

const InsertionPath paths[] = {
    {"keys", [](HintField *f) { typeText(f, inserted); }},
    {"input_method_commit", [](HintField *f) { commitInput(f, inserted); }},
    {"paste_shortcut", pasteShortcut},
    {"paste_shortcut_over_part_of_the_hint",
     [](HintField *f) {
         f->setSelection(1, 1);
         pasteShortcut(f);
     }},
    {"shift_insert",
     [](HintField *f) {
         QGuiApplication::clipboard()->setText(inserted);
         QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"context_menu_paste", pasteFromContextMenu},
    {"context_menu_paste_with_the_cursor_inside_the_hint",
     [](HintField *f) {
         f->setCursorPosition(1);
         pasteFromContextMenu(f);
     }},
    {"drop_inside_the_hint", [](HintField *f) { dropText(f, 1); }},
    {"drop_before_the_hint", [](HintField *f) { dropText(f, 0); }},
    {"insert", [](HintField *f) { f->insert(inserted); }},
    {"delete_inside_the_hint_then_keys",
     [](HintField *f) {
         f->setCursorPosition(0);
         QTest::keyClick(f, Qt::Key_Delete);
         typeText(f, inserted);
     }},
};

enum class Target { Phone, Password };

class HintInsertionTest : public AccountTest,
                          public ::testing::WithParamInterface<std::tuple<Target, InsertionPath>> {};

TEST_P(HintInsertionTest, LeavesExactlyTheInsertedText)
{
    const auto &[target, path] = GetParam();
    // A fatal failure inside the helper ends only the helper; the macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(connectToService());
    HintField *field = target == Target::Phone ? control<HintField>(login, "编辑框_手机号码")
                                               : control<HintField>(login, "编辑框_密码");
    // Both fields must be filled or the login sends nothing. The other one goes first, so the
    // field under test still shows its hint when the row is applied.
    typeText(target == Target::Phone ? control<HintField>(login, "编辑框_密码")
                                     : control<HintField>(login, "编辑框_手机号码"),
             target == Target::Phone ? typedPassword : QStringLiteral("13812345678"));
    ASSERT_TRUE(field->showsHint());

    path.insert(field);
    EXPECT_EQ(field->text(), inserted);
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::black));
    if (target == Target::Password) {
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        // One asterisk for each of the nine characters of abc123XYZ.
        EXPECT_EQ(field->displayText(), QString(inserted.size(), QLatin1Char('*')));
    } else {
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(field->displayText(), inserted);
    }

    QTest::keyClick(control<HintField>(login, "编辑框_密码"), Qt::Key_Return);
    // 登录 takes four bytes in GBK, so the phone request has 4 + 1 + 9 + 1 + 6 = 21 bytes and the
    // password request 4 + 1 + 11 + 1 + 9 = 26.
    const QByteArray request = target == Target::Phone ? gbk("登录|abc123XYZ|pw1234")
                                                       : gbk("登录|13812345678|abc123XYZ");
    ASSERT_TRUE(service.waitForBytes(request.size()));
    EXPECT_EQ(service.takeReceived(), request);
    EXPECT_TRUE(notices.texts().isEmpty());
}

// Two fields times eleven rows give 22 tests, named like keys_phone and keys_password.
INSTANTIATE_TEST_SUITE_P(Table, HintInsertionTest,
                         ::testing::Combine(::testing::Values(Target::Phone, Target::Password),
                                            ::testing::ValuesIn(paths)),
                         [](const auto &info) {
                             return std::string(std::get<1>(info.param).name)
                                    + (std::get<0>(info.param) == Target::Phone ? "_phone" : "_password");
                         });
} // namespace
