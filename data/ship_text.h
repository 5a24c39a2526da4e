// A ship record as text for people: grouped as the record is (basic, status, model, batteries,
// flares, acquisition, information), enumeration values by their `define` names, packed colours
// in hex, indexed families as aligned tables. Fields without a value are left out.
#pragma once

#include <string>
#include <vector>

#include "data/definition_registry.h"
#include "host/ship_definition.h"

namespace sortie {

std::string ShipAsText(const ShipDefinition& ship);

}  // namespace sortie
