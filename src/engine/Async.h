#pragma once
// An operation that finishes on a later frame, polled by its waiter.
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Scene loads wait here, at 0.9, until this is set.
    bool allowSceneActivation = true;
    void Complete() {
        progress_ = 1;
        done_ = true;
        if (onCompleted) onCompleted();
    }
    void SetProgress(float p) { progress_ = p; }
    std::function<void()> onCompleted;

private:
    bool done_ = false;
    float progress_ = 0;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
