#include "shell/HintField.h"
#include "support/Printers.h"
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {
const QColor hintGrey(169, 169, 169);
const QColor outlineFocus(100, 143, 247);
const QColor outlineIdle(240, 239, 255);

void commitInput(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// A shown window with a plain and a password hint field and their timer.
class HintFieldTest : public ::testing::Test {
protected:
    HintFieldTest()
    {
        window.resize(240, 120);
        plain = new HintField(&window, QStringLiteral("plain"), {21, 10, 192, 32}, QStringLiteral("手机号码"),
                              HintField::Kind::Plain, QStringLiteral("plainOutline"));
        password = new HintField(&window, QStringLiteral("password"), {21, 60, 192, 32}, QStringLiteral("密码"),
                                 HintField::Kind::Password, QStringLiteral("passwordOutline"));
        timer = makeHintTimer(&window, {plain, password});
        window.show();
    }

    static QColor textColour(const HintField *field) { return field->palette().color(QPalette::Text); }
    static QColor outlineColour(const HintField *field) { return field->outline()->palette().color(QPalette::Window); }

    // Shows its hint: the hint text, grey, unmasked.
    static void expectHint(const HintField *field)
    {
        EXPECT_EQ(field->text(), field->hint());
        EXPECT_EQ(field->displayText(), field->hint());
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(textColour(field), hintGrey);
    }

    static bool waitForHint(const HintField *field)
    {
        return QTest::qWaitFor([field] { return field->showsHint(); }, 1000);
    }

    bool waitForTimerToStop() const
    {
        return QTest::qWaitFor([this] { return !timer->isActive(); }, 1000);
    }

    QWidget window;
    HintField *plain = nullptr;
    HintField *password = nullptr;
    QTimer *timer = nullptr;
};

struct InputCase {
    const char *name;
    bool passwordField;
    std::function<void(HintField *)> input;
    QString text;        // right after the input
    QString displayText; // as drawn
};

TEST_F(HintFieldTest, FirstInputRemovesTheHint)
{
    const InputCase cases[] = {
        {"key on plain", false, [](HintField *f) { typeText(f, QStringLiteral("1")); }, QStringLiteral("1"),
         QStringLiteral("1")},
        {"keys on password", true, [](HintField *f) { typeText(f, QStringLiteral("ab")); }, QStringLiteral("ab"),
         QStringLiteral("**")},
        {"Chinese key on password", true, [](HintField *f) { typeText(f, QStringLiteral("张")); }, QStringLiteral("张"),
         QStringLiteral("*")},
        {"input-method commit on plain", false, [](HintField *f) { commitInput(f, QStringLiteral("张")); },
         QStringLiteral("张"), QStringLiteral("张")},
        {"input-method commit on password", true, [](HintField *f) { commitInput(f, QStringLiteral("张三")); },
         QStringLiteral("张三"), QStringLiteral("**")},
        {"Backspace on plain", false, [](HintField *f) { QTest::keyClick(f, Qt::Key_Backspace); }, QString(),
         QString()},
        {"Backspace on password", true, [](HintField *f) { QTest::keyClick(f, Qt::Key_Backspace); }, QString(),
         QString()},
        {"paste shortcut on plain", false,
         [](HintField *f) {
             QGuiApplication::clipboard()->setText(QStringLiteral("13812345678"));
             // Ctrl+V carries the control character 0x16, as the window system sends it.
             QTest::sendKeyEvent(QTest::Click, f, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
         },
         QStringLiteral("13812345678"), QStringLiteral("13812345678")},
        {"text typed equal to the hint is wiped by the next key", true,
         [](HintField *f) { typeText(f, QStringLiteral("密码x")); }, QStringLiteral("x"), QStringLiteral("*")},
    };
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.name);
        HintField *field = c.passwordField ? password : plain;
        field->clear();
        ASSERT_TRUE(waitForHint(field));
        expectHint(field);
        c.input(field);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->displayText(), c.displayText);
        EXPECT_EQ(textColour(field), QColor(Qt::black));
        EXPECT_EQ(field->echoMode(), c.passwordField ? QLineEdit::Password : QLineEdit::Normal);
        if (c.text.isEmpty()) {
            // The next tick puts the hint back, unmasked.
            ASSERT_TRUE(waitForHint(field));
            expectHint(field);
        }
    }
}

