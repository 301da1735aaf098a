// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A plain static file server on 127.0.0.1 at a port the system picks, as any
// web server a school puts the page on would serve it: each file with its
// date as Last-Modified and no Cache-Control, and "not modified" to a browser
// whose copy is as new as the file. Browsers then keep a copy for a tenth of
// the file's age without asking.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
    '.css': 'text/css',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.woff2': 'font/woff2',
    '.woff': 'font/woff',
    '.ttf': 'font/ttf',
    '.jpg': 'image/jpeg',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
};

// Resolves to { origin, missing, close() }; missing lists the paths asked for
// that the folder does not hold.
export function serve(folder) {
    const missing = [];
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = normalize(join(folder, path.endsWith('/') ? path + 'index.html' : path));
        if (file !== folder && !file.startsWith(folder + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            const modified = new Date((await stat(file)).mtime.toUTCString());
            const since = Date.parse(request.headers['if-modified-since'] ?? '');
            if (since >= modified.getTime()) {
                response.writeHead(304, { 'Last-Modified': modified.toUTCString() }).end();
                return;
            }
            response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
                'Last-Modified': modified.toUTCString() });
            response.end(body);
        } catch {
            missing.push(path);
            response.writeHead(404).end();
        }
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            resolve({
                origin: `http://127.0.0.1:${server.address().port}`,
                missing,
                close: () => new Promise(done => { server.closeAllConnections(); server.close(done); }),
            });
        });
    });
}
