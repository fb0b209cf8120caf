// Plays the browser build in headless Chromium as a phone would: serves the site on 127.0.0.1,
// opens the plain link on a phone-sized touch screen, and by real touch events goes Play, the
// classic mode, the first ball and level 1, pauses and resumes it by Back, drags with a second
// finger down (which must not steer), drags the ball through level 1 to the win, closes the tab at the flag and checks that the coins and the unlock stayed;
// then the back navigation, a link, a start with the server stopped, a damaged store, EXIT, and
// the phone held sideways. Fails on any console error. Prints the first visit's time under
// network and CPU throttling.
//   node web_test.mjs SITE_DIR [OUT_DIR]
// OUT_DIR (default SITE_DIR-test) receives the screenshots and the measured figures.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, persistentPhoneContext, phone, phoneContext } from './browser.mjs';
import { firstVisitTimes } from './load_times.mjs';
import { serveSite, stopServer } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const out = path.resolve(process.argv[3] || site + '-test');
const frameWait = 20000;  // ms: generous, a slow machine must not fail the test

const failures = [];
let passed = 0;
const consoleErrors = [];
const gameLog = [];
const warnings = [];  // shown when the test fails

function check(ok, what) {
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  if (ok) passed++;
  else failures.push(what);
}

async function waitFor(page, what, predicate, arg) {
  try {
    await page.waitForFunction(predicate, arg, { timeout: frameWait, polling: 50 });
  } catch (e) {
    throw new Error('timed out waiting for ' + what);
  }
}

const frames = (page) => page.evaluate(() => Module.rollmazeFrames || 0);
const state = (page) => page.evaluate(() => Module.rollmazeState());

async function waitFrames(page, n) {
  const target = (await frames(page)) + n;
  await waitFor(page, n + ' frames', (t) => (Module.rollmazeFrames || 0) >= t, target);
}

async function waitScene(page, name) {
  await waitFor(page, 'scene ' + name, (n) => {
    const s = Module.rollmazeState();
    return s && s.scene === n;
  }, name);
  await waitFrames(page, 60);  // the scene's elements move in
}

// The canvas's pixel size and where its pixels are on the page.
async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, cssW: r.width, cssH: r.height, w: c.width, h: c.height };
  });
}

// A screen point of the game (pixels, origin bottom-left) as a point on the page.
function toPage(box, x, y) {
  return { x: box.left + (x * box.cssW) / box.w, y: box.top + ((box.h - y) * box.cssH) / box.h };
}

