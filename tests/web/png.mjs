// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the 8-bit, non-interlaced PNG pictures that Chromium's screenshots are.

import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 }; // by colour type: grey, RGB, grey+alpha, RGBA

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A picture whose at(x, y) gives [r, g, b], and opacity(x, y) its alpha (255 where it has none).
export class Picture {
    constructor(width, height, rgb, alpha = null) {
        this.width = width;
        this.height = height;
        this.rgb = rgb;
        this.alpha = alpha;
    }

    opacity(x, y) {
        return this.alpha ? this.alpha[y * this.width + x] : 255;
    }

    at(x, y) {
        if (x < 0 || y < 0 || x >= this.width || y >= this.height)
            throw new Error(`(${x}, ${y}) lies outside the ${this.width} x ${this.height} picture`);
        const k = 3 * (y * this.width + x);
        return [this.rgb[k], this.rgb[k + 1], this.rgb[k + 2]];
    }

    hex(x, y) {
        return '#' + this.at(x, y).map(v => v.toString(16).padStart(2, '0').toUpperCase()).join('');
    }
}

export function decodePng(data) {
    if (!data.subarray(0, 8).equals(SIGNATURE))
        throw new Error('not a PNG picture');
    let width = 0, height = 0, channels = 0;
    const idat = [];
    for (let at = 8; at < data.length;) {
        const length = data.readUInt32BE(at);
        const type = data.toString('latin1', at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8], colourType = body[9], interlace = body[12];
            channels = CHANNELS[colourType];
            if (depth !== 8 || !channels || interlace !== 0)
                throw new Error(`PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace}: not read here`);
        } else if (type === 'IDAT') {
            idat.push(body);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? out[x - channels] : 0, b = up[x], c = x >= channels ? up[x - channels] : 0;
            const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
            if (predictor === undefined)
                throw new Error(`PNG filter ${filter} is unknown`);
            out[x] = (line[x] + predictor) & 0xff;
        }
    }
    const rgb = Buffer.alloc(width * height * 3);
    const alpha = channels % 2 === 0 ? Buffer.alloc(width * height) : null;
    for (let p = 0; p < width * height; ++p) {
        for (let k = 0; k < 3; ++k)
            rgb[3 * p + k] = channels >= 3 ? rows[p * channels + k] : rows[p * channels];
        if (alpha)
            alpha[p] = rows[p * channels + channels - 1];
    }
    return new Picture(width, height, rgb, alpha);
}
