// The browser build in Debian's headless Chromium, served compressed by
// scripts/web/serve.py as `make web-serve` serves it: the first frame comes
// after a small download and the rest while the title shows, a first launch
// reaches the field with its first lesson, taps break a visitor, the canvas
// shows the field and, after a resize, the whole frame again, the save
// survives a reload, and the page logs no error and no file the game looked
// for in vain. Prints the page's weight, the bytes
// before its first frame and in all, the time to its first interactive frame
// and to the field ready for a tap, and the field's frame time beside the
// native game's.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(here, '../../out/web');
const viewport = { width: 400, height: 720, deviceScaleFactor: 2, hasTouch: true };
// What the page may download before its first frame, and in all at 1x, in
// bytes as they come over the network (compressed, with their headers).
const firstFrameBudget = 1.5e6;
const wholeGameBudget = 4e6;
// What the game logs of a file it looked for and did not get.
const missingFile = /not found|cannot (load|decode|stream|read)|not a readable|no sprite frame/i;

// The English texts by key, so that the tests follow the strings file's
// wording: "key" = "value"; with \" \\ \n escapes.
const strings = new Map(
  [...readFileSync(path.resolve(here, '../../assets/Localized_en'), 'utf8').matchAll(/"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;/g)].map(
    ([, key, value]) => [key, value.replace(/\\(.)/g, (_, c) => (c === 'n' ? '\n' : c))],
  ),
);
const text = (key) => {
  assert.ok(strings.has(key), `no text ${key}`);
  return strings.get(key);
};
// A pattern for a long text: its start, up to a line break or a character
// that patterns read, then anything.
const opening = (key) => `${text(key).split(/[\n*?[\]\\"]/)[0]}*`;

let server;
let origin;
let browser;
let context;
let page;
const problems = [];
const figures = {};

// The page must come from an http origin: IndexedDB refuses pages without
// one. The project's own server serves it, compressed as the browser asks.
function serve() {
  server = spawn('/usr/bin/python3', [path.resolve(here, '../../scripts/web/serve.py'), '--port', '0', '--directory', site], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`serve.py ended with ${code}`)));
    readline.createInterface({ input: server.stdout }).once('line', (line) => resolve(line.trim().replace(/\/$/, '')));
  });
}

// Every response the page gets, from the browser's network events: its
// address, headers, the bytes that came over the network (encoded) and
// their size decoded, each with the time it arrived, on the clock of those
// events (seconds).
async function watchNetwork(target) {
  const cdp = await target.createCDPSession();
  const requests = new Map();
  const net = { requests, wallOffset: 0 };
  cdp.on('Network.requestWillBeSent', (e) => {
    net.wallOffset = e.wallTime - e.timestamp;
    requests.set(e.requestId, { url: e.request.url, sent: e.timestamp, chunks: [], headers: {}, encoded: null, finished: null });
  });
  cdp.on('Network.responseReceived', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
  });
  cdp.on('Network.dataReceived', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.chunks.push({ at: e.timestamp, encoded: e.encodedDataLength, decoded: e.dataLength });
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) Object.assign(r, { encoded: e.encodedDataLength, finished: e.timestamp });
  });
  await cdp.send('Network.enable');
  return net;
}