class Finger {
  constructor(cdp) {
    this.cdp = cdp;
  }
  send(type, p) {
    const touchPoints = p ? [{ x: p.x, y: p.y, id: 0, radiusX: 4, radiusY: 4, force: 1 }] : [];
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  down(p) { return this.send('touchStart', p); }
  move(p) { return this.send('touchMove', p); }
  up() { return this.send('touchEnd', null); }
}

async function tap(page, finger, name) {
  const s = await state(page);
  const o = s.objects.find((x) => x.name === name && x.activeInHierarchy && x.screenRect);
  if (!o) throw new Error(`no active "${name}" to tap in scene ${s.scene}`);
  const [x, y, w, h] = o.screenRect;
  const p = toPage(await canvasBox(page), x + w / 2, y + h / 2);
  await finger.down(p);
  await waitFrames(page, 3);
  await finger.up();
  await waitFrames(page, 3);
}

// The level 1 route of tools/scenes/level1_win.script, in world points, frame by frame.
function levelOneRoute() {
  const script = readFileSync(path.join(root, 'tools', 'scenes', 'level1_win.script'), 'utf8');
  return script.split('\n').map((l) => l.replace(/#.*/, '').trim().split(/\s+/))
    .filter((w) => w[1] === 'touchw')
    .map((w) => ({ frame: Number(w[0]), phase: w[2], x: Number(w[3]), y: Number(w[4]) }));
}

// The main camera's component in a scene file.
function cameraOf(scene) {
  const objects = JSON.parse(readFileSync(path.join(root, 'content', 'scenes', scene + '.json'), 'utf8'));
  const stack = Array.isArray(objects) ? [...objects] : [...(objects.objects || [])];
  while (stack.length) {
    const o = stack.pop();
    for (const c of o.components || []) if (c.type === 'Camera') return c;
    stack.push(...(o.children || []));
  }
  throw new Error('no camera in ' + scene);
}

// The part of the screen (game pixels, y up) a camera shows the world in: all of it, or for a
// camera kept clear of the banner the canvas's letterboxed area above the banner's strip, as the
// game's camera works it out.
function viewportOf(camera, w, h) {
  if (!camera.clearOfBanner) return { x: 0, y: 0, w, h };
  const scale = Math.min(w / 1080, h / 1920);
  const offX = (w - 1080 * scale) / 2, offY = (h - 1920 * scale) / 2;
  const bottom = Math.max(offY, Math.min((w * 50) / 400, h * 0.12));
  return { x: offX, y: bottom, w: 1080 * scale, h: Math.max(offY + 1920 * scale - bottom, 1) };
}

// Where the main camera shows a world point, as a point on the page.
function worldToPage(box, camera, eye, x, y) {
  const view = viewportOf(camera, box.w, box.h);
  const k = (2 * camera.orthographicSize) / view.h;
  return toPage(box, view.x + view.w / 2 + (x - eye[0]) / k, view.y + view.h / 2 + (y - eye[1]) / k);
}

// Where GamePlay's main camera shows world points now, as a function of (x, y) to a page point.
async function worldPointer(page) {
  const s = await state(page);
  const cam = s.objects.find((o) => o.activeInHierarchy && (o.components || []).includes('Camera'));
  if (!cam) throw new Error('no camera in GamePlay');
  const camera = cameraOf('GamePlay');
  const box = await canvasBox(page);
  return (x, y) => worldToPage(box, camera, cam.position, x, y);
}

// Stops early, the finger lifted, once `done()` holds.
async function dragThroughLevelOne(page, finger, done = () => false) {
  const at = await worldPointer(page);
  let last = null;
  for (const step of levelOneRoute()) {
    if (done()) {
      await finger.up();
      return;
    }
    if (last !== null) await waitFrames(page, Math.max(1, step.frame - last));
    last = step.frame;
    const p = at(step.x, step.y);
    if (step.phase === 'began') await finger.down(p);
    else if (step.phase === 'ended' || step.phase === 'cancelled') await finger.up();
    else await finger.move(p);
  }
}

// Level 1's drag made with a second finger down beside the first: the page's touches reach the
// game as two fingers, so neither steers. Gives how far the ball went (world units).
async function dragWithTwoFingers(page, cdp) {
  const at = await worldPointer(page);
  const ball = async () => (await state(page)).objects.find((o) => o.path === 'Ball').position;
  const before = await ball();
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
  const route = levelOneRoute().filter((step) => step.phase === 'moved').slice(0, 30);
  const second = at(before[0] + 2, before[1] + 2);
  await send('touchStart', [at(before[0], before[1])]);
  await waitFrames(page, 3);
  await send('touchStart', [at(before[0], before[1]), second]);
  await waitFrames(page, 3);
  for (const step of route) {
    await send('touchMove', [at(step.x, step.y), second]);
    await waitFrames(page, 1);
  }
  await send('touchEnd', []);
  await waitFrames(page, 10);
  const after = await ball();
  return Math.hypot(after[0] - before[0], after[1] - before[1]);
}

// Steers the ball along the level 1 route by the device's tilt alone, through Chromium's
// orientation override: toward the next point of the route, tilted from the rest angle, until
// `done()` holds. Resolves with whether it held.
async function tiltThroughLevelOne(page, cdp, rest, done) {
  const ballAt = async () => (await state(page)).objects.find((o) => o.path === 'Ball').position;
  const route = levelOneRoute();
  const start = await ballAt();
  const dx = route[0].x - start[0], dy = route[0].y - start[1];
  const points = [];
  for (const step of route) {
    const p = { x: step.x - dx, y: step.y - dy };
    const last = points[points.length - 1];
    if (!last || Math.hypot(p.x - last.x, p.y - last.y) >= 0.25) points.push(p);
  }
  const tilt = (gamma, beta) => cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta, gamma });
  let next = 0;
  const deadline = Date.now() + 120000;
  while (next < points.length && !done() && Date.now() < deadline) {
    const [x, y] = await ballAt();
    const target = points[next];
    const gap = Math.hypot(target.x - x, target.y - y);
    if (gap < 0.2) {
      next++;
      continue;
    }
    // Past the dead zone, more tilt the farther the point is.
    const degrees = 6 + 8 * Math.min(1, gap / 0.6);
    await tilt(rest.gamma + ((target.x - x) / gap) * degrees, rest.beta - ((target.y - y) / gap) * degrees);
    await waitFrames(page, 1);
  }
  await tilt(rest.gamma, rest.beta);
  return done();
}

// The stored values as the page's file system holds them, read with Python's SQLite.
async function storedValues(page) {
  const files = await page.evaluate(() => FS.readdir('/data').filter((n) => n.startsWith('prefs.sqlite3'))
    .map((n) => [n, Array.from(FS.readFile('/data/' + n))]));
  const dir = mkdtempSync(path.join(os.tmpdir(), 'rollmaze-web-'));
  try {
    for (const [name, bytes] of files) writeFileSync(path.join(dir, name), Buffer.from(bytes));
    const rows = execFileSync('python3', ['-c',
      'import json,sqlite3,sys; print(json.dumps(dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))))',
      path.join(dir, 'prefs.sqlite3')], { encoding: 'utf8' });
    return JSON.parse(rows);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// What `measure(pixels, width, height)` makes of the PNG `file`, run in the page on its decoded
// RGBA pixels (the picture stays in the page).
async function measurePng(page, file, measure) {
  const png = readFileSync(file).toString('base64');
  return page.evaluate(async ([data, source]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return (0, eval)('(' + source + ')')(g.getImageData(0, 0, c.width, c.height).data, c.width, c.height);
  }, [png, measure.toString()]);
}

// True when the picture is more than a blank or one-colour canvas: many colours, none covering
// nearly all of it.
function hasGameColours(page, file) {
  return measurePng(page, file, (px) => {
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4) {
      const key = ((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const top = Math.max(...counts.values());
    return counts.size >= 16 && top < 0.9 * (px.length / 4);
  });
}

// The rows of a screenshot that are mostly black, as bars around a game that does not fill the
// screen would leave.
function darkRows(page, file) {
  return measurePng(page, file, (px, width, height) => {
    const rows = [];
    for (let y = 0; y < height; y++) {
      let dark = 0;
      for (let x = 0; x < width; x++) {
        const i = 4 * (y * width + x);
        if (px[i] < 30 && px[i + 1] < 30 && px[i + 2] < 40) dark++;
      }
      if (dark * 2 > width) rows.push(y);
    }
    return rows;
  });
}

function watch(page) {
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
    if (m.type() === 'log') gameLog.push(m.text());
    if (m.type() === 'warning') warnings.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push('uncaught: ' + e.message + ' ' + e.stack));
}

// The longest frame's work (ms) while `action` runs.
async function longestFrameDuring(page, action) {
  await page.evaluate(() => {
    window.longestFrame = 0;
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { window.longestFrame = Math.max(window.longestFrame, performance.now() - start); };
  });
  await action();
  return page.evaluate(() => {
    delete Module.preMainLoop;
    delete Module.postMainLoop;
    return Math.round(window.longestFrame * 10) / 10;
  });
}

// Copies the built site's files into `dir` and returns it.
function cpSite(from, dir) {
  for (const name of readdirSync(from)) {
    if (statSync(path.join(from, name)).isFile()) copyFileSync(path.join(from, name), path.join(dir, name));
  }
  return dir;
}

// A page of the context with its touch finger.
async function openPage(context) {
  const page = await context.newPage();
  watch(page);
  const cdp = await context.newCDPSession(page);
  return { page, cdp, finger: new Finger(cdp) };
}

async function shown(page, name) {
  return (await state(page)).objects.some((o) => o.name === name && o.activeInHierarchy);
}

async function main() {
  mkdirSync(out, { recursive: true });
  let server = await serveSite(site);
  const port = server.address().port;
  // The plain link, as players get it: no stand-in ads (one on the way into level 1 would take
  // the drag's first touch).
  const url = `http://127.0.0.1:${port}/index.html`;
  const browser = await launchChromium();
  const figures = {};
  try {
    const context = await phoneContext(browser);
    const leftAlone = [];  // what the pages asked of other hosts: never fetched
    // A request dropped by a reload can no longer be answered: that is no fault.
    await context.route('**/*', (r) => {
      if (new URL(r.request().url()).hostname === '127.0.0.1') return r.continue().catch(() => {});
      leftAlone.push(r.request().url());
      return r.abort().catch(() => {});
    });
    let { page, finger, cdp } = await openPage(context);

    await page.goto(url);
    await waitFor(page, 'the first frame', () => !!Module.rollmazeFirstFrame);
    figures.firstFrameMs = Math.round(await page.evaluate(() => Module.rollmazeFirstFrame));
    await waitScene(page, 'MainMenu');
    const menuShot = path.join(out, 'main-menu.png');
    await page.screenshot({ path: menuShot });
    check(await hasGameColours(page, menuShot), 'the main menu draws in the game\'s colours');

    await tap(page, finger, 'Play');
    await waitScene(page, 'Mode Selection');
    await tap(page, finger, 'ClassicMode');
    await waitScene(page, 'Ball Selection');
    await tap(page, finger, '1');
    await waitScene(page, 'Level Selection');
    figures.enterLevelLongestFrameMs = await longestFrameDuring(page, async () => {
      await tap(page, finger, '1');
      await waitScene(page, 'GamePlay');
    });
    check(true, 'taps go Play, the classic mode, the first ball and level 1');
    figures.restartLongestFrameMs = await longestFrameDuring(page, async () => {
      await tap(page, finger, 'Restart');
      await waitScene(page, 'GamePlay');
    });
    console.log(`longest frame entering level 1: ${figures.enterLevelLongestFrameMs} ms, restarting it: ${figures.restartLongestFrameMs} ms`);

    // A phone's Back pauses the level, a second Back resumes it, and the page stays.
    const address = page.url();
    await page.evaluate(() => history.back());
    await waitFrames(page, 60);
    const paused = (await state(page)).timeScale < 0.001 && (await shown(page, 'PausePanel'));
    await page.evaluate(() => history.back());
    await waitFrames(page, 60);
    const resumed = (await state(page)).timeScale === 1;
    check(paused && resumed && page.url() === address && (await state(page)).scene === 'GamePlay',
          `Back pauses the level (${paused}), a second Back resumes it (${resumed}) on ${page.url()}`);

    const moved = await dragWithTwoFingers(page, cdp);
    check(moved < 0.05, `a drag with a second finger down does not steer the ball (it went ${moved.toFixed(3)})`);

    const logBefore = gameLog.length;
    const finished = () => gameLog.slice(logBefore).some((l) => /^-?\d+$/.test(l));
    await dragThroughLevelOne(page, finger, finished);
    for (let i = 0; i < 200 && !finished(); i++) await waitFrames(page, 1);
    check(finished(), 'the finish logs its rating counter: ' + JSON.stringify(gameLog.slice(logBefore)));
    await waitFor(page, 'the store saved', () => !Module.rollmazeSaving());
    const panelAtClose = (await state(page)).objects.some((o) => o.name === 'WinPanel' && o.activeInHierarchy);
    await page.close();  // the tab closed right at the flag, before the win panel
    ({ page, finger, cdp } = await openPage(context));
    await page.goto(url);
    await waitScene(page, 'MainMenu');
    const before = await storedValues(page);
    check(!panelAtClose && before.UnlockedLevelStandard === 1 && before['Totel Amount'] > 0,
          `a tab closed at the flag, before the win panel (${panelAtClose ? 'shown' : 'not shown'}), keeps the unlock: ` +
          JSON.stringify(before));

    await page.reload();
    await waitScene(page, 'MainMenu');
    const after = await storedValues(page);
    check(after['Totel Amount'] === before['Totel Amount'] && after.UnlockedLevelStandard === before.UnlockedLevelStandard,
          `a reload keeps the coins (${after['Totel Amount']}) and the unlock counter (${after.UnlockedLevelStandard})`);

    // The page's back navigation is the back key: on the main menu it asks whether to leave.
    const box = await canvasBox(page);
    await finger.down({ x: box.left + 4, y: box.top + 4 });  // a touch on nothing: the page may now keep history
    await finger.up();
    await waitFrames(page, 3);
    await page.evaluate(() => history.back());
    await waitFor(page, 'the exit panel', () => Module.rollmazeState().objects.some((o) => o.name === 'Yes' && o.activeInHierarchy));
    await page.keyboard.press('Escape');
    await waitFor(page, 'the main menu again', () => Module.rollmazeState().objects.some((o) => o.name === 'Play' && o.activeInHierarchy));
    check(true, 'the page\'s back navigation opens the exit panel and Escape closes it');

    const popup = context.waitForEvent('page', { timeout: frameWait });
    popup.catch(() => {});  // awaited below; a failed tap must not leave it unhandled
    await tap(page, finger, 'MoreGames');
    const tab = await popup;
    await tab.waitForLoadState();
    await tab.close();
    await page.bringToFront();  // a hidden page draws no frames
    check(leftAlone.length > 0 && leftAlone.every((u) => u.startsWith('https://')),
          'a link opens in a new tab, over https: ' + leftAlone.join(' '));

    // Days later, the server gone and the HTTP cache no help: the kept site starts with its progress.
    await waitFor(page, 'the service worker', () => !!navigator.serviceWorker.controller);
    await stopServer(server);
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.reload();
    await waitScene(page, 'MainMenu');
    figures.offlineFirstFrameMs = Math.round(await page.evaluate(() => Module.rollmazeFirstFrame));
    const offline = await storedValues(page);
    check(offline.UnlockedLevelStandard === before.UnlockedLevelStandard && offline['Totel Amount'] === before['Totel Amount'],
          `with the server stopped the page starts from its kept copy in ${figures.offlineFirstFrameMs} ms, progress intact`);
    server = await serveSite(site, port);

    // A damaged store is put aside and the game starts afresh, as on the desktop.
    await page.evaluate(() => new Promise((resolve, reject) => {
      for (const name of FS.readdir('/data')) if (name.startsWith('prefs.sqlite3')) FS.unlink('/data/' + name);
      FS.writeFile('/data/prefs.sqlite3', 'this is not a database');
      FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
    }));
    await page.reload();
    await waitScene(page, 'MainMenu');
    const files = await page.evaluate(() => FS.readdir('/data'));
    const fresh = await storedValues(page);
    check(files.some((n) => n.startsWith('prefs.sqlite3.damaged-')) && !('Totel Amount' in fresh),
          'a damaged store is put aside and the game starts afresh: ' + files.filter((n) => n[0] !== '.').join(' '));

    // A link may carry any query: the data folder and the quitting frame stay the page's own.
    await page.goto(url + '?data-dir=/tmp&frames=5');
    await waitScene(page, 'MainMenu');
    await waitFrames(page, 120);
    const kept = await page.evaluate(() => ({ data: FS.readdir('/data'), tmp: FS.readdir('/tmp') }));
    check(kept.data.includes('prefs.sqlite3') && !kept.tmp.includes('prefs.sqlite3'),
          'a page address naming a data folder or a last frame is not obeyed: ' + JSON.stringify(kept));

    // EXIT, then Yes: a card to play again, which starts the game again.
    await tap(page, finger, 'Exit');
    await waitFor(page, 'the exit panel', () => Module.rollmazeState().objects.some((o) => o.name === 'Yes' && o.activeInHierarchy));
    await waitFrames(page, 30);
    await tap(page, finger, 'Yes').catch(() => {});  // the game stops drawing frames once it has ended
    await page.waitForSelector('#thanks:not([hidden])', { timeout: frameWait });
    await page.screenshot({ path: path.join(out, 'thanks.png') });
    await page.click('#again');
    await waitScene(page, 'MainMenu');
    check(true, 'EXIT then Yes shows the thanks card, and its button plays again');
    await context.close();

    // Held sideways: the card asking to turn the phone, over the paused game.
    const sideways = await browser.newContext({
      viewport: { width: phone.height, height: phone.width }, deviceScaleFactor: phone.deviceScaleFactor,
      isMobile: true, hasTouch: true,
    });
    const side = await sideways.newPage();
    watch(side);
    await side.goto(url);
    await waitFor(side, 'the first frame', () => !!Module.rollmazeFirstFrame);
    await waitFrames(side, 10);
    const card = await side.evaluate(() => {
      const r = document.getElementById('turn').getBoundingClientRect();
      return { text: document.getElementById('turn').innerText, covers: r.width >= innerWidth && r.height >= innerHeight };
    });
    await side.screenshot({ path: path.join(out, 'landscape.png') });
    check(card.covers && /turn your phone/i.test(card.text), 'a phone held sideways shows the card to turn it: ' + JSON.stringify(card));
    await sideways.close();

    // A tall phone with a notch (360 x 780, safe-area insets 30 and 20): the level fills the
    // screen and its top bar stops short of the notch.
    const notched = await browser.newContext({
      viewport: { width: 360, height: 780 }, deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true,
    });
    const tall = await notched.newPage();
    watch(tall);
    const tallCdp = await notched.newCDPSession(tall);
    await tallCdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 30, bottom: 20 } });
    await tall.goto(url + '?scene=GamePlay');
    await waitScene(tall, 'GamePlay');
    await waitFrames(tall, 30);
    const tallShot = path.join(out, 'tall-notch.png');
    await tall.screenshot({ path: tallShot });
    const bar = (await state(tall)).objects.find((o) => o.path === 'Canvas/TopBar');
    const drawn = await tall.evaluate(() => document.getElementById('canvas').height);
    const barTop = bar.screenRect[1] + bar.screenRect[3];
    const blackRows = await darkRows(tall, tallShot);
    check(blackRows.length === 0 && Math.abs(barTop - (drawn - 30 * phone.deviceScaleFactor)) < 1,
          'a 360 x 780 phone with a notch is filled and the top bar stops short of the notch: '
          + JSON.stringify({ blackRows: blackRows.length, barTop, drawn }));
    await notched.close();

    // Tilt chosen on the settings, level 1 is won by the device's tilt alone.
    const tilted = await phoneContext(browser);
    const tiltPage = await tilted.newPage();
    watch(tiltPage);
    const tiltCdp = await tilted.newCDPSession(tiltPage);
    const tiltFinger = new Finger(tiltCdp);
    const rest = { beta: 35, gamma: -2 };  // as a player holds a phone
    await tiltCdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, ...rest });
    await tiltPage.goto(url);
    await waitScene(tiltPage, 'MainMenu');
    await tap(tiltPage, tiltFinger, 'Setting');
    await waitFrames(tiltPage, 60);
    await tap(tiltPage, tiltFinger, 'SteerDrag');
    await waitFrames(tiltPage, 10);
    await tiltPage.screenshot({ path: path.join(out, 'tilt-switch.png') });
    await tap(tiltPage, tiltFinger, 'Back');
    await waitFrames(tiltPage, 60);
    for (const [button, scene] of [['Play', 'Mode Selection'], ['ClassicMode', 'Ball Selection'], ['1', 'Level Selection'], ['1', 'GamePlay']]) {
      await tap(tiltPage, tiltFinger, button);
      await waitScene(tiltPage, scene);
    }
    const tiltLog = gameLog.length;
    const routeDone = await tiltThroughLevelOne(tiltPage, tiltCdp, rest,
                                                () => gameLog.slice(tiltLog).some((l) => /^-?\d+$/.test(l)));
    await waitFor(tiltPage, 'the win panel', () => Module.rollmazeState().objects.some((o) => o.name === 'WinPanel' && o.activeInHierarchy));
    await waitFor(tiltPage, 'the store saved', () => !Module.rollmazeSaving());
    const byTilt = await storedValues(tiltPage);
    check(routeDone && byTilt.tilt === 2 && byTilt.UnlockedLevelStandard === 1,
          'with TILT chosen, level 1 is won by the device\'s tilt alone: ' + JSON.stringify(byTilt));
    await tilted.close();

