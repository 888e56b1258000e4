#pragma once
// The safe file writer lives in the fare-data library, below every library
// that uses it.
#include "faredata/SafeSave.h"
