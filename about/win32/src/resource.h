// Resource ids of the About box.
#pragma once

#define IDI_ABOUT 1
#define IDB_ROSE 101