    // A new deploy (here a changed page script), once the browser checks for one, replaces the
    // kept copy: its cache in, the old out.
    const deployed = mkdtempSync(path.join(os.tmpdir(), 'rollmaze-deploy-'));
    const deployServer = await serveSite(cpSite(site, deployed));
    try {
      const deploy = await phoneContext(browser);
      const deployPage = await deploy.newPage();
      watch(deployPage);
      const deployUrl = `http://127.0.0.1:${deployServer.address().port}/index.html`;
      const kept = () => deployPage.evaluate(() => caches.keys());
      await deployPage.goto(deployUrl);
      await waitScene(deployPage, 'MainMenu');
      await waitFor(deployPage, 'the service worker', () => !!navigator.serviceWorker.controller);
      const first = await kept();
      writeFileSync(path.join(deployed, 'page.js'), readFileSync(path.join(deployed, 'page.js'), 'utf8') + '\n// deploy 2\n');
      execFileSync('python3', [path.join(root, 'tools', 'make_service_worker.py'),
                               path.join(root, 'platform', 'web', 'service-worker.js'), deployed]);
      await deployPage.reload();
      await waitScene(deployPage, 'MainMenu');
      // As the browser checks for a new deploy at its own pace.
      await deployPage.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      let second = first;
      for (let tries = 0; tries < 120 && (second.length !== 1 || second[0] === first[0]); tries++) {
        await new Promise((resolve) => setTimeout(resolve, 250));
        second = await kept();
      }
      await stopServer(deployServer);
      await deployPage.reload();
      await waitScene(deployPage, 'MainMenu');
      const script = await deployPage.evaluate(() => fetch('page.js').then((r) => r.text()));
      check(first.length === 1 && second.length === 1 && second[0] !== first[0] && script.endsWith('// deploy 2\n'),
            `a new deploy replaces the kept copy: ${first} -> ${second}, offline it is the new one`);
      await deploy.close();
    } finally {
      deployServer.close();
      rmSync(deployed, { recursive: true, force: true });
    }

