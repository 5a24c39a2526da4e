// The ship modules of the tree: each module's file defines its record.
#pragma once

#include "host/ship_definition.h"

namespace sortie::script {

// Federation (Ship/R_Ship).
const ShipDefinition& SHIP0001Record();
const ShipDefinition& SHIP0002Record();
// Each name is a plain function that returns a const reference, so including this header builds no
// record. In the modules that define them, the record is built when the function is first called.
const ShipDefinition& SHIP0003Record();
const ShipDefinition& SHIP0004Record();
const ShipDefinition& SHIP0005Record();
const ShipDefinition& SHIP0006Record();
const ShipDefinition& SHIP0007Record();
const ShipDefinition& SHIP0008Record();
const ShipDefinition& SHIP0009Record();
const ShipDefinition& SHIP0010Record();
const ShipDefinition& SHIP0011Record();
const ShipDefinition& SHIP0012Record();
// The module numbers have gaps, here from 0012 to 0021, so the set of ships cannot be walked by
// counting. A new module needs its own declaration here before other files can call it.
const ShipDefinition& SHIP0021Record();
const ShipDefinition& SHIP0022Record();
const ShipDefinition& SHIP0023Record();
const ShipDefinition& SHIP0024Record();
const ShipDefinition& SHIP0037Record();
const ShipDefinition& SHIP0149Record();

// Empire (Ship/T_Ship).
const ShipDefinition& SHIP1001Record();
const ShipDefinition& SHIP1002Record();
const ShipDefinition& SHIP1003Record();
const ShipDefinition& SHIP1004Record();
const ShipDefinition& SHIP1005Record();
const ShipDefinition& SHIP1006Record();
const ShipDefinition& SHIP1007Record();
const ShipDefinition& SHIP1008Record();
const ShipDefinition& SHIP1009Record();
const ShipDefinition& SHIP1010Record();
const ShipDefinition& SHIP1011Record();
const ShipDefinition& SHIP1012Record();
const ShipDefinition& SHIP1021Record();
const ShipDefinition& SHIP1022Record();
const ShipDefinition& SHIP1023Record();
const ShipDefinition& SHIP1024Record();
// SHIP1025 follows the Marchosias numbers but is a drone with its own model, gun and glow, so a
// neighbouring number does not prove a shared family.
const ShipDefinition& SHIP1025Record();
const ShipDefinition& SHIP1037Record();
const ShipDefinition& SHIP1038Record();
const ShipDefinition& SHIP1039Record();
const ShipDefinition& SHIP1040Record();
const ShipDefinition& SHIP1041Record();
const ShipDefinition& SHIP1042Record();
const ShipDefinition& SHIP1043Record();
const ShipDefinition& SHIP1044Record();
const ShipDefinition& SHIP1049Record();
const ShipDefinition& SHIP1050Record();
const ShipDefinition& SHIP1060Record();
const ShipDefinition& SHIP1065Record();
// SHIP1070 loads the models numbered 0049, so variants of one family can lie far apart in this
// list.
const ShipDefinition& SHIP1070Record();
const ShipDefinition& SHIP1073Record();

}  // namespace sortie::script
