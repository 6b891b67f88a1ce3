#pragma once

#include <QLabel>

class QTextLayout;

// A label whose one-line text, when too wide for it, is drawn elided in the middle ("…") while
// text() stays whole (copying and screen readers read the whole text). While elided, its tooltip
// is the whole text, unless the text is a secret. A label that wraps breaks a word wider than its
// line inside the word, where QLabel would cut it.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget *parent);

    // What it draws: the text, or the text on one line elided to the label's width.
    QString shownText() const;
    // A secret never shows in a tooltip.
    void setSecret(bool secret);
    // Gives the tooltip the whole text while the text is elided, and takes it away once it fits.
    void refreshWholeTextTip();

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // True when the text wraps and holds a word wider than a line of the given width.
    bool hasWordWiderThan(qreal lineWidth) const;
    // Lays the wrapped text out in lines of the given width, breaking inside words too long for one.
    qreal layOutBreakingWords(QTextLayout &layout, qreal lineWidth) const;

    bool secret_ = false;
    bool tipIsWholeText_ = false;
};
