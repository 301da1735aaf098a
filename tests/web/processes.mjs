// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The processor time a browser spends, all of its processes together.

import { readFileSync, readdirSync } from 'node:fs';

// User and system time of a process and all its descendants, in seconds (Linux /proc).
export function processTreeSeconds(root) {
    if (!root)
        return NaN;
    const stats = new Map();
    for (const entry of readdirSync('/proc').filter(e => /^\d+$/.test(e))) {
        try {
            const text = readFileSync(`/proc/${entry}/stat`, 'utf8');
            const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
            stats.set(Number(entry), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
        } catch { /* gone meanwhile */ }
    }
    let ticks = 0;
    const tree = new Set([root]);
    for (let grew = true; grew;) {
        grew = false;
        for (const [pid, { ppid }] of stats)
            if (!tree.has(pid) && tree.has(ppid)) {
                tree.add(pid);
                grew = true;
            }
    }
    for (const pid of tree)
        ticks += stats.get(pid)?.ticks ?? 0;
    return ticks / 100; // USER_HZ is 100 on Linux
}

