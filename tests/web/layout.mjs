// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout as the tests judge it: places, tab positions and colours
// in layout pixels of the form's client area.

export const FORM = { width: 777, height: 452 };
export const GAMEN = { left: 394, top: 58, width: 365, height: 381 }; // its client area on the form

// A gamen point on the form.
export const G = (x, y) => [GAMEN.left + x, GAMEN.top + y];

export const COLOURS = {
    green: '#008000', road: '#E0E0E0', paper: '#FFFFC0', red: '#FF0000', yellow: '#FFFF00', cyan: '#00FFFF',
    olive: '#808000', blue: '#0000FF', timeGuide: '#00C000', white: '#FFFFFF', black: '#000000',
};

// Windowed controls on the form: left, top, width, height and tab position.
export const CONTROLS = {
    end: [696, 8, 49, 41, 1],
    Command1: [8, 120, 57, 41, 2],
    Text1: [536, 16, 105, 33, 3],
    Combo1: [96, 424, 41, 21, 6],
    Command2: [8, 168, 81, 41, 10],
    Command3: [56, 56, 81, 41, 12],
    Check1: [96, 312, 17, 17, 13],
    Check2: [96, 344, 17, 17, 14],
    Command4: [96, 120, 57, 41, 17],
    Command5: [96, 168, 81, 41, 18],
    Command6: [136, 216, 41, 41, 19],
    Check3: [96, 376, 17, 17, 21],
    Check4: [152, 376, 17, 17, 24],
    Check5: [96, 280, 17, 17, 26],
    Check6: [152, 344, 17, 17, 29],
};
// The text boxes inside gamen, in its client area, parked at home below its visible part.
export const IN_GAMEN = {
    Text2: [168, 384, 65, 28, 22],
    Text3: [232, 384, 57, 25, 27],
};

// Where Tab goes from gamen, which holds the focus at first: the enabled
// controls in ascending tab position (Next is disabled in the reset state),
// but for the text boxes parked out of sight in gamen, which are no Tab stop there.
export const TAB_ORDER = Object.entries(CONTROLS)
    .filter(([name]) => name !== 'Command6').sort((a, b) => a[1][4] - b[1][4]).map(([name]) => name);

export const centre = name => {
    const [left, top, width, height] = CONTROLS[name];
    return [left + Math.floor(width / 2), top + Math.floor(height / 2)];
};

export const CHECK_BOXES = ['Check1', 'Check2', 'Check3', 'Check4', 'Check5', 'Check6'];

// The movers: the column through a circle's centre and its fill.
export const BICYCLE = { x: 249, fill: COLOURS.yellow };
export const WALKER = { x: 313, fill: COLOURS.cyan };
export const MOVER_HALF = 16; // the circle of diameter 33 is centred in its 33-pixel-high box
export const ROAD_TOP = 80, LANE_LABEL_TOP = 416;
export const HOME_TOP = 378, FAR_END_TOP = 102, WALKER_FAR_TOP = 286, FIVE_MINUTES = 23;
