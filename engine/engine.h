// The person-indexation engine: inventories, person classification and the
// verb form builder, with UTF-8 conversion at its edges. Pure: no state, no
// I/O, no toolkit.
#pragma once

#include "engine/build_form.h"
#include "engine/inventories.h"
#include "engine/text.h"
#include "engine/utf8.h"
