#pragma once

#include <QLabel>

// A label whose one-line text, when too wide for it, is drawn elided in the middle ("…") while
// text() stays whole (copying and screen readers read the whole text). While elided, its tooltip
// is the whole text, unless the text is a secret.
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

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool secret_ = false;
    bool tipIsWholeText_ = false;
};
