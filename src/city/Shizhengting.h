#pragma once
// The town hall: a tap opens the city's panel, which fills itself. The city's
// name is kept in the town hall's record.
#include <string>

#include "city/Structure.h"

class Shizhengting : public Structure {
public:
    const char* TypeName() const override { return "Shizhengting"; }
    void OpenStructureUI() override;
    void SetStructureName(const std::string& name) { Data().StructurName = name; }
};
