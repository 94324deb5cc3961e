#include "PictureFade.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qm {

TPictureFade::TPictureFade(QWidget* parent) : QWidget(parent) {
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
}

void TPictureFade::SetPictures(const QPixmap& first, const QPixmap& second) {
    first_ = first;
    second_ = second;
    update();
}

void TPictureFade::FadeTo(double target) {
    // A fade reversed half-way starts from where the pictures stand, so it never jumps; the
    // time is cut to the distance left.
    fade_.stop();
    const double distance = std::abs(target - progress_);
    if (distance == 0) return;
    fade_.setStartValue(progress_);
    fade_.setEndValue(target);
    fade_.setDuration(std::max(1, static_cast<int>(fadeTime_ * distance)));
    fade_.start();
}

void TPictureFade::enterEvent(QEnterEvent*) {
    FadeTo(1);
}

void TPictureFade::leaveEvent(QEvent*) {
    FadeTo(0);
}

void TPictureFade::paintEvent(QPaintEvent*) {
    // The pictures are opaque: the second laid over the first at the fade's strength blends
    // the two evenly.
    QPainter painter(this);
    painter.drawPixmap(0, 0, first_);
    painter.setOpacity(progress_);
    painter.drawPixmap(0, 0, second_);
}

}  // namespace qm
