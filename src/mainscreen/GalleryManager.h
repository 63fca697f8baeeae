#pragma once
// Pictures from the host's photo picker for game code: GalleryManager asks the
// platform's gallery (IGallery) for a picture from the camera or the gallery,
// and the scene's GallerySDKCallBack receives the picker's answer and hands
// the decoded picture to the waiting receiver.
//
//   GalleryManager::Instance().GetPhoto(GetPhotoType::Gallery, [](engine::TexturePtr t) { ... }, false);
//
// On the desktop, DesktopGallery stands in for the phone's picker activity: the
// same extras go to engine::PhotoPicker, which takes the next picture of the
// "photoPickerFolder" setting and answers through "TCOpenAlbumCallBack".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Texture.h"

enum class GetPhotoType : int32_t { Camera = 0, Gallery = 1 };
// "Camera" or "Gallery".
const char* GetPhotoTypeName(GetPhotoType type);

// The platform's picker.
class IGallery {
public:
    virtual ~IGallery() = default;
    virtual void Init() = 0;
    // Starts the picker; the answer comes on a later frame to the receiving object.
    virtual void GetPhoto(int32_t photoType, bool isCutPicture) = 0;
};

// The desktop's picker: "type", the persistent folder and "isCutPicture" as the
// phone's activity takes them, answered to the receiving object by name.
class DesktopGallery : public IGallery {
public:
    void Init() override;
    void GetPhoto(int32_t photoType, bool isCutPicture) override;
};

class GalleryManager {
public:
    using Receiver = std::function<void(engine::TexturePtr)>;

    // The one manager, made on first use; it lives for the whole run.
    static GalleryManager& Instance();

    // Makes the platform's picker and initialises it.
    void Init();
    // A given receiver becomes the receiving object's (it stays for every later answer
    // until another replaces it); then the picker starts. Initialises first when needed.
    void GetPhoto(GetPhotoType strType, Receiver callBack, bool isCutPicture);
    bool IsInitialised() const { return gallerySdk != nullptr; }
    // Drops the picker (it is made again on the next use).
    void Reset() { gallerySdk.reset(); }

private:
    GalleryManager() = default;
    std::unique_ptr<IGallery> gallerySdk;
};