TEST_F(HintFieldTest, UndoNeverBringsTheHintBack)
{
    typeText(plain, QStringLiteral("ab"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(plain, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plain->text(), QStringLiteral("a"));
    EXPECT_EQ(textColour(plain), QColor(Qt::black));
    QTest::keyClick(plain, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(plain->text(), QStringLiteral("ab"));
}

// What an input method composes shows in a plain field, never in a password field; the commit
// is the first input.
TEST_F(HintFieldTest, PasswordFieldShowsNoComposition)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(password->inputMethodHints().testFlag(Qt::ImhHiddenText));
    for (HintField *field : {plain, password}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QImage before = field->grab().toImage();
        QInputMethodEvent composing(QStringLiteral("abc"), {});
        QApplication::sendEvent(field, &composing);
        EXPECT_EQ(field->grab().toImage() == before, field == password);
        expectHint(field);
        commitInput(field, QStringLiteral("abc"));
        EXPECT_EQ(field->text(), QStringLiteral("abc"));
        EXPECT_EQ(field->displayText(), field == password ? QStringLiteral("***") : QStringLiteral("abc"));
    }
    EXPECT_TRUE(password->inputMethodHints().testFlag(Qt::ImhHiddenText));
}

TEST_F(HintFieldTest, KeysWithoutTextLeaveTheHint)
{
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_Shift, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        QTest::keyClick(password, key);
        expectHint(password);
    }
}

TEST_F(HintFieldTest, EmptiedFieldGetsItsHintBackWhileKeepingTheFocus)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (HintField *field : {plain, password}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
        typeText(field, QStringLiteral("abc"));
        eraseAll(field);
        EXPECT_EQ(field->text(), QString());
        ASSERT_TRUE(waitForHint(field));
        expectHint(field);
        EXPECT_TRUE(field->hasFocus());
        // The next key replaces the hint.
        typeText(field, QStringLiteral("7"));
        EXPECT_EQ(field->text(), QStringLiteral("7"));
    }
}

// The timer sleeps while every field holds text, wakes whenever a field becomes empty, restores
// the hint on its next tick and sleeps again.
TEST_F(HintFieldTest, TimerRunsOnlyWhileAFieldIsEmpty)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(timer->objectName(), QStringLiteral("时钟1"));
    EXPECT_EQ(timer->interval(), 10);
    QTest::qWait(50);
    EXPECT_FALSE(timer->isActive());

    struct EmptyingCase {
        const char *name;
        bool typeFirst;
        std::function<void(HintField *)> empty;
    };
    const EmptyingCase cases[] = {
        {"Backspace on the hint", false, [](HintField *f) { QTest::keyClick(f, Qt::Key_Backspace); }},
        {"Backspaces over typed text", true,
         [](HintField *f) {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(f, Qt::Key_Backspace);
         }},
        {"select all and Delete", true, [](HintField *f) { eraseAll(f); }},
        {"select all and cut", true,
         [](HintField *f) {
             f->selectAll();
             f->cut();
         }},
        {"emptied by code", true, [](HintField *f) { f->setText(QString()); }},
    };
    for (HintField *field : {plain, password}) {
        for (const EmptyingCase &c : cases) {
            SCOPED_TRACE(field->objectName().toStdString() + ": " + c.name);
            if (c.typeFirst) {
                typeText(field, QStringLiteral("abc"));
                EXPECT_FALSE(timer->isActive());
            }
            c.empty(field);
            ASSERT_EQ(field->text(), QString());
            EXPECT_TRUE(timer->isActive());
            ASSERT_TRUE(waitForHint(field));
            expectHint(field);
            EXPECT_TRUE(waitForTimerToStop());
        }
    }
}

TEST_F(HintFieldTest, OneTickRestoresEveryEmptyFieldInOrder)
{
    QStringList restored;
    for (HintField *field : {password, plain}) {
        QObject::connect(field, &QLineEdit::textChanged, field, [field, &restored](const QString &text) {
            if (text == field->hint())
                restored << field->objectName();
        });
    }
    password->setText(QString());
    plain->setText(QString());
    ASSERT_TRUE(waitForHint(plain) && waitForHint(password));
    EXPECT_EQ(restored, QStringList({QStringLiteral("plain"), QStringLiteral("password")}));
    EXPECT_TRUE(waitForTimerToStop());
}

// A hidden window never wakes up; shown again, it restores what was emptied meanwhile.
TEST_F(HintFieldTest, HiddenWindowKeepsItsTimerStopped)
{
    plain->setText(QString());
    EXPECT_TRUE(timer->isActive());
    window.hide();
    EXPECT_FALSE(timer->isActive());
    password->setText(QString());
    QTest::qWait(50);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(plain->text(), QString());
    EXPECT_EQ(password->text(), QString());

    window.show();
    ASSERT_TRUE(waitForHint(plain) && waitForHint(password));
    expectHint(plain);
    expectHint(password);
    EXPECT_TRUE(waitForTimerToStop());
}

TEST_F(HintFieldTest, FocusChangesOnlyTheOutline)
{
    // Whether the window is already active here depends on the platform.
    for (const HintField *field : {plain, password})
        EXPECT_EQ(outlineColour(field), field->hasFocus() ? outlineFocus : outlineIdle)
            << field->objectName().toStdString();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    password->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return password->hasFocus(); }));
    EXPECT_EQ(outlineColour(password), outlineFocus);
    EXPECT_EQ(outlineColour(plain), outlineIdle);
    expectHint(password);

    plain->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return plain->hasFocus(); }));
    EXPECT_EQ(outlineColour(plain), outlineFocus);
    EXPECT_EQ(outlineColour(password), outlineIdle);
    expectHint(plain);
    expectHint(password);
}
} // namespace
