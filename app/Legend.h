#pragma once

#include <QImage>

#include "draw/LegendLayout.h"

class QPainter;

// Draws the legend that explains the map's colours: ten swatches, each beside its caption.
// `smoothText` smooths the captions' edges; without it every caption pixel has the caption's
// colour exactly, as in the stored picture.
void PaintLegend(QPainter& painter, bool smoothText);

// The legend picture at `ratio` device pixels to a pixel: the stored picture at 1, and at other
// ratios the same legend drawn at that ratio, so that its captions stay sharp.
QImage LegendPicture(qreal ratio);
