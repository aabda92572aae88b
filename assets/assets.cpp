#include "assets.h"

namespace assets {

QString backgroundPicture() { return QStringLiteral(":/assets/hintergrund.jpg"); }
QString contentPicture(int door) { return QStringLiteral(":/assets/bild%1.jpg").arg(door); }
QString coverPicture(int door) { return QStringLiteral(":/assets/image%1.jpg").arg(door); }
QString mainIcon() { return QStringLiteral(":/assets/mainicon.png"); }
QString authorPhoto() { return QStringLiteral(":/assets/authorphoto.jpg"); }

}  // namespace assets
