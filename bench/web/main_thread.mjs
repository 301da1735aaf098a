// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How busy a page's main thread was between two readings, by Chromium's own
// count of its tasks: the DevTools protocol's Performance domain, enabled on
// the client the readings are taken through.

// Chromium's performance counters now, by name.
export async function mainThreadReading(client) {
    const { metrics } = await client.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map(m => [m.name, m.value]));
}

// The share of the time between two readings that the main thread spent on tasks.
export function busyShare(before, after) {
    return (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp);
}
