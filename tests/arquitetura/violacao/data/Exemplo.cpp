// The checker must refuse this: the data layer reaching up into formulation.
#include "formulation/TfchForm.h"
