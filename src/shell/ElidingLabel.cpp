#include "shell/ElidingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::shownText() const
{
    QString whole = text();
    if (wordWrap() || whole.isEmpty())
        return whole;
    const QFontMetricsF metrics(font(), this);
    const QRectF room = contentsRect();
    const QRectF needed = metrics.boundingRect(room, int(alignment()), whole);
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return whole;
    QString line = whole;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return metrics.elidedText(line, Qt::ElideMiddle, room.width());
}

void ElidingLabel::setSecret(bool secret)
{
    secret_ = secret;
    refreshWholeTextTip();
}

// Runs on a resize and on a change of secrecy. Setting a new text does not come through here by
// itself, so code that does so without a resize has to call it.
void ElidingLabel::refreshWholeTextTip()
{
    const bool elided = !secret_ && shownText() != text();
    if (elided) {
        // A tooltip that looks like markup is drawn as markup: such a text goes in escaped.
        const QString whole = text();
        setToolTip(Qt::mightBeRichText(whole)
                       ? QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(whole.toHtmlEscaped())
                       : whole);
        tipIsWholeText_ = true;
    } else if (tipIsWholeText_) { // a tooltip given by someone else stays
        setToolTip(QString());
        tipIsWholeText_ = false;
    }
}

bool ElidingLabel::hasWordWiderThan(qreal lineWidth) const
{
    if (!wordWrap() || text().isEmpty())
        return false;
    const QFontMetricsF metrics(font(), this);
    // The height is practically unlimited, so only the width can overflow. Word wrap breaks
    // between words alone, hence a result wider than the line means a single word does not fit;
    // the small margin absorbs rounding.
    const QRectF lines = metrics.boundingRect(QRectF(0, 0, lineWidth, 1e6), int(alignment()) | Qt::TextWordWrap,
                                              text());
    return lines.width() > lineWidth + 0.01;
}

qreal ElidingLabel::layOutBreakingWords(QTextLayout &layout, qreal lineWidth) const
{
    QString lines = text();
    // QTextLayout starts a new line at a line separator but not at a newline character, so the
    // breaks are translated first.
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator))
        .replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(lines);
    layout.setFont(font());
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the height is read, since it decides which characters the
        // line takes.
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

int ElidingLabel::heightForWidth(int width) const
{
    const int sides = this->width() - contentsRect().width();
    const qreal lineWidth = width - sides;
    if (!hasWordWiderThan(lineWidth))
        return QLabel::heightForWidth(width);
    // QTextLayout asks for a paint device it does not change.
    QTextLayout layout(QString(), font(),
                       const_cast<ElidingLabel *>(this)); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    return int(std::ceil(layOutBreakingWords(layout, lineWidth))) + (height() - contentsRect().height());
}

void ElidingLabel::paintEvent(QPaintEvent *event)
{
    // Same test as in heightForWidth, so a label given that height has room for all the lines
    // drawn here.
    if (hasWordWiderThan(contentsRect().width())) {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setPen(palette().color(foregroundRole()));
        QTextLayout layout(QString(), font(), this);
        layOutBreakingWords(layout, contentsRect().width());
        layout.draw(&painter, contentsRect().topLeft());
        return;
    }
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refreshWholeTextTip();
}
