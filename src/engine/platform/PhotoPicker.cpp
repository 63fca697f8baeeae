/*
 * Answers a photo request by copying one picture from a configured folder into the game's folder
 * and sending the copy's name to a scene object. Start does the picking and copying at once; only
 * the answer waits, posted as a callback that goes through HostMessages. Each failure on the way
 * gives an empty name, so the receiver is still sent an answer. A process-wide counter decides
 * which picture comes next.
 */
#include "engine/platform/PhotoPicker.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/platform/HostMessages.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/PlatformCallbacks.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

int& PickCount() {
    static int count = 0;
    return count;
}

std::vector<fs::path> Pictures(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return out;
    // The error code forms keep an unreadable folder from throwing; the loop then ends with what
    // it has found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && ImageDecoder::IsImageFileName(it->path().filename().string()))
            out.push_back(it->path());
    // Directory order is unspecified, and the counter in Pick needs the same order on each call.
    std::sort(out.begin(), out.end());
    return out;
}

// Copies the next picture of the setting's folder into `target`; "" when there is none.
std::string Pick(const PhotoPickerRequest& req) {
    std::string source = Settings::GetString("photoPickerFolder");
    auto pictures = Pictures(source);
    if (pictures.empty()) {
        Log::Info(source.empty() ? "photo picker: no photoPickerFolder set; nothing picked"
                                 : "photo picker: no picture in " + source + "; nothing picked");
        return "";
    }
    // The counter grows with each pick and wraps by the remainder: with three pictures the picks
    // are 0, 1, 2 and then 0 again. The folder is read anew each time, so the remainder also keeps
    // the index in range after pictures were removed.
    const fs::path& from = pictures[static_cast<size_t>(PickCount()++) % pictures.size()];
    fs::path target = req.folder.empty() ? fs::path(Application::persistentDataPath()) : fs::path(req.folder);
    std::error_code ec;
    fs::create_directories(target, ec);
    std::string ext = from.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // A plain name of our own: nothing of the source's name reaches the target path.
    std::string name;
    // Takes the first free number for this extension: with picked_photo_1.png present, the next
    // PNG becomes picked_photo_2.png, while a first JPG still gets 1.
    for (int n = 1; n < 100000; ++n) {
        name = "picked_photo_" + std::to_string(n) + ext;
        if (!fs::exists(target / name, ec)) break;
    }
    if (!fs::copy_file(from, target / name, fs::copy_options::overwrite_existing, ec)) {
        Log::Error("photo picker: cannot copy " + from.string() + " to " + (target / name).string() + ": " +
                   ec.message());
        return "";
    }
    return name;
}

}  // namespace

void PhotoPicker::Start(const PhotoPickerRequest& request) {
    // An unknown type only warns; "Camera" and "Gallery" both pick from the same folder.
    if (request.type != "Camera" && request.type != "Gallery")
        Log::Warning("photo picker: unknown type '" + request.type + "'; picking from the gallery");
    std::string name = Pick(request);
    // The host answers later, never inside the call.
    PlatformCallbacks::Post([object = request.receiverObject, method = request.receiverMethod, name] {
        // The object is looked up by name at delivery, so it may appear or go away after Start.
        // The strings were captured by value because the request may be gone by then.
        HostMessages::Send(object, method, name);
    });
}

// Starts again at the first picture; files already copied stay.
void PhotoPicker::Reset() { PickCount() = 0; }

}  // namespace engine
