#pragma once
// A developer scene for the platform stand-ins: "platformdemo" plays the
// placeholder music and shows the advert card over a little map, or with the
// setting "platformdemo=movie" the movie card. The game never opens it.
namespace devtools {

void RegisterPlatformDemo();

}  // namespace devtools
