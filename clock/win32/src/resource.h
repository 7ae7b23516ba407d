// Resource ids of the clock.
#pragma once

#define IDI_CLOCK 1
#define IDB_FACE 101
#define IDB_PANEL 102
#define IDB_KNOB_REST 103
#define IDB_KNOB_RIGHT 104
#define IDB_KNOB_LEFT 105
#define IDB_SWITCH_OFF 106
#define IDB_SWITCH_ON 107
