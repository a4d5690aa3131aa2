// The paper's pictures: flat illustrations, drawn from a scene's name and a seed.
#pragma once

#include <QPainter>
#include <QStringList>

namespace lumora::newsstand {

struct Illustration {
    QString scene;
    quint32 seed = 0;
    double progress = 0; // From 0 to 1 through a film of the scene.

    static QStringList scenes();

    QString name() const { return scene + '-' + QString::number(seed); }
    // Covers the frame; what does not fit is cut off.
    void draw(QPainter& painter, const QRectF& frame) const;
};

} // namespace lumora::newsstand
