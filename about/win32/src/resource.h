// Resource ids of the About box.
#pragma once

#define IDI_ABOUT 1
#define IDB_ROSE 101
#define IDB_ROSE_200 201 // the rose at 200 %, filtered down for the scales between