// Bytes over the network and decoded up to a time (all when none is given):
// a response finished by then counts whole, one under way its chunks so far.
function bytesBy(net, until = Infinity) {
  let encoded = 0;
  let decoded = 0;
  for (const r of net.requests.values()) {
    const chunks = r.chunks.filter((c) => c.at <= until);
    decoded += chunks.reduce((n, c) => n + c.decoded, 0);
    encoded += r.finished !== null && r.finished <= until ? r.encoded : chunks.reduce((n, c) => n + c.encoded, 0);
  }
  return { encoded, decoded };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One of the script driver's read-only queries, asked of the running game.
const ask = (line, target = page) =>
  target.evaluate((l) => JSON.parse(Module.ccall('broody_query', 'string', ['string'], [l])), line);
const shown = async (kind, pattern, target = page) =>
  (await ask(`find ${kind} "${pattern}"`, target)).nodes.filter((n) => n.shown);
const saved = async (key) => (await ask(`save get ${key}`)).value;

// Waits until check() gives something, asking again every 100 ms.
async function until(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// A canvas point (y up from the bottom-left corner) on the page: the game
// letterboxes itself inside the page's canvas box.
async function pagePoint(x, y, target = page) {
  const layer = (await ask(`find name "${(await ask('scene', target)).scene}"`, target)).nodes[0];
  const box = await target.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const k = Math.min(box.width / layer.width, box.height / layer.height);
  return [box.x + (box.width - layer.width * k) / 2 + x * k, box.y + (box.height - layer.height * k) / 2 + (layer.height - y) * k];
}

async function tap(node, how, target = page) {
  const [x, y] = await pagePoint(node.world[0] + node.world[2] / 2, node.world[1] + node.world[3] / 2, target);
  if (how === 'touch') await target.touchscreen.tap(x, y);
  else await target.mouse.click(x, y);
}

// Waits for the text, then taps the button until the text is gone (a dialog
// takes no taps while it pops out).
async function answer(text, button, how) {
  await until(`"${text}"`, async () => (await shown('text', text)).length > 0);
  await until(`"${text}" to close`, async () => {
    if ((await shown('text', text)).length === 0) return true;
    const buttons = await shown('text', button);
    if (buttons.length > 0) await tap(buttons[0], how);
    await sleep(300);
    return false;
  });
}

// Errors of the page and files the game missed go on the list of problems.
function listen(target) {
  target.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    else if (missingFile.test(m.text())) problems.push(`a file missed: ${m.text()}`);
  });
  target.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
}

let network;
async function open() {
  page = await context.newPage();
  await page.setViewport(viewport);
  listen(page);
  network = await watchNetwork(page);
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.Module && Module.broodyFirstFrame, { timeout: 60000 });
}

before(async () => {
  origin = await serve();
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox does not run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
  context = await browser.createBrowserContext();
  // The player allowed reminders.
  await context.overridePermissions(origin, ['notifications']);
  await open();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  const lines = Object.entries(figures).map(([k, v]) => `#   ${k}: ${v}`);
  if (lines.length) console.log(['# figures', ...lines].join('\n'));
  writeFileSync(path.resolve(here, '../../build/web/figures.json'), `${JSON.stringify(figures, null, 2)}\n`);
});

test('the page weighs what it loads', () => {
  const kb = (file) => Math.round(statSync(path.join(site, file)).size / 1024);
  figures['wasm KiB'] = kb('broody.wasm');
  figures['js KiB'] = kb('broody.js');
  figures['title pack KiB'] = kb('broody-title.data');
  figures['rest pack KiB'] = kb('broody-rest.data');
  figures['font KiB'] = Math.round(statSync(path.resolve(here, '../../build/web/font/NotoSansCJK-game.otf')).size / 1024);
  assert.ok(figures['wasm KiB'] > 0);
});

// The first frame needs the page, the runtime and the title's pack; the rest
// is asked for after it, and the whole game at 1x is that and the rest pack.
test('the first frame comes after at most 1.5 MB and the whole game is at most 4 MB', async () => {
  await until('the rest of the assets', () => page.evaluate(() => Module.broodyAssets.arrived), 60);
  const firstFrameWall = await page.evaluate(() => performance.timeOrigin + Module.broodyFirstFrame);
  const firstFrame = firstFrameWall / 1000 - network.wallOffset;
  const before = bytesBy(network, firstFrame);
  const whole = bytesBy(network);
  const kb = (n) => (n / 1000).toFixed(0);
  figures['bytes before the first frame kB (sent, decoded)'] = `${kb(before.encoded)}, ${kb(before.decoded)}`;
  figures['bytes of the whole game at 1x kB (sent, decoded)'] = `${kb(whole.encoded)}, ${kb(whole.decoded)}`;
  const requests = [...network.requests.values()];
  const rest = requests.find((r) => r.url.endsWith('/broody-rest.data'));
  assert.ok(rest, 'the rest pack was fetched');
  assert.ok(rest.sent >= firstFrame - 0.05, 'the rest pack is asked for after the first frame');
  assert.ok(before.encoded <= firstFrameBudget, `${before.encoded} bytes before the first frame`);
  assert.ok(whole.encoded <= wholeGameBudget, `${whole.encoded} bytes in all`);
  // Everything came compressed, the WebAssembly with the type browsers
  // compile while it downloads.
  for (const r of requests.filter((q) => q.url.startsWith(origin)))
    assert.match(r.headers['content-encoding'] || '', /^(br|gzip)$/, `${r.url} compressed`);
  const wasm = requests.find((r) => r.url.endsWith('/broody.wasm'));
  assert.equal(wasm.headers['content-type'], 'application/wasm');
  // No art of another density came with it: the 1x art serves this screen.
  assert.deepEqual(requests.filter((r) => /broody-\dx\.data$/.test(r.url)), []);
});

