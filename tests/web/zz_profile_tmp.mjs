import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, phoneContext } from './browser.mjs';
import { serveSite } from './serve.mjs';
const [site] = process.argv.slice(2);
function storeFile() {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'rollmaze-measure-'));
  const file = path.join(dir, 'prefs.sqlite3');
  execFileSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")
db.executemany("INSERT INTO prefs VALUES (?, ?)", [("Mode Selection", 3), ("LevelID", 116)])
db.commit()`, file]);
  const bytes = Array.from(readFileSync(file));
  rmSync(dir, { recursive: true, force: true });
  return bytes;
}
const server = await serveSite(path.resolve(site));
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium();
const context = await phoneContext(browser);
const page = await context.newPage();
await page.addInitScript(() => { window.__gl = {}; for (const P of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) for (const k of ['drawArrays', 'drawElements', 'bindTexture', 'bindFramebuffer', 'texSubImage2D', 'useProgram', 'uniformMatrix4fv', 'bufferSubData', 'bufferData']) { const f = P[k]; P[k] = function (...a) { window.__gl[k] = (window.__gl[k] || 0) + 1; return f.apply(this, a); }; } });
await page.goto(base + '?ads=nofill');
await page.waitForFunction(() => Module.rollmazeFirstFrame, null, { timeout: 60000 });
await page.evaluate((bytes) => new Promise((resolve, reject) => {
  for (const name of FS.readdir('/data')) if (name.startsWith('prefs.sqlite3')) FS.unlink('/data/' + name);
  FS.writeFile('/data/prefs.sqlite3', new Uint8Array(bytes));
  FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
}), storeFile());
await page.goto(base + '?ads=nofill&scene=GamePlay');
await page.waitForFunction(() => Module.rollmazeFrames > 2, null, { timeout: 60000 });
await page.evaluate(() => new Promise((r) => setTimeout(r, 3000)));
const g0 = await page.evaluate(() => ({ ...window.__gl, frames: Module.rollmazeFrames }));
await page.evaluate(() => new Promise((r) => setTimeout(r, 3000)));
const g1 = await page.evaluate(() => ({ ...window.__gl, frames: Module.rollmazeFrames }));
const fr = g1.frames - g0.frames; console.log('frames', fr, Object.keys(g1).filter((k) => k !== 'frames').map((k) => k + ' ' + ((g1[k] - (g0[k] || 0)) / fr).toFixed(1)).join(', '));
process.exit(0);
const cdp = await context.newCDPSession(page);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
await cdp.send('Profiler.start');
await page.evaluate(() => new Promise((resolve) => { const f = Module.rollmazeFrames; const t = () => (Module.rollmazeFrames - f >= 600 ? resolve() : setTimeout(t, 50)); t(); }));
const { profile } = await cdp.send('Profiler.stop');
const byId = new Map(profile.nodes.map((n) => [n.id, n]));
const self = new Map();
const dt = profile.timeDeltas;
for (let i = 0; i < profile.samples.length; i++) {
  const n = byId.get(profile.samples[i]);
  const name = n.callFrame.functionName || '(' + n.callFrame.url.split('/').pop() + ')';
  self.set(name, (self.get(name) || 0) + (dt[i] || 0));
}
// inclusive via parent links
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const incl = new Map();
for (let i = 0; i < profile.samples.length; i++) {
  if (byId.get(profile.samples[i]).callFrame.functionName === '(idle)') continue;
  const seen = new Set();
  for (let id = profile.samples[i]; id !== undefined; id = parent.get(id)) {
    const n = byId.get(id); if (!n) break; const name = n.callFrame.functionName || '(anon)';
    if (seen.has(name)) continue; seen.add(name);
    incl.set(name, (incl.get(name) || 0) + (dt[i] || 0));
  }
}
const top = (m, k) => [...m.entries()].filter(([n]) => !['(idle)', '(program)', '(root)', '(garbage collector)'].includes(n)).sort((a, b) => b[1] - a[1]).slice(0, k).map(([n, t]) => (t / 1000 / 600).toFixed(4) + ' ' + n).join('\n');
console.log('--- self ms/frame\n' + top(self, 30));
console.log('--- inclusive ms/frame\n' + top(incl, 45));
await browser.close(); server.close();
