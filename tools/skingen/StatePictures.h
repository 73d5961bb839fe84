#pragma once

// Draws a window's three state pictures from one description: the same
// static body on each, then every control in the state of that picture.

#include <functional>
#include <span>

#include "skin/EditBoxSpec.h"
#include "SkinArt.h"

namespace talvane68::skingen {

struct WindowArt {
    QSize size;
    qreal radius;
    Colour colourKey;
    std::function<void(QPainter&)> body;
    std::function<void(QPainter&, Look)> controls;
};

QImage drawState(const WindowArt& art, Look look);

// The sunken frame around an edit box, margin pixels outside it.
inline void drawEditBoxFrame(QPainter& p, const EditBoxSpec& box, qreal margin = 2) {
    drawInset(p, toRectF(box.rect).adjusted(-margin, -margin, margin, margin));
}

// The record of the box with that id among boxes.
inline const EditBoxSpec& editBox(std::span<const EditBoxSpec> boxes, int id) {
    for (const EditBoxSpec& box : boxes) {
        if (box.id == id) {
            return box;
        }
    }
    static const EditBoxSpec kNone;
    return kNone;
}

}  // namespace talvane68::skingen