// The title draws from its own pack and waits for the rest before it leads
// on: held back, the rest leaves the title showing (its consent window
// working, a loading bar low over it), and once it is let through the game
// goes on to the field, with no file missed on the way.
test('the title waits for the rest of the assets, then leads on to the field', async () => {
  const own = await browser.createBrowserContext();
  const held = await own.newPage();
  await held.setViewport(viewport);
  listen(held);
  await held.setRequestInterception(true);
  let rest = null;
  held.on('request', (r) => {
    if (r.url().endsWith('/broody-rest.data')) rest = r;
    else r.continue();
  });
  await held.goto(`${origin}/index.html`);
  await held.waitForFunction(() => window.Module && Module.broodyFirstFrame, { timeout: 60000 });
  await until('the consent window', async () => (await shown('text', text('Agree'), held)).length > 0);
  await sleep(500);
  await tap((await shown('text', text('Agree'), held))[0], 'mouse', held);
  await until('the consent window to close', async () => (await shown('text', text('Agree'), held)).length === 0);
  await until('the rest asked for', () => rest);
  await sleep(2000);
  assert.equal((await ask('scene', held)).scene, 'DefaultLayer');
  assert.equal(await held.evaluate(() => Module.broodyAssets.arrived), false);
  // A bar low over the title says the game is still coming, and goes.
  const bar = () =>
    held.evaluate(() => {
      const r = document.getElementById('fetching-bar').getBoundingClientRect();
      return { shown: r.height > 0, top: r.top / window.innerHeight };
    });
  const waiting = await bar();
  assert.ok(waiting.shown && waiting.top > 0.8, `the bar at ${waiting.top} of the page's height`);
  await rest.continue();
  await until('the field', async () => (await ask('scene', held)).scene === 'GameLayer', 30);
  assert.equal((await bar()).shown, false);
  await own.close();
  await page.bringToFront();
});

// A screen of 1080 x 2400 pixels draws from the 2x art: its page fetches
// that art when the build packed it (WEB_DENSITIES), and nothing more when
// it did not (the 1x art serves then); no other density comes either way.
test('a dense screen fetches only the art of its density, when packed', async () => {
  const packed = (process.env.WEB_DENSITIES || '').split(/[\s;]+/).filter(Boolean);
  const own = await browser.createBrowserContext();
  const dense = await own.newPage();
  await dense.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, hasTouch: true });
  listen(dense);
  const fetched = [];
  dense.on('request', (r) => fetched.push(new URL(r.url()).pathname));
  await dense.goto(`${origin}/index.html`);
  await dense.waitForFunction(() => window.Module && Module.broodyAssets && Module.broodyAssets.arrived, { timeout: 60000 });
  const art = await dense.evaluate(() => ['2', '3'].filter((d) => Module.FS.analyzePath(`/assets/${d}x/board.png`).exists));
  await own.close();
  await page.bringToFront();
  const expected = packed.includes('2') ? ['2'] : [];
  assert.deepEqual(fetched.filter((f) => /broody-\dx\.data$/.test(f)), expected.map((d) => `/broody-${d}x.data`));
  assert.deepEqual(art, expected);
});

