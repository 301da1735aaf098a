// SPDX-FileCopyrightText: 2026 The hirei developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines behind one small interface, so that the same
// scenarios judge each: Chromium and Firefox ESR through puppeteer-core
// (Firefox over WebDriver BiDi), WebKitGTK through WebKitWebDriver and
// selenium-webdriver, on an X display of its own.
//
// An engine opens views; a view is one page at one viewport size:
//   view.evaluate(fn, ...args)       runs fn in the page, resolves to what it returns (awaited)
//   view.waitFor(fn, timeout, poll)  resolves when fn() is truthy in the page, also in a document that
//                                    replaced the one there at first; rejects after timeout ms (a TimeoutError)
//   view.click(x, y)                 a left click at a viewport point in CSS pixels
//   view.clicks(x, y, count, apartMs) count left clicks there, apartMs apart, as one sequence of
//                                    input actions, or null where the engine has no such sequence
//   view.press(key, modifiers)       a key by its KeyboardEvent.code-style name ('Tab', 'KeyA', 'Enter'),
//                                    with modifiers held ('Control', 'Shift', 'Alt')
//   view.type(text)                  types text key by key
//   view.screenshot()                the viewport as a PNG Buffer, in device pixels
//   view.problems()                  { errors, requests }: script errors and the URLs fetched so far
//   view.cdp()                       a Chrome DevTools Protocol session, or null where the engine has none
//   view.processId                   the browser's process, whose tree does the page's work
//   view.browserFaults?.()           WebKit only: the lines of its own faults the driver and browser wrote
//   view.reload()                    loads the page anew, resolving once it has loaded
//   view.focusWindow()               gives the browser's window the keyboard's focus, where it has none
//                                    by itself (WebKitGTK's on an X display without a window manager)
//   view.close()
// A viewport may ask for a phone's or tablet's emulation (isMobile, hasTouch:
// the mobile viewport tag honoured, touch events and a coarse pointer), which
// only Chromium gives: elsewhere open() throws Unsupported, naming why.

import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

// What an engine cannot do at all; a scenario that needs it is skipped there with the reason.
export class Unsupported extends Error {}

function refuseEmulation(engine, viewport, how) {
    if (viewport.isMobile || viewport.hasTouch)
        throw new Unsupported(`${engine} ${how} has no mobile or touch emulation`);
}

const CHROMIUM = '/usr/bin/chromium';
const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';

// The browser WebKitWebDriver starts: WebKitGTK's own MiniBrowser.
function miniBrowser() {
    const lib = '/usr/lib';
    for (const arch of existsSync(lib) ? readdirSync(lib) : [])
        for (const api of ['webkitgtk-6.0', 'webkit2gtk-4.1', 'webkit2gtk-4.0']) {
            const path = join(lib, arch, api, 'MiniBrowser');
            if (existsSync(path))
                return path;
        }
    return null;
}

function onPath(command) {
    return (process.env.PATH ?? '').split(':').some(dir => dir && existsSync(join(dir, command)));
}

// Why the engine cannot run here, or null when it can.
export function missing(engine) {
    switch (engine) {
    case 'chromium':
        return existsSync(CHROMIUM) ? null : `${CHROMIUM} is not installed (Debian's chromium)`;
    case 'firefox':
        return existsSync(FIREFOX) ? null : `${FIREFOX} is not installed (Debian's firefox-esr)`;
    case 'webkit':
        if (!existsSync(WEBKIT_DRIVER))
            return `${WEBKIT_DRIVER} is not installed (Debian's webkit2gtk-driver)`;
        if (!miniBrowser())
            return 'no WebKitGTK MiniBrowser under /usr/lib (Debian\'s libwebkit2gtk-4.1-0 brings it)';
        if (!onPath('Xvfb'))
            return 'Xvfb is not installed (WebKitGTK draws on an X display)';
        return null;
    default:
        return `no engine ${engine} (${ENGINES.join(', ')})`;
    }
}

