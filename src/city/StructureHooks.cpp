// The building's hooks into production, delivery, walkers and the car. They do
// nothing until those parts of the city exist; the building base calls them
// where the rules say.
#include "city/Structure.h"

// Re-decides the production state and its bubble (placed again when asked).
void Structure::RefreshProduceState(bool) {}
// A road edit was confirmed: the route and the production state again.
void Structure::RefreshProduceStateWithRoadchange(bool) {}
// After a completion: a producer starts, a factory or shop runs or stops by its materials.
void Structure::CheckProduceStructureState() {}
// Records the products the current level opens.
void Structure::CheckProducts() {}
// One frame of production.
void Structure::ProduceTick(float) {}
// A hero house's resident spends strength, once a second.
void Structure::CheckEnteredHeroStrength() {}
// The delivery time over the route to the nearest warehouse.
void Structure::ProcessCarryTimeMax() {}
// The once-a-second delivery step.
void Structure::RunCar() {}
// The decorative car on the roads, taken or given back.
void Structure::CheckCar() {}
void Structure::HideMyCar() {}
// A house on screen sends the city's walker out.
void Structure::CheckNpcs() {}