test('a first launch reaches the field with its first lesson', async () => {
  figures['first interactive frame ms'] = Math.round(await page.evaluate(() => Module.broodyFirstFrame));
  assert.equal(await saved('tutorial'), null);
  // The policy opens in a new tab of its own.
  await until('the consent window', async () => (await shown('text', text('privacy_policy'))).length > 0);
  const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
  await sleep(500);
  await tap((await shown('text', text('privacy_policy')))[0], 'mouse');
  const tab = await Promise.race([opened, sleep(5000)]);
  assert.ok(tab, 'a tab opened');
  assert.match(tab.url(), /^https:\/\//);
  // The new tab hid the game's page; back on it, the game carries on.
  await (await tab.page()).close();
  await page.bringToFront();
  await answer(text('consent_to_privacy_policy'), text('Agree'), 'mouse');
  await until('the field', async () => (await ask('scene')).scene === 'GameLayer');
  // The welcome, then the lesson that asks for a visitor to be knocked over.
  await answer(opening('tutorial1'), 'OK', 'touch');
  await answer(opening('tutorial2'), 'OK', 'touch');
  assert.ok((await saved('tutorial')) > 0, 'the tutorial step is saved');
  // Audio was allowed to start at the first tap.
  assert.equal(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state), 'running');
});

// A visitor well inside the field whose picture matches.
async function visitor(frame) {
  const charas = (await shown('tag', '1')).filter((n) => n.class === 'CharaSprite' && frame.test(n.frame));
  return charas.find((n) => n.world[0] > 60 && n.world[0] + n.world[2] < 580);
}

// Taps until something matches, looking again before each try (visitors
// walk); a tap lands low on the picture, over the feet.
async function tapUntil(what, target, done) {
  return until(what, async () => {
    const reached = await done();
    if (reached) return reached;
    const node = await target();
    if (node) await tap({ world: [node.world[0], node.world[1], node.world[2], node.world[3] * 0.5] }, 'touch');
    await sleep(400);
    return null;
  }, 30);
}

// A tap knocks a walking visitor over, a second tap turns it into a puff.
async function knockOver() {
  const puffs = (await visitor(/^mokumoku_/)) ? 1 : 0;
  await tapUntil('a visitor knocked over', () => visitor(/^chara\d+_\d+\.png$/), () => visitor(/^chara\d+_broken\.png$/));
  await tapUntil('a puff', () => visitor(/^chara\d+_broken\.png$/), async () => puffs === 0 && visitor(/^mokumoku_/));
}

test('taps break a visitor, and its coin is counted', async () => {
  const step = await saved('tutorial');
  await knockOver();
  await until('the tutorial to move on', async () => (await saved('tutorial')) !== step, 10);
  // The first puff leaves an egg and the lesson on coins and eggs; the next
  // ones leave coins, which a tap counts.
  await answer(opening('tutorial3'), 'OK', 'touch');
  await tapUntil('a coin counted', async () => (await visitor(/^coin\d_\d\.png$/)) || visitor(/^chara\d+_(\d+|broken)\.png$/),
    async () => (await saved('coin')) > 0);
});

test('Escape and Backspace are the back key', async () => {
  for (const key of ['Escape', 'Backspace']) {
    await page.keyboard.press(key);
    await until(`the quit dialog after ${key}`, async () => (await shown('text', text('ExitApp'))).length > 0, 5);
    await answer(text('ExitApp'), text('Back'), 'mouse');
  }
});

test('a hidden page is in the background: reminders wait as notifications, the return pauses', async () => {
  const reminders = () => page.evaluate(() => (Module.broodyReminders ? Module.broodyReminders.size : 0));
  assert.equal(await reminders(), 0);
  const other = await context.newPage();
  await other.bringToFront();
  await until('reminders scheduled', async () => (await reminders()) > 0, 5);
  await page.bringToFront();
  await until('reminders cancelled', async () => (await reminders()) === 0, 5);
  await other.close();
  // Back from the background, the game waits behind its pause screen.
  await answer(text('ResumeGame'), text('ResumeGame'), 'touch');
});

