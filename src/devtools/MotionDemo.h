#pragma once
// The developer scene "motiondemo": tweens, an animator, a skeleton figure and
// a developer window, for eyeballing the motion and developer UI facilities.
namespace devtools {

void RegisterMotionDemo();

}  // namespace devtools