// npmFolder holds node_modules with puppeteer-core and selenium-webdriver.
export async function launch(engine, npmFolder) {
    const reason = missing(engine);
    if (reason)
        throw new Error(reason);
    const require = createRequire(join(npmFolder, 'package.json'));
    if (engine === 'webkit')
        return WebKitEngine.start(require('selenium-webdriver'));
    return PuppeteerEngine.start(engine, require('puppeteer-core'));
}

// ---- Chromium and Firefox: puppeteer-core ----

class PuppeteerEngine {
    static async start(engine, puppeteer) {
        const options = engine === 'firefox'
            ? { browser: 'firefox', executablePath: FIREFOX, headless: true }
            : { executablePath: CHROMIUM, headless: true, args: process.getuid?.() === 0 ? ['--no-sandbox'] : [] };
        return new PuppeteerEngine(engine, await puppeteer.launch(options));
    }

    constructor(name, browser) {
        this.name = name;
        this.browser = browser;
    }

    get version() {
        return this.browser.version();
    }

    async open(url, viewport) {
        if (this.name === 'firefox')
            refuseEmulation('Firefox', viewport, 'through WebDriver BiDi');
        const page = await this.browser.newPage();
        const view = new PuppeteerView(this, page);
        await page.setViewport(viewport);
        await page.goto(url, { waitUntil: 'load' });
        return view;
    }

    async close() {
        await this.browser.close();
    }
}

// A left button's press and release, count times, each pair apartMs after the one before.
function clickActions(count, apartMs) {
    const actions = [];
    for (let k = 0; k < count; k++)
        actions.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
            { type: 'pause', duration: apartMs });
    return actions;
}

class PuppeteerView {
    constructor(engine, page) {
        this.engine = engine;
        this.page = page;
        this.processId = engine.browser.process()?.pid ?? null;
        this.errors = [];
        this.requests = [];
        page.on('pageerror', error => this.errors.push(String(error)));
        page.on('console', message => {
            if (message.type() === 'error')
                this.errors.push(message.text() + (message.location()?.url ? ` (${message.location().url})` : ''));
        });
        page.on('request', request => this.requests.push(request.url()));
    }

    evaluate(fn, ...args) {
        return this.page.evaluate(fn, ...args);
    }

    // The page polls, but the driver gives up on a call that lasts longer than
    // its protocol timeout (three minutes unless set), however long the wait
    // may be: a long wait is asked for a minute at a time.
    async waitFor(fn, timeout, polling) {
        const deadline = Date.now() + timeout;
        for (;;) {
            // A timeout of 0 would wait for ever.
            const turn = Math.max(1, Math.min(deadline - Date.now(), 60000));
            try {
                await this.page.waitForFunction(fn, { timeout: turn, polling });
                return;
            } catch (error) {
                if (error?.name !== 'TimeoutError' || Date.now() >= deadline)
                    throw error;
            }
        }
    }

    click(x, y) {
        return this.page.mouse.click(x, y);
    }

    // Over WebDriver BiDi (Firefox), the actions puppeteer's own mouse sends,
    // all in one: its calls go one at a time, each once the one before is handled.
    async clicks(x, y, count, apartMs) {
        const context = this.engine.name === 'firefox' ? this.page.mainFrame().browsingContext : null;
        if (!context)
            return null;
        await context.performActions([{
            type: 'pointer', id: '__puppeteer_mouse', parameters: { pointerType: 'mouse' },
            actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                ...clickActions(count, apartMs)],
        }]);
        return true;
    }

    async press(key, modifiers = []) {
        for (const modifier of modifiers)
            await this.page.keyboard.down(modifier);
        await this.page.keyboard.press(key);
        for (const modifier of [...modifiers].reverse())
            await this.page.keyboard.up(modifier);
    }

    type(text) {
        return this.page.keyboard.type(text);
    }

    async screenshot() {
        return Buffer.from(await this.page.screenshot({ type: 'png' }));
    }

    async problems() {
        return { errors: [...this.errors], requests: [...this.requests] };
    }

    async cdp() {
        return this.engine.name === 'chromium' ? this.page.createCDPSession() : null;
    }

    async reload() {
        await this.page.reload({ waitUntil: 'load' });
    }

    // A headless browser's page has the focus already.
    async focusWindow() {}

    close() {
        return this.page.close();
    }
}

