// The owner of a menu handle: the shared owner, named for menus.
#pragma once

#include "w32/owned.h"
