#pragma once

#include <QFont>
#include <QPoint>
#include <ostream>

// How GoogleTest prints Qt values in a failure message, instead of a dump of their bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QFont& font, std::ostream* out) { *out << font.toString().toStdString(); }
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}
QT_END_NAMESPACE