// Shares of a PNG's pixels, read in the page: for each name, of the pixels
// in its band of rows (fractions of the picture's height from the top),
// those where green leads (grass), blue and green lead red (sky) or every
// channel is under 16 (black).
function shares(target, png, bands) {
  return target.evaluate(
    async (data, wanted) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const tests = {
        grass: (r, gr, b) => gr > r && gr > b,
        sky: (r, gr, b) => b > r && gr > r,
        black: (r, gr, b) => r < 16 && gr < 16 && b < 16,
      };
      const band = (top, bottom, test) => {
        const rows = g.getImageData(0, Math.round(top * c.height), c.width, Math.round((bottom - top) * c.height)).data;
        let hits = 0;
        for (let i = 0; i < rows.length; i += 4) hits += test(rows[i], rows[i + 1], rows[i + 2]) ? 1 : 0;
        return hits / (rows.length / 4);
      };
      return Object.fromEntries(Object.entries(wanted).map(([name, [top, bottom]]) => [name, band(top, bottom, tests[name])]));
    },
    png.toString('base64'),
    bands,
  );
}

test('a screenshot of the canvas shows the field', async () => {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ type: 'png' });
  const shown = await shares(page, png, { grass: [0.62, 0.7], sky: [0.08, 0.12] });
  assert.ok(shown.grass > 0.6, `grass in ${shown.grass} of the field's band`);
  assert.ok(shown.sky > 0.6, `sky in ${shown.sky} of the sky's band`);
});

test('the field draws its frames in good time', async () => {
  const times = await mainLoopTimes(page, 180);
  const visitors = (await shown('tag', '1')).filter((n) => n.class === 'CharaSprite').length;
  figures['field frame ms (median, 95th)'] = `${times[90].toFixed(2)}, ${times[171].toFixed(2)} with ${visitors} visitors`;
  assert.ok(times[90] < 50, `a frame takes ${times[90]} ms`);
});

// The page's times from its navigation (ms): its first frame (the title),
// and the first frame on which the field takes a tap: the title has handed
// over to it and the fade is over.
async function fieldReady(p) {
  const field = await p.waitForFunction(
    () => {
      if (!window.Module || !Module.broodyFirstFrame) return false;
      const query = (line) => JSON.parse(Module.ccall('broody_query', 'string', ['string'], [line]));
      return query('scene').scene === 'GameLayer' && query('input').input && performance.now();
    },
    { polling: 'raf', timeout: 60000 },
  );
  return { title: Math.round(await p.evaluate(() => Module.broodyFirstFrame)), field: Math.round(await field.jsonValue()) };
}

// The time the page spends in each of its next `count` main-loop runs (the
// game's steps, its drawing and the canvas's trip to the screen), in ms, sorted.
function mainLoopTimes(p, count) {
  return p.evaluate(
    (n) =>
      new Promise((resolve) => {
        const spent = [];
        let start = 0;
        Module.preMainLoop = () => {
          start = performance.now();
        };
        Module.postMainLoop = () => {
          spent.push(performance.now() - start);
          if (spent.length === n) {
            Module.preMainLoop = Module.postMainLoop = undefined;
            resolve(spent.sort((a, b) => a - b));
          }
        };
      }),
    count,
  );
}

test('a reload keeps the tutorial step and the coins', async () => {
  const step = await saved('tutorial');
  const coins = await saved('coin');
  assert.ok(step > 0 && coins > 0, `tutorial ${step}, coins ${coins}`);
  // The save reaches IndexedDB right after the frame that flushed it.
  await until('the save written back', () => page.evaluate(() => Module.broodySave.written > 0 && !Module.broodySave.running && !Module.broodySave.scheduled));
  await page.reload();
  const ready = await fieldReady(page);
  figures['returning player: title shown, field ready for a tap (ms from navigation)'] = `${ready.title}, ${ready.field}`;
  assert.equal(await saved('tutorial'), step);
  assert.equal(await saved('coin'), coins);
});

