#pragma once
// The city scene's receiver of the photo picker's answers (the object
// "GallerySDKCallBack"): the host calls "TCOpenAlbumCallBack" with the plain
// name of the picture it put into the persistent folder; the picture is read,
// decoded at its own size, handed to the waiting receiver and shown in `image`.
//
//   GallerySDKCallBack::SharedInstance()->image = rawImage;   // where the picture shows
//
// Only a plain name inside the persistent folder is read; nothing picked (an
// empty name), a refused name or a file that is not a picture is logged, the
// receiver is not called and the image keeps what it showed.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"

class GallerySDKCallBack : public engine::Component {
public:
    const char* TypeName() const override { return "GallerySDKCallBack"; }
    static inline const std::string sdkMethodName = "TCOpenAlbumCallBack";
    static inline const std::string OBJECTNAME = "GallerySDKCallBack";

    // Makes the receiving object in the current scene.
    static GallerySDKCallBack* Create();
    // The scene's receiving object, found the first time and again after it was destroyed; null without one.
    static GallerySDKCallBack* SharedInstance();
    // The receiving object's name, the one the host answers to.
    static std::string ReceiverObjectName();

    engine::Handle<engine::ui::RawImage> image;
    std::function<void(engine::TexturePtr)> SetRawImageActon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The picker's answer.
    void TCOpenAlbumCallBack(const std::string& fileName);
    void iOSGetImage(const std::string& fileName);
    // A second way to answer, with a full path inside the persistent folder, a second later.
    void GetImagePath(const std::string& path);

private:
    void Hand(engine::TexturePtr texture);
    static inline engine::Handle<GallerySDKCallBack> sharedInstance;
    std::string receiverName_;
};
