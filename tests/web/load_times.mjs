// First visits to the site under Chromium's network and CPU throttling, as a phone's first visit:
// the time from navigation to the main menu's first frame, each in a fresh browser context (no
// HTTP cache, no service worker). Measures only; the goals are read off the printed figures.
import { phoneContext } from './browser.mjs';

// DevTools' presets, in bytes a second and milliseconds of latency.
export const profiles = [
  { name: '4G', download: (9e6 * 0.9) / 8, upload: (1.5e6 * 0.9) / 8, latency: 60 * 2.75, cpu: 1 },
  { name: 'slow 4G, CPU 4x slower', download: (1.6e6 * 0.9) / 8, upload: (750e3 * 0.9) / 8, latency: 150 * 3.75, cpu: 4 },
];

// Resolves with { profile name: first frame in ms } for the page at `url`.
export async function firstVisitTimes(browser, url, timeoutMs = 120000) {
  const times = {};
  for (const p of profiles) {
    const context = await phoneContext(browser);
    try {
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: p.latency, downloadThroughput: p.download, uploadThroughput: p.upload,
      });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: p.cpu });
      await page.goto(url, { timeout: timeoutMs });
      await page.waitForFunction(() => window.Module && Module.rollmazeFirstFrame, null, { timeout: timeoutMs, polling: 100 });
      times[p.name] = Math.round(await page.evaluate(() => Module.rollmazeFirstFrame));
    } finally {
      await context.close();
    }
  }
  return times;
}
