// Measures the browser build in headless Chromium on the phone screen of web_test.mjs (it
// tests nothing): the time from navigation to the first frame, and the time each frame takes in
// a level of a mode from its start (before an enemy can reach the ball), from a store set up with
// that mode and level.
//   node measure.mjs SITE_DIR MODE LEVEL_INDEX [FRAMES]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, phoneContext } from './browser.mjs';
import { serveSite } from './serve.mjs';

const [site, mode, level, count = '600'] = process.argv.slice(2);
if (!site || !mode || !level) {
  console.error('usage: node measure.mjs SITE_DIR MODE LEVEL_INDEX [FRAMES]');
  process.exit(2);
}

// A store holding only the mode and the level, made with Python's SQLite.
function storeFile() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'rollmaze-measure-'));
  const file = path.join(dir, 'prefs.sqlite3');
  execFileSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")
db.executemany("INSERT INTO prefs VALUES (?, ?)", [("Mode Selection", int(sys.argv[2])), ("LevelID", int(sys.argv[3]))])
db.commit()`, file, mode, level]);
  const bytes = Array.from(readFileSync(file));
  rmSync(dir, { recursive: true, force: true });
  return bytes;
}

// The page's clock ticks in 0.1 ms steps: the mean of the middle half tells finer than the median.
const stats = (v) => {
  const s = [...v].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  const mean = (part) => +(part.reduce((a, b) => a + b, 0) / part.length).toFixed(3);
  return { frames: s.length, mean: mean(s), median: +at(0.5).toFixed(2), middleMean: mean(s.slice(Math.floor(s.length / 4), Math.ceil(s.length * 3 / 4))), p95: +at(0.95).toFixed(2) };
};

const server = await serveSite(path.resolve(site));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium();
try {
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(base + '?ads=nofill');
  await page.waitForFunction(() => Module.rollmazeFirstFrame, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => Module.rollmazeFirstFrame);
  // Replaces the stored progress while the page stands still, then starts again in the level.
  await page.evaluate((bytes) => new Promise((resolve, reject) => {
    for (const name of FS.readdir('/data')) if (name.startsWith('prefs.sqlite3')) FS.unlink('/data/' + name);
    FS.writeFile('/data/prefs.sqlite3', new Uint8Array(bytes));
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), storeFile());
  await page.goto(base + '?ads=nofill&scene=GamePlay');
  await page.waitForFunction(() => Module.rollmazeFrames > 2, null, { timeout: 60000 });
  const frames = await page.evaluate((n) => new Promise((resolve) => {
    const work = [];
    const interval = [];
    let start = 0;
    let last = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => {
      const now = performance.now();
      work.push(now - start);
      if (last) interval.push(now - last);
      last = now;
      if (work.length === n) resolve({ work, interval });
    };
  }), Number(count));
  if (process.env.SHOT) await page.screenshot({ path: process.env.SHOT });
  console.log(JSON.stringify({ firstFrameMs: Math.round(firstFrameMs), frameWorkMs: stats(frames.work), frameIntervalMs: stats(frames.interval) }));
} finally {
  await browser.close();
  server.close();
}
