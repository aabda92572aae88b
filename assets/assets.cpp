/*
 * Builds the resource path of a built-in picture by putting one common prefix before the file name
 * that pictureName returns for a scene and door. Scenes without a door pass 0.
 */
#include "assets.h"

#include "doors.h"
#include "picture_manifest.h"

namespace assets {
namespace {

QString resource(const QString& scene, int door = 0) {
    return QStringLiteral(":/assets/") + pictureName(scene, door);
}

}  // namespace

QString backgroundPicture() { return resource(QStringLiteral("landscape")); }
QString contentPicture(int door) {
    // The finale door has a scene of its own; other numbers share the portrait scene.
    return door == advent::kFinaleDoor ? resource(QStringLiteral("finale"), door)
                                       : resource(QStringLiteral("portrait"), door);
}
QString coverPicture(int door) { return resource(QStringLiteral("cover"), door); }
QString mainIcon() { return resource(QStringLiteral("icon")); }
QString authorPhoto() { return resource(QStringLiteral("author")); }

}  // namespace assets
