// Debian's Chromium, headless, on this machine's closed network, with a phone's touch screen.
import { chromium } from 'playwright-core';

export const phone = { width: 360, height: 740, deviceScaleFactor: 2 };

function launchOptions() {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: !asRoot,  // Chromium refuses its sandbox to root
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--disable-gpu', '--autoplay-policy=user-gesture-required',
           // Nothing but the loopback address is looked up or reached.
           '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
  };
}

const phoneOptions = {
  viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.deviceScaleFactor,
  isMobile: true, hasTouch: true,
};

export function launchChromium() {
  return chromium.launch(launchOptions());
}

export function phoneContext(browser) {
  return browser.newContext(phoneOptions);
}

// A browser of its own with a profile in `dir`, as a person's browser is: not a private window.
export function persistentPhoneContext(dir) {
  return chromium.launchPersistentContext(dir, { ...launchOptions(), ...phoneOptions });
}
