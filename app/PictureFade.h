#pragma once
// A picture that cross-fades into a second one while the mouse is over it, and back when the
// mouse leaves. The pictures are drawn at their own size from the top left, never stretched.

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

namespace qm {

class TPictureFade : public QWidget {
    Q_OBJECT
  public:
    explicit TPictureFade(QWidget* parent = nullptr);

    void SetPictures(const QPixmap& first, const QPixmap& second);
    // How long one fade takes, in milliseconds.
    void SetFadeTime(int milliseconds) { fadeTime_ = milliseconds; }
    // 0 shows the first picture only, 1 the second only.
    double Progress() const { return progress_; }

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FadeTo(double target);

    QPixmap first_, second_;
    double progress_ = 0;
    int fadeTime_ = 200;
    QVariantAnimation fade_;
};

}  // namespace qm