// The save of a finished tutorial with fifteen visitors on the field, as
// bench_field_frame sets it up (perfume 1, their kinds and sizes), written by
// the native game's script driver; it carries the page's own version and
// privacy answers, so the title hands straight over to the field.
const tutorialDone = 1500; // tutorial::kEnd
const fieldSlots = 15;
async function fieldSave() {
  const keys = { version: 'string', save_line: 'bool', is_gdpr_user: 'bool', is_ccpa_user: 'bool', is_usa_user: 'bool' };
  const lines = [];
  for (const [key, type] of Object.entries(keys)) {
    const value = await saved(key);
    if (value !== null) lines.push(`save set ${key} ${type} ${JSON.stringify(String(value))}`);
  }
  lines.push('save set pass_gdpr_notice bool true', `save set tutorial int ${tutorialDone}`, 'save set s_food int 1', 'save set food_l_1 int 1');
  lines.push('save set coin int 12345', `save set s_last_time int ${Math.floor(Date.now() / 1000)}`);
  for (let i = 0; i < fieldSlots; i++) {
    lines.push(`save set s_type_${i} int ${1 + (i % 3)}`, `save set s_status_${i} int 1`, `save set s_big_${i} int ${1 + Math.floor((i % 5) / 4)}`);
  }
  const folder = mkdtempSync(path.join(os.tmpdir(), 'broody-field-'));
  try {
    const file = path.join(folder, 'save.db');
    execFileSync(path.resolve(here, process.env.BROODY_NATIVE), ['--script', '-'], { input: [`save ${file}`, ...lines].join('\n') });
    return readFileSync(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Puts the save into a browser context's IndexedDB, where the page's file
// system keeps /save: a first visit makes the database and its record of
// save.db, whose contents are then replaced from a page of the same origin
// that runs no game.
async function seed(ctx, bytes) {
  const visit = await ctx.newPage();
  await visit.goto(`${origin}/index.html`);
  await visit.waitForFunction(() => window.Module && Module.broodySave && Module.broodySave.written > 0, { timeout: 60000 });
  await visit.setRequestInterception(true);
  visit.on('request', (request) =>
    request.url().endsWith('/no-game') ? request.respond({ status: 200, contentType: 'text/html', body: '<!doctype html>' }) : request.continue(),
  );
  await visit.goto(`${origin}/no-game`);
  await visit.evaluate(
    (data) =>
      new Promise((resolve, reject) => {
        const opening = indexedDB.open('/save');
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
          const files = opening.result.transaction('FILE_DATA', 'readwrite');
          files.oncomplete = () => resolve();
          files.onerror = () => reject(files.error);
          const store = files.objectStore('FILE_DATA');
          const path = '/save/save.db';
          store.get(path).onsuccess = (e) => {
            const record = e.target.result;
            record.contents = new Uint8Array(data);
            record.timestamp = new Date();
            store.put(record, path);
            for (const side of ['-wal', '-shm', '-journal']) store.delete(path + side);
          };
        };
      }),
    [...bytes],
  );
  await visit.close();
}

// The page's field frame in the terms of bench_field_frame (a 640 x 1136
// frame, fifteen visitors, noon, the tutorial done), beside that bench's
// medians from this machine a moment ago, headless and in a window. The
// bench sends every visitor walking all the time; on the page they walk and
// rest as the game has them, and the footer band shows a house ad.
test('the field frame beside the native game', async () => {
  const bench = JSON.parse(readFileSync(path.resolve(here, process.env.BROODY_NATIVE_FRAME), 'utf8'));
  const native = (window) => {
    const run = bench.benchmarks.find((b) => b.aggregate_name === 'median' && b.name.includes(`/window:${window}/`));
    return run ? run.median_ms : NaN;
  };
  const bytes = await fieldSave();
  const ctx = await browser.createBrowserContext();
  try {
    await seed(ctx, bytes);
    const p = await ctx.newPage();
    // Noon where the page is now.
    const offset = 12 - new Date().getUTCHours();
    await p.emulateTimezone(offset === 0 ? 'Etc/GMT' : `Etc/GMT${offset > 0 ? '-' : '+'}${Math.abs(offset)}`);
    await p.setViewport({ width: 320, height: 568, deviceScaleFactor: 2, hasTouch: true });
    await p.goto(`${origin}/index.html`);
    await fieldReady(p);
    assert.match(await p.evaluate(() => Module.arguments.join(' ')), /--frame 640x1136\b/);
    await sleep(1000);
    const times = await mainLoopTimes(p, 300);
    const visitors = await p.evaluate(
      () => JSON.parse(Module.ccall('broody_query', 'string', ['string'], ['find tag "1"'])).nodes.filter((n) => n.shown && n.class === 'CharaSprite').length,
    );
    await p.close();
    const median = times[150];
    const beside = (ms) => `${ms.toFixed(2)} (${(median / ms).toFixed(2)}x)`;
    figures['field frame at 640x1136 (median ms): page, native headless, native window'] =
      `${median.toFixed(2)}, ${beside(native(0))}, ${beside(native(1))}; ${visitors} visitors on the page`;
    assert.equal(visitors, fieldSlots);
  } finally {
    await ctx.close();
    await page.bringToFront();
  }
});

// The display's paints forced to a rate: requestAnimationFrame answered on
// a timer of that period, each paint's time kept for the test.
function paintAt(rate) {
  const period = 1000 / rate;
  let next = performance.now();
  window.broodyPaints = { count: 0, last: 0 };
  window.requestAnimationFrame = (callback) => {
    next = Math.max(next + period, performance.now());
    return setTimeout(() => {
      window.broodyPaints.count++;
      window.broodyPaints.last = performance.now();
      callback(window.broodyPaints.last);
    }, next - performance.now());
  };
  window.cancelAnimationFrame = (id) => clearTimeout(id);
}

// The game's time counts 1/60 s steps: ten seconds are 600 of them whether
// the display paints 30, 60 or 120 times a second, within a step.
test('the game steps on a fixed clock whatever the paint rate', async () => {
  const counts = {};
  for (const rate of [30, 60, 120]) {
    const paced = await context.newPage();
    await paced.setViewport(viewport);
    await paced.evaluateOnNewDocument(paintAt, rate);
    await paced.goto(`${origin}/index.html`);
    await paced.waitForFunction(() => window.Module && Module.broodyFirstFrame, { timeout: 60000 });
    const reading = () =>
      paced.evaluate(() => ({
        steps: JSON.parse(Module.ccall('broody_query', 'string', ['string'], ['frames'])).frames,
        at: window.broodyPaints.last,
        paints: window.broodyPaints.count,
      }));
    // From a second into the play: the start-up's long first frames are
    // behind.
    await until('the game stepping', async () => (await reading()).steps > 0);
    await sleep(1000);
    const first = await reading();
    await sleep(10000);
    const last = await reading();
    await paced.close();
    const steps = last.steps - first.steps;
    const due = ((last.at - first.at) * 60) / 1000;
    const paints = ((last.paints - first.paints) * 1000) / (last.at - first.at);
    counts[rate] = `${steps} steps in ${((last.at - first.at) / 1000).toFixed(2)} s at ${paints.toFixed(1)} paints/s`;
    assert.ok(Math.abs(steps - due) <= 1, `${steps} steps where ${due.toFixed(2)} were due at ${rate} paints a second`);
    // Timers of a few milliseconds run late on a busy machine: 120 asked
    // gives 70 to 100, still past the game's 60 steps.
    const slowest = rate > 60 ? 66 : rate * 0.85;
    assert.ok(paints > slowest && paints < rate * 1.1, `paints at ${paints} a second, not ${rate}`);
  }
  figures['game steps in 10 s by paint rate'] = JSON.stringify(counts);
  await page.bringToFront();
});

// A landscape window shows the game in a phone-shaped box of the window's
// height, centred, the frame (and so the ad bands) sized by that box.
test('a landscape window shows the game in a phone-shaped box', async () => {
  const wide = await context.newPage();
  await wide.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  await wide.goto(`${origin}/index.html`);
  await wide.waitForFunction(() => window.Module && Module.broodyFirstFrame, { timeout: 60000 });
  const box = await wide.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, args: Module.arguments.join(' ') };
  });
  await wide.close();
  await page.bringToFront();
  assert.equal(box.height, 800);
  assert.ok(Math.abs(box.width / box.height - 2 / 3) < 0.01, `a box of ${box.width} x ${box.height}`);
  assert.ok(Math.abs(box.x + box.width / 2 - 640) < 1, `centred at ${box.x + box.width / 2}`);
  assert.match(box.args, /--frame 533x800\b/);
});

