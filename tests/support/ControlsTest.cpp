#include "support/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

namespace {
// A window with a button inside a group box, a timer, a popup menu, two controls of one name and a
// window of its own that it opened.
struct Form {
    Form()
    {
        form.setObjectName(QStringLiteral("Form"));
        auto *group = new QGroupBox(&form);
        (new QPushButton(group))->setObjectName(QStringLiteral("超级按钮_确定"));
        (new QTimer(&form))->setObjectName(QStringLiteral("时钟1"));
        (new QMenu(&form))->setObjectName(QStringLiteral("管理"));
        (new QLabel(&form))->setObjectName(QStringLiteral("标签1"));
        (new QLabel(group))->setObjectName(QStringLiteral("标签1"));
        auto *opened = new QWidget(&form, Qt::Window);
        (new QLabel(opened))->setObjectName(QStringLiteral("透明标签1"));
    }
    QWidget form;
};

// What control() gives, or what it throws.
struct Lookup {
    QObject *found = nullptr;
    bool threw = false;
    std::string failure;
};

template<class T> Lookup look(const QObject *root, const char *name)
{
    Lookup lookup;
    try {
        lookup.found = control<T>(root, name);
    } catch (const std::runtime_error &error) {
        lookup.threw = true;
        lookup.failure = error.what();
    }
    return lookup;
}
} // namespace

TEST(ControlLookup, FindsTheWindowsOwnControlsByName)
{
    Form f;
    const Lookup button = look<QPushButton>(&f.form, "超级按钮_确定");
    ASSERT_NE(button.found, nullptr);
    EXPECT_EQ(button.found->objectName(), QStringLiteral("超级按钮_确定"));
    EXPECT_FALSE(button.threw);
    EXPECT_NE(look<QTimer>(&f.form, "时钟1").found, nullptr);
    EXPECT_NE(look<QMenu>(&f.form, "管理").found, nullptr) << "a popup menu belongs to its window";
    EXPECT_NE(look<QWidget>(&f.form, "超级按钮_确定").found, nullptr) << "a base type finds it too";
    EXPECT_TRUE(hasControl(&f.form, "时钟1"));
    EXPECT_FALSE(hasControl(&f.form, "透明标签1"));
}

TEST(ControlLookup, ThrowsOnAControlItCannotTellApart)
{
    Form f;
    const struct {
        const char *name;
        const char *fault;
    } cases[] = {
        {"超级按钮_取消", "Form has no control called 超级按钮_取消 (asked for a QLabel)"},
        {"透明标签1", "Form has no control called 透明标签1"}, // in the window it opened
        {"标签1", "Form has more than one control called 标签1"},
        {"时钟1", "Form has a control of another type called 时钟1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Lookup lookup = look<QLabel>(&f.form, c.name);
        EXPECT_EQ(lookup.found, nullptr);
        EXPECT_TRUE(lookup.threw);
        EXPECT_THAT(lookup.failure, ::testing::HasSubstr(c.fault));
    }
    EXPECT_TRUE(look<QLabel>(nullptr, "标签1").threw);
}
