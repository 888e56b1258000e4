#pragma once
// The code page 932 converter lives in the fare-data library, below every
// library that uses it.
#include "faredata/Cp932.h"