// The page puts only what changed on its canvas, but a resized window
// clears the canvas even when its box keeps its size (a taller window
// whose width decides the box): the next frame is put whole.
test('a resized window shows the whole frame again', async () => {
  const resized = await context.newPage();
  await resized.setViewport(viewport);
  await resized.goto(`${origin}/index.html`);
  await resized.waitForFunction(() => window.Module && Module.broodyFirstFrame, { timeout: 60000 });
  await sleep(500);
  const canvas = await resized.$('#canvas');
  const black = async () => (await shares(resized, await canvas.screenshot({ type: 'png' }), { black: [0, 1] })).black;
  const before = await black();
  const size = () => resized.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const was = await size();
  await resized.setViewport({ ...viewport, height: viewport.height + 80 });
  await sleep(500);
  const after = await black();
  const now = await size();
  await resized.close();
  await page.bringToFront();
  assert.equal(now, was, 'the canvas took another size');
  assert.ok(before < 0.1, `${before} of the title black before the resize`);
  assert.ok(after < 0.1, `${after} of the title black after the resize`);
});

// The desktop's fullscreen keys are the browser's in a page: the canvas keeps
// the size of its box, so the frame is not squeezed into it.
test('the fullscreen keys leave the page\'s canvas its size', async () => {
  const keys = await context.newPage();
  await keys.setViewport(viewport);
  await keys.goto(`${origin}/index.html`);
  await keys.waitForFunction(() => window.Module && Module.broodyFirstFrame, { timeout: 60000 });
  const size = () => keys.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  const was = await size();
  await keys.keyboard.press('F11');
  await sleep(300);
  const afterF11 = await size();
  await keys.keyboard.down('Alt');
  await keys.keyboard.press('Enter');
  await keys.keyboard.up('Alt');
  await sleep(300);
  const afterAltEnter = await size();
  await keys.close();
  await page.bringToFront();
  assert.equal(afterF11, was, 'F11 gave the canvas another size');
  assert.equal(afterAltEnter, was, 'Alt+Enter gave the canvas another size');
});

