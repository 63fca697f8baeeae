/*
 * Turns the host's answer to a photo request into a texture for the game. Answers arrive by object
 * and method name through HostMessages, registered in Awake and withdrawn in OnDestroy.
 * iOSGetImage loads at once from a bare file name, while GetImagePath takes a full path and loads
 * after a delay. Both check that the file lies in the persistent folder and finish in Hand.
 */
#include "mainscreen/GallerySDKCallBack.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/storage/Files.h"
#include "mainscreen/GalleryManager.h"

using engine::Log;
namespace fs = std::filesystem;

GallerySDKCallBack* GallerySDKCallBack::Create() {
    return engine::GameObject::Create(OBJECTNAME)->AddComponent<GallerySDKCallBack>();
}

// The cached handle is trusted until its component is gone or being destroyed; then the object is
// looked up by name and the result, even null, replaces the cache.
GallerySDKCallBack* GallerySDKCallBack::SharedInstance() {
    GallerySDKCallBack* shared = sharedInstance.Get();
    if (shared && !shared->IsDestroying()) return shared;
    engine::GameObject* obj = engine::HostMessages::FindReceiver(OBJECTNAME);
    shared = obj ? obj->GetComponent<GallerySDKCallBack>() : nullptr;
    sharedInstance = shared;
    return shared;
}

std::string GallerySDKCallBack::ReceiverObjectName() {
    GallerySDKCallBack* shared = SharedInstance();
    if (!shared) return OBJECTNAME;
    shared->receiverName_ = shared->gameObject()->name();
    return shared->receiverName_;
}

// The registered lambda holds a raw this, so OnDestroy has to unregister it before the component
// goes away.
void GallerySDKCallBack::Awake() {
    engine::HostMessages::Register(this, sdkMethodName,
                                   [this](const std::string& fileName) { TCOpenAlbumCallBack(fileName); });
}

void GallerySDKCallBack::Start() { GalleryManager::Instance().Init(); }

void GallerySDKCallBack::OnDestroy() {
    engine::HostMessages::Unregister(this);
    Log::Warning("GallerySDKCallBack: the picture receiver is gone");
}

void GallerySDKCallBack::TCOpenAlbumCallBack(const std::string& fileName) { iOSGetImage(fileName); }

void GallerySDKCallBack::iOSGetImage(const std::string& fileName) {
    if (fileName.empty()) {
        Log::Info("gallery: nothing picked");
        return;
    }
    // The name comes from outside: only a plain name directly inside the folder is read.
    std::optional<std::string> path =
        fileName[0] == '.' ? std::nullopt
                           : engine::Files::SafeJoin(engine::Application::persistentDataPath(), fileName);
    // Empty for a name with a leading dot, such as "../a.png" or ".a.png", and for a name SafeJoin
    // refuses. The log shows at most 80 characters of it.
    if (!path) {
        Log::Warning("gallery: the picker's answer '" + fileName.substr(0, 80) +
                     "' is not a plain file name; ignored");
        return;
    }
    engine::TexturePtr texture = engine::ImageDecoder::LoadFile(*path);
    if (!texture) {
        Log::Warning("gallery: " + fileName + " is not a picture; ignored");
        return;
    }
    Hand(std::move(texture));
}

void GallerySDKCallBack::GetImagePath(const std::string& path) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(engine::Application::persistentDataPath(), ec);
    const fs::path file = fs::weakly_canonical(path, ec);
    // With root /data/app, /data/app/a.png gives "a.png" and passes; /data/app2/a.png gives
    // "../app2/a.png" and is refused, which a plain prefix test would miss. The root itself gives
    // ".".
    const fs::path inside = ec ? fs::path("..") : file.lexically_relative(root);
    if (path.empty() || inside.empty() || *inside.begin() == ".." || inside == ".") {
        Log::Error("gallery: " + path + " is not inside the persistent folder; not read");
        return;
    }
    // The component may be destroyed during the one-second wait, so the routine keeps a handle and
    // asks it again afterwards.
    engine::Handle<GallerySDKCallBack> self(this);
    std::string full = file.string();
    engine::Routines::Start(this, [self, full]() -> engine::Routine {
        co_await engine::WaitSeconds(1);
        GallerySDKCallBack* receiver = self.Get();
        if (!receiver) co_return;
        engine::TexturePtr texture = engine::ImageDecoder::LoadFile(full);
        if (!texture) {
            Log::Error("gallery: cannot load " + full);
            co_return;
        }
        receiver->Hand(std::move(texture));
    });
}

// The receiver runs before the image handle is read, so an image it sets is used for this same
// picture. Either target may be absent.
void GallerySDKCallBack::Hand(engine::TexturePtr texture) {
    if (SetRawImageActon) SetRawImageActon(texture);
    if (engine::ui::RawImage* shown = image.Get()) {
        shown->texture = texture;
        shown->SetNativeSize();
    }
}