    // Installable to the home screen, as Chromium judges it in a browser with a profile.
    const profile = mkdtempSync(path.join(os.tmpdir(), 'rollmaze-profile-'));
    try {
      const own = await persistentPhoneContext(profile);
      const ownPage = own.pages()[0] || (await own.newPage());
      watch(ownPage);
      await ownPage.goto(url);
      await waitScene(ownPage, 'MainMenu');
      await waitFor(ownPage, 'the service worker', () => !!navigator.serviceWorker.controller);
      const { installabilityErrors } = await (await own.newCDPSession(ownPage)).send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, 'Chromium finds the site installable: ' + JSON.stringify(installabilityErrors));
      await own.close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }

    // A browser that cannot unpack gzip gets the plain files.
    const plain = await phoneContext(browser);
    await plain.addInitScript(() => { delete window.DecompressionStream; });
    const old = await plain.newPage();
    watch(old);
    const asked = [];
    old.on('request', (r) => asked.push(path.basename(new URL(r.url()).pathname)));
    await old.goto(url);
    await waitScene(old, 'MainMenu');
    await waitFor(old, 'the rest of the content', () => Module.rollmazeContentReady());
    check(asked.includes('index.wasm') && asked.includes('rest.data') && !asked.some((n) => n.endsWith('.gz')),
          'without gzip unpacking the page plays from the plain files: ' + asked.join(' '));
    await plain.close();

    figures.throttledFirstVisitMs = await firstVisitTimes(browser, url);
    for (const [name, ms] of Object.entries(figures.throttledFirstVisitMs)) {
      console.log(`first visit to the main menu's first frame, ${name}: ${ms} ms`);
    }
  } finally {
    await browser.close();
    server.close();
  }
  check(consoleErrors.length === 0, 'no error on the console' + (consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''));
  writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error('web test: ' + e.message);
  if (consoleErrors.length) console.error('console errors: ' + consoleErrors.join(' | '));
  if (warnings.length) console.error('last console warnings:\n  ' + warnings.slice(-10).join('\n  '));
  process.exit(1);
});
