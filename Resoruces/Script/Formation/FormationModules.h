// The formation modules: each file defines the function that gives its record.
#pragma once

#include "host/formation.h"

namespace sortie::script {

const FormationModule& Formation();
const FormationSetModule& FormationSet();

}  // namespace sortie::script
