#pragma once
// Window layouts are given in twips, 1/1440 inch: 15 twips make a pixel at 96 dpi.

#include <QRect>
#include <QtMath>

constexpr int TwipsPerPixel = 15;

inline int twips(int value)
{
    return qRound(double(value) / TwipsPerPixel);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
