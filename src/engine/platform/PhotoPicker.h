#pragma once
// The host's photo picker. Started with the extras the game passes; it puts
// the picked picture into the given folder as a file and answers, on a later
// frame, with that file's plain name as a host message to a named scene object
// (see HostMessages). An empty name means the player picked nothing.
//
// The desktop stand-in picks from the folder in the "photoPickerFolder"
// setting (the pictures there in name order, one after the other on each
// pick) and answers empty when the setting is unset or the folder holds no
// picture.
//
//   PhotoPickerRequest req;
//   req.type = "Gallery";
//   req.folder = Application::persistentDataPath();
//   req.receiverObject = "GallerySDKCallBack";
//   PhotoPicker::Start(req);
#include <string>

namespace engine {

struct PhotoPickerRequest {
    std::string type = "Gallery";  // "Camera" or "Gallery"
    std::string folder;            // where the picture goes; empty: the persistent folder
    bool isCutPicture = false;     // cropping; the desktop keeps the whole picture
    std::string receiverObject;    // the scene object that gets the answer
    std::string receiverMethod = "TCOpenAlbumCallBack";
};

class PhotoPicker {
public:
    static void Start(const PhotoPickerRequest& request);
    static void Reset();
};

}  // namespace engine