// ---- WebKitGTK: WebKitWebDriver, one driver and MiniBrowser for each view ----

// The X server and drivers this process started end with it, also when a
// fault of the script ends it early.
const children = new Set();
process.on('exit', () => {
    for (const child of children)
        child.kill();
});

function own(child) {
    children.add(child);
    child.once('exit', () => children.delete(child));
    return child;
}

// A port that is free now, for a child that must be told its port.
function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// An Xvfb display of its own, the first free one, which Xvfb picks itself.
function startXvfb() {
    return new Promise((resolve, reject) => {
        const child = own(spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '3200x2400x24', '-nolisten', 'tcp'],
            { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] }));
        let log = '';
        child.stderr.on('data', data => { log += data; });
        child.stdio[3].on('data', data => {
            const display = String(data).trim();
            if (display)
                resolve({ display: ':' + display, process: child });
        });
        child.once('exit', code => reject(new Error(`Xvfb ended with ${code}: ${log}`)));
    });
}

// The WebDriver names of the keys the scenarios press.
const KEY_CODES = {
    Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017', Space: ' ',
    ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Home: '\uE011', End: '\uE010',
    PageUp: '\uE00E', PageDown: '\uE00F',
    Control: '\uE009', Shift: '\uE008', Alt: '\uE00A',
};

function webDriverKey(key) {
    if (KEY_CODES[key])
        return KEY_CODES[key];
    const letter = /^Key([A-Z])$/.exec(key);
    if (letter)
        return letter[1].toLowerCase();
    const digit = /^Digit([0-9])$/.exec(key);
    if (digit)
        return digit[1];
    if (key.length === 1)
        return key;
    throw new Error(`no WebDriver key for ${key}`);
}

// Collects the page's script errors from the moment its own scripts start:
// WebDriver classic has no events, so the page is asked afterwards.
const WATCH_ERRORS = `
    if (!window.hireiTestErrors) {
        const errors = window.hireiTestErrors = [];
        addEventListener('error', e => errors.push(String(e.message || e.error || e)));
        addEventListener('unhandledrejection', e => errors.push('unhandled rejection: ' + String(e.reason)));
        const own = console.error;
        console.error = (...args) => { errors.push(args.map(String).join(' ')); own.apply(console, args); };
    }`;

// WebKitWebDriver's answer to a script whose document was unloaded before it answered.
function goneWhileAsked(error) {
    return error?.name === 'NoSuchFrameError' && /unload/.test(error.message);
}

class WebKitEngine {
    static async start(webdriver) {
        const x = await startXvfb();
        return new WebKitEngine(webdriver, x);
    }

    constructor(webdriver, x) {
        this.name = 'webkit';
        this.webdriver = webdriver;
        this.x = x;
        this.views = new Set();
    }

    get version() {
        return Promise.resolve('WebKitGTK MiniBrowser');
    }

