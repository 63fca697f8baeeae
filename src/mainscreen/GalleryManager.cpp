#include "mainscreen/GalleryManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/platform/PhotoPicker.h"
#include "mainscreen/GallerySDKCallBack.h"

const char* GetPhotoTypeName(GetPhotoType type) {
    return type == GetPhotoType::Camera ? "Camera" : "Gallery";
}

void DesktopGallery::Init() { engine::Log::Info("gallery: the desktop picker (photoPickerFolder)"); }

void DesktopGallery::GetPhoto(int32_t photoType, bool isCutPicture) {
    engine::PhotoPickerRequest request;
    request.type = GetPhotoTypeName(static_cast<GetPhotoType>(photoType));
    request.folder = engine::Application::persistentDataPath();
    request.isCutPicture = isCutPicture;
    request.receiverObject = GallerySDKCallBack::ReceiverObjectName();
    request.receiverMethod = GallerySDKCallBack::sdkMethodName;
    engine::PhotoPicker::Start(request);
}

GalleryManager& GalleryManager::Instance() {
    static GalleryManager manager;
    return manager;
}

void GalleryManager::Init() {
    gallerySdk = std::make_unique<DesktopGallery>();
    gallerySdk->Init();
}

void GalleryManager::GetPhoto(GetPhotoType strType, Receiver callBack, bool isCutPicture) {
    if (callBack) {
        if (GallerySDKCallBack* receiver = GallerySDKCallBack::SharedInstance())
            receiver->SetRawImageActon = std::move(callBack);
        else
            engine::Log::Warning(
                "gallery: no receiving object in this scene; the picture will not be handed over");
    }
    // Asked before the receiving object ran: the picker is made now rather than never.
    if (!gallerySdk) Init();
    gallerySdk->GetPhoto(static_cast<int32_t>(strType), isCutPicture);
}
