/*
 * Maps a scene and door number to a Qt resource path by searching the table of built-in pictures
 * from the start; a pair the table lacks gives an empty string.
 */
#include "assets.h"

#include <cstring>

#include "built_in_pictures.h"
#include "doors.h"

namespace assets {
namespace {

QString resource(const char* scene, int door = 0) {
    // Scenes without doors are looked up with door 0.
    for (const BuiltInPicture& picture : kBuiltInPictures)
        if (picture.door == door && std::strcmp(picture.scene, scene) == 0)
            return QLatin1String(":/assets/") + QLatin1String(picture.name);
    return {};
}

}  // namespace

QString backgroundPicture() { return resource("landscape"); }
QString contentPicture(int door) {
    return resource(door == advent::kFinaleDoor ? "finale" : "portrait", door);
}
QString coverPicture(int door) { return resource("cover", door); }
QString mainIcon() { return resource("icon"); }
QString authorPhoto() { return resource("author"); }

}  // namespace assets