    // A device-pixel ratio other than 1 is the screen's own: GDK_SCALE for the browser's process.
    async open(url, viewport) {
        refuseEmulation('WebKitGTK', viewport, 'through WebKitWebDriver');
        const scale = viewport.deviceScaleFactor ?? 1;
        if (!Number.isInteger(scale) || scale < 1)
            throw new Error(`WebKitGTK on X takes whole device-pixel ratios only, not ${scale}`);
        const port = await freePort();
        const profile = mkdtempSync(join(tmpdir(), 'hirei-webkit-'));
        const env = { ...process.env, DISPLAY: this.x.display, GDK_SCALE: String(scale), GDK_DPI_SCALE: '1',
            XDG_CACHE_HOME: join(profile, 'cache'), XDG_DATA_HOME: join(profile, 'data'),
            XDG_CONFIG_HOME: join(profile, 'config') };
        delete env.WAYLAND_DISPLAY;
        // With Mesa's llvmpipe drawing on rasteriser threads of its own,
        // WebKitGTK's web process crashes now and then on Xvfb; drawing on
        // the calling thread it does not.
        env.LP_NUM_THREADS = '0';
        // Painted through GL, now and then one check box of the six came out
        // with its round corners shaded otherwise than the rest; painted by
        // the processor, every box is alike.
        env.WEBKIT_SKIA_ENABLE_CPU_RENDERING = '1';
        const driver = own(spawn(WEBKIT_DRIVER, [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] }));
        let driverLog = '';
        driver.stderr.on('data', data => { driverLog += data; });
        const capabilities = new this.webdriver.Capabilities();
        capabilities.set('browserName', 'MiniBrowser');
        capabilities.set('webkitgtk:browserOptions', { binary: miniBrowser(), args: ['--automation'] });
        let session = null;
        for (let tries = 0; !session; ++tries) {
            try {
                session = await new this.webdriver.Builder().usingServer(`http://127.0.0.1:${port}`)
                    .withCapabilities(capabilities).build();
            } catch (error) {
                if (tries >= 50 || driver.exitCode !== null) {
                    driver.kill();
                    throw new Error(`WebKitWebDriver did not start a session: ${error.message} ${driverLog}`);
                }
                await new Promise(resolve => setTimeout(resolve, 100));
            }
        }
        const view = new WebKitView(this, session, driver, profile, () => driverLog);
        this.views.add(view);
        try {
            await view.fitViewport(viewport.width, viewport.height);
            await session.get(url);
            await session.executeScript(WATCH_ERRORS);
        } catch (error) {
            await view.close();
            throw error;
        }
        return view;
    }

    async close() {
        for (const view of [...this.views])
            await view.close();
        this.x.process.kill();
    }
}

class WebKitView {
    constructor(engine, session, driver, profile, driverLog) {
        this.engine = engine;
        this.session = session;
        this.driver = driver;
        this.profile = profile;
        this.processId = driver.pid;
        this.driverLog = driverLog;
    }

    // What the driver and the browser wrote of their own faults, such as a
    // crashed web process, which the driver's errors do not name.
    browserFaults() {
        return this.driverLog().split('\n').filter(line => /CRASHED|CRITICAL|WARNING/.test(line));
    }

    // The window's size such that the page's viewport is width x height CSS
    // pixels. The driver's command returns once the window has its size, but
    // the page's view takes it some time later, and until then the page still
    // reads the size before: each size is waited for until the page shows it.
    // The toolbar lies above the view and spans the window, so a width the
    // window has not had tells when the page has the new size, and how tall
    // the toolbar is.
    async fitViewport(width, height) {
        const { width: was } = await this.session.manage().window().getRect();
        const probe = was === width + 1 ? width + 2 : width + 1;
        const asked = `${width} x ${height}`;
        await this.resizeWindow(probe, height, asked);
        const [, shown] = await this.viewportOnce(([w]) => w === probe, `${probe} across`);
        await this.resizeWindow(width, height + height - shown, asked);
        await this.viewportOnce(([w, h]) => w === width && h === height, asked);
    }

    async resizeWindow(width, height, asked) {
        const window = this.session.manage().window();
        await window.setRect({ x: 0, y: 0, width, height });
        const rect = await window.getRect();
        if (rect.width !== width || rect.height !== height)
            throw new Error(`the MiniBrowser window shows no viewport of ${asked} CSS pixels: it keeps a size of ` +
                `its own at least, ${rect.width} x ${rect.height} when set to ${width} x ${height}`);
    }

    async viewportOnce(test, what) {
        const deadline = Date.now() + 30000;
        for (;;) {
            const size = await this.session.executeScript('return [innerWidth, innerHeight]');
            if (test(size))
                return size;
            if (Date.now() > deadline)
                throw new Error(`the MiniBrowser window shows ${size.join(' x ')} CSS pixels, not ${what}, after 30 s`);
            await new Promise(resolve => setTimeout(resolve, 20));
        }
    }

