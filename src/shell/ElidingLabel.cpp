#include "shell/ElidingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::shownText() const
{
    const QString whole = text();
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

void ElidingLabel::refreshWholeTextTip()
{
    const bool elided = !secret_ && shownText() != text();
    if (elided) {
        setToolTip(text());
        tipIsWholeText_ = true;
    } else if (tipIsWholeText_) { // a tooltip given by someone else stays
        setToolTip(QString());
        tipIsWholeText_ = false;
    }
}

void ElidingLabel::paintEvent(QPaintEvent *event)
{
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