// A phone held sideways: the page may be zoomed by a pinch on the bands
// beside the game, but a pinch on the game is the game's two touches and
// leaves the page as it is.
test('a pinch zooms the page beside the game, not over it', async () => {
  const sideways = await context.newPage();
  await sideways.setViewport({ width: 800, height: 400, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await sideways.goto(`${origin}/index.html`);
  await sideways.waitForFunction(() => window.Module && Module.broodyFirstFrame, { timeout: 60000 });
  const box = await sideways.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, width: r.width };
  });
  const cdp = await sideways.createCDPSession();
  // Two fingers 20 pixels apart at x that move 80 pixels apart each.
  const pinch = async (x) => {
    const at = (spread) => [
      { x: x - spread, y: 200, id: 1 },
      { x: x + spread, y: 200, id: 2 },
    ];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(10) });
    for (let spread = 15; spread <= 90; spread += 5) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(spread) });
      await sleep(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(300);
    return sideways.evaluate(() => window.visualViewport.scale);
  };
  const overGame = await pinch(box.x + box.width / 2);
  const beside = await pinch(box.x / 2);
  await sideways.close();
  await page.bringToFront();
  assert.ok(box.x > 100, `a band of ${box.x} pixels beside the game`);
  assert.equal(overGame, 1, 'the page zoomed under a pinch over the game');
  assert.ok(beside > 1, 'the page did not zoom under a pinch beside the game');
});

test('the page logged no error', () => {
  assert.deepEqual(problems, []);
});
