#pragma once

#include <QString>

namespace assets {

// Resource paths of the built-in pictures.
QString backgroundPicture();
QString contentPicture(int door);  // door 24: the finale picture
QString coverPicture(int door);
QString mainIcon();
QString authorPhoto();

}  // namespace assets
