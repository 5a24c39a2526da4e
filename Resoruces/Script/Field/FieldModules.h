// The field modules: each file defines the function that gives its record.
#pragma once

#include "host/field_definition.h"

namespace sortie::script {

const FieldDefinition& FIELD0001();
const FieldDefinition& FIELD0002();
const FieldDefinition& FIELD0003();
const FieldDefinition& FIELD0004();
const FieldDefinition& FIELD0005();

}  // namespace sortie::script
