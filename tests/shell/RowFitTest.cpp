#include "shell/RowFit.h"
#include "shell/Controls.h"
#include "shell/FramedWindow.h"
#include "shell/LinkLabel.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <cmath>

// A control whose one-line text does not fit widens into the free space of its row, and a label
// that still lacks room elides its text in the middle.
namespace {

const ChromeLayout sampleLayout{.size = {300, 200},
                                .rightStripName = QStringLiteral("图片框5"),
                                .rightStripHeight = 180,
                                .bottomStripName = QStringLiteral("图片框6"),
                                .bottomStripWidth = 296};

int textWidth(const QWidget *control, const QString &text)
{
    return int(std::ceil(QFontMetricsF(control->font(), control).horizontalAdvance(text)));
}

QString chinese(int characters)
{
    return QStringLiteral("一二三四五六七八九十").repeated(4).left(characters);
}

// A row of the window: a picture box at 10..49, free space, a label at 60..109, free space up to
// a button at 200, and another row below.
class RowFit : public ::testing::Test {
protected:
    // Shown once its controls are made, as the windows are.
    void show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void setText(QLabel *label, const QString &text)
    {
        label->setText(text);
        QCoreApplication::processEvents(); // the window lays itself out before it paints
    }

    FramedWindow window{sampleLayout};
    QWidget *left = makePictureBox(&window, QStringLiteral("left"), {10, 50, 40, 20}, Qt::gray);
    QPushButton *right = makeActionButton(&window, QStringLiteral("right"), {200, 50, 40, 20}, QStringLiteral("按钮"));
    QWidget *below = makePictureBox(&window, QStringLiteral("below"), {0, 70, 300, 20}, Qt::gray);
};

TEST_F(RowFit, ALabelWidensToItsNeighboursThenElidesAndGoesBackWhenItsTextFits)
{
    auto *label = static_cast<ElidingLabel *>(
        makeLabel(&window, QStringLiteral("label"), {60, 50, 50, 20}, {}, Qt::black));
    show();
    const QString wider = chinese(6);
    ASSERT_GT(textWidth(label, wider), 50);
    ASSERT_LT(textWidth(label, wider), 140);
    setText(label, wider);
    EXPECT_EQ(label->geometry(), QRect(60, 50, textWidth(label, wider), 20)); // left-aligned: to the right
    EXPECT_EQ(label->shownText(), wider);
    EXPECT_TRUE(label->toolTip().isEmpty());

    const QString longer = chinese(12); // more than the 140 pixels right of it: it takes some on the left
    ASSERT_GT(textWidth(label, longer), 140);
    ASSERT_LE(textWidth(label, longer), 150);
    setText(label, longer);
    EXPECT_EQ(label->geometry(), QRect(200 - textWidth(label, longer), 50, textWidth(label, longer), 20));

    const QString longest = chinese(30);
    setText(label, longest);
    EXPECT_EQ(label->geometry(), QRect(50, 50, 150, 20)); // the whole free row
    EXPECT_EQ(label->text(), longest);
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(longest.left(3)) && shown.endsWith(longest.right(3))) << shown.toStdString();
    EXPECT_LE(textWidth(label, shown), 150);
    EXPECT_EQ(label->toolTip(), longest);

    // A service text that looks like markup shows in the tooltip as it is.
    const QString markup = QStringLiteral("<b>粗</b><img src=\"x.png\">") + longest;
    setText(label, markup);
    EXPECT_EQ(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), markup);

    setText(label, QStringLiteral("短"));
    EXPECT_EQ(label->geometry(), QRect(60, 50, 50, 20));
    EXPECT_TRUE(label->toolTip().isEmpty());
}

TEST_F(RowFit, CentredAndRightAlignedTextsGrowFromTheirOwnSide)
{
    auto *centred = makeLabel(&window, QStringLiteral("centred"), {110, 50, 40, 20}, {}, Qt::black, Qt::AlignCenter);
    auto *rightAligned = makeLabel(&window, QStringLiteral("rightAligned"), {160, 50, 20, 20}, {}, Qt::black,
                                   Qt::AlignRight | Qt::AlignVCenter);
    show();
    setText(centred, chinese(4));
    const int grown = textWidth(centred, chinese(4));
    ASSERT_GT(grown, 40);
    EXPECT_EQ(centred->geometry(), QRect(110 - (grown - 40) / 2, 50, grown, 20));
    setText(rightAligned, chinese(2));
    EXPECT_EQ(rightAligned->geometry().right(), 179);
    EXPECT_EQ(rightAligned->width(), textWidth(rightAligned, chinese(2)));
}

TEST_F(RowFit, AGeometryGivenByTheWindowBecomesTheLabelsOwn)
{
    QLabel *label = makeLabel(&window, QStringLiteral("label"), {60, 50, 50, 20}, chinese(6), Qt::black);
    show();
    ASSERT_GT(label->width(), 50);
    label->setGeometry(60, 50, 30, 20);
    setText(label, QStringLiteral("登录"));
    EXPECT_EQ(label->geometry(), QRect(60, 50, 30, 20));
}

TEST_F(RowFit, ARadioButtonWidensOverItsRow)
{
    auto *radio = new QRadioButton(&window);
    radio->setGeometry(60, 50, 50, 20);
    fitToRow(radio);
    show();
    radio->setText(QStringLiteral("Windows 7 32位"));
    QCoreApplication::processEvents();
    EXPECT_EQ(radio->x(), 60);
    EXPECT_GT(radio->width(), 50);
    EXPECT_GE(radio->width(), radio->sizeHint().width());
    EXPECT_LE(radio->geometry().right(), 199);
}

TEST_F(RowFit, ASecretElidesWithoutTooltipAndIsNamedForWhatItCopies)
{
    LinkLabel *secret = makeLinkLabel(&window, QStringLiteral("secret"), {60, 50, 50, 20}, {}, Qt::black);
    secret->presentAsButton(QStringLiteral("复制密码"), true);
    show();
    setText(secret, chinese(30));
    EXPECT_TRUE(secret->shownText().contains(QChar(0x2026)));
    EXPECT_TRUE(secret->toolTip().isEmpty());
    EXPECT_EQ(secret->accessibleName(), QStringLiteral("复制密码"));
    EXPECT_EQ(secret->text(), chinese(30));
}

// What an elided label paints is its elided text, as a label holding that text paints it.
TEST_F(RowFit, AnElidedLabelPaintsItsElidedText)
{
    auto *label = static_cast<ElidingLabel *>(
        makeLabel(&window, QStringLiteral("label"), {60, 50, 50, 20}, {}, Qt::black));
    show();
    setText(label, chinese(12) + QStringLiteral("\r\n") + chinese(12));
    ASSERT_TRUE(label->shownText().contains(QChar(0x2026)));
    ASSERT_FALSE(label->shownText().contains(QLatin1Char('\n')));
    auto *plain = new QLabel(label->shownText(), &window); // the same place in another row
    plain->setPalette(label->palette());
    plain->setAlignment(label->alignment());
    plain->setGeometry(QRect(QPoint(label->x(), 100), label->size()));
    plain->show();
    EXPECT_EQ(label->grab().toImage(), plain->grab().toImage());
}

} // namespace
