/*
 * Sets Qt's Chinese texts on the running application, then reads the captions of a line edit's
 * standard context menu and compares them, in order, with the expected Chinese ones.
 */
#include "shell/QtTexts.h"
#include "support/Printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Qt's own texts speak Chinese whatever the system's language: an entry field's edit menu.
TEST(QtTexts, EditMenuSpeaksChinese)
{
    ASSERT_TRUE(useChineseQtTexts(*qApp)) << qtTextsFolder().toStdString();
    QLineEdit field;
    field.setText(QStringLiteral("abc"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // Separators have no caption, and a shortcut may follow a tab, so "撤消(&U)\tCtrl+Z" counts
        // as "撤消(&U)".
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    const QStringList chinese{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                              QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                              QStringLiteral("全选")};
    EXPECT_EQ(texts, chinese);
}
} // namespace
