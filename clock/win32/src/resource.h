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
// The same pictures drawn at 200 %, for the scales above 100 %.
#define IDB_FACE_200 201
#define IDB_PANEL_200 202
#define IDB_KNOB_REST_200 203
#define IDB_KNOB_RIGHT_200 204
#define IDB_KNOB_LEFT_200 205
#define IDB_SWITCH_OFF_200 206
#define IDB_SWITCH_ON_200 207
// A picture's 200 % twin.
#define IDB_AT_200(id) ((id) + 100)