    evaluate(fn, ...args) {
        return this.session.executeScript(`return (${fn}).apply(null, arguments)`, ...args);
    }

    // A poll that reaches the page as its document goes, as it loads anew,
    // is answered by the driver with no answer of the page's: the next poll
    // asks the new document, as puppeteer's wait does.
    async waitFor(fn, timeout, polling) {
        const deadline = Date.now() + timeout;
        for (;;) {
            try {
                if (await this.evaluate(fn))
                    return;
            } catch (error) {
                if (!goneWhileAsked(error))
                    throw error;
            }
            if (Date.now() > deadline) {
                const error = new Error(`waiting failed: ${timeout} ms exceeded`);
                error.name = 'TimeoutError';
                throw error;
            }
            await new Promise(resolve => setTimeout(resolve, polling));
        }
    }

    click(x, y) {
        const { Origin } = this.engine.webdriver;
        return this.session.actions({ async: true })
            .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 })
            .press().release().perform();
    }

    // WebKitWebDriver takes one sequence of actions at a time.
    async clicks(x, y, count, apartMs) {
        const { Origin } = this.engine.webdriver;
        let actions = this.session.actions({ async: true })
            .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 });
        for (let k = 0; k < count; k++)
            actions = actions.press().release().pause(apartMs);
        await actions.perform();
        return true;
    }

    async press(key, modifiers = []) {
        let actions = this.session.actions({ async: true });
        for (const modifier of modifiers)
            actions = actions.keyDown(webDriverKey(modifier));
        actions = actions.keyDown(webDriverKey(key)).keyUp(webDriverKey(key));
        for (const modifier of [...modifiers].reverse())
            actions = actions.keyUp(webDriverKey(modifier));
        await actions.perform();
    }

    async type(text) {
        let actions = this.session.actions({ async: true });
        for (const character of text)
            actions = actions.keyDown(character).keyUp(character);
        await actions.perform();
    }

    async screenshot() {
        return Buffer.from(await this.session.takeScreenshot(), 'base64');
    }

    // The URLs the page fetched, from its own resource timing.
    async problems() {
        return this.session.executeScript(`return {
            errors: [...(window.hireiTestErrors ?? [])],
            requests: [location.href, ...performance.getEntriesByType('resource').map(e => e.name)],
        }`);
    }

    async cdp() {
        return null;
    }

    // By the driver's own command, which returns once the new document has
    // loaded: a script of ours that reached the page as it went would be
    // answered only with an error that the page is going.
    async reload() {
        await this.session.navigate().refresh();
        await this.session.executeScript(WATCH_ERRORS);
    }

    // With no window manager on the display, no window takes the focus by
    // itself: the MiniBrowser this view's driver started is given it, and
    // WebKit then counts its page as focused, which :focus needs.
    async focusWindow() {
        const env = { ...process.env, DISPLAY: this.engine.x.display };
        const browsers = execFileSync('pgrep', ['-P', String(this.driver.pid)], { encoding: 'utf8' }).trim().split('\n');
        for (const pid of browsers) {
            const windows = execFileSync('xdotool', ['search', '--onlyvisible', '--pid', pid], { env, encoding: 'utf8' })
                .trim().split('\n').filter(Boolean);
            for (const window of windows)
                execFileSync('xdotool', ['windowfocus', '--sync', window], { env });
            if (windows.length)
                return;
        }
        throw new Error(`no window of the MiniBrowser of driver ${this.driver.pid} to focus`);
    }

    async close() {
        if (!this.engine.views.delete(this))
            return;
        try {
            await this.session.quit();
        } catch { /* the browser may be gone already */ }
        if (this.driver.exitCode === null && this.driver.signalCode === null) {
            const ended = new Promise(resolve => this.driver.once('exit', resolve));
            this.driver.kill();
            await ended;
        }
        // The browser's own processes may still be writing their caches as they end.
        try {
            rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
        } catch { /* a temporary folder left behind */ }
    }
}
