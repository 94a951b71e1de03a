// Small pictures for tests: one colour each, so a mark shows which picture it got.
#pragma once

#include <QImage>
#include <QPixmap>

namespace testing_support {

inline QPixmap solidPixmap(Qt::GlobalColor colour)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return pixmap;
}

inline bool samePicture(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

} // namespace testing_support
