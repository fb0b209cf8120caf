// The page around the game: the stored progress in the browser's storage, sound and full screen
// after the first touch, the page's back navigation as the back key, leaving the tab as losing
// focus. The game itself (index.js) reads the Module set up here.
'use strict';
(function () {
  const dataDir = '/data';
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const saving = { running: false, again: false };
  let storedStamp = '';
  let focusGainedPending = false;
  let fullscreenAsked = false;

  // Names, sizes and change times of the stored files: a change means the game wrote.
  function storeStamp() {
    return FS.readdir(dataDir).filter((name) => name !== '.' && name !== '..').map((name) => {
      const stat = FS.stat(dataDir + '/' + name);
      return name + ':' + stat.size + ':' + stat.mtime.getTime();
    }).join('|');
  }

  function saveStore() {
    if (saving.running) {
      saving.again = true;
      return;
    }
    saving.running = true;
    FS.syncfs(false, (err) => {
      saving.running = false;
      if (err) console.error('rollmaze: the stored progress could not be saved in the browser: ' + err);
      if (saving.again) {
        saving.again = false;
        saveStore();
      }
    });
  }

  // The page address's query adds command-line options: "?seed=1&debug-draw" gives
  // "--seed 1 --debug-draw". Only these: a link from anywhere must not pick the data folder, the
  // content, a script or when the game quits.
  const queryAllowed = new Set(['seed', 'ads', 'network', 'scene', 'debug-draw']);
  function queryOptions() {
    const options = [];
    for (const [name, value] of new URLSearchParams(location.search)) {
      if (!queryAllowed.has(name)) {
        console.warn('rollmaze: the page address option "' + name + '" is not one the page takes');
        continue;
      }
      options.push('--' + name);
      if (value !== '') options.push(value);
    }
    return options;
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function lockPortrait() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(() => {});
  }

  // Browsers give sound, full screen and history entries only in answer to the user (Escape is
  // no such answer).
  function onGesture(event) {
    if (event.key === 'Escape') return;
    const audio = audioContext();
    if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
    if (!history.state || !history.state.rollmaze) history.pushState({ rollmaze: true }, '');
    const root = document.documentElement;
    if (document.fullscreenElement || fullscreenAsked || !root.requestFullscreen) return;
    fullscreenAsked = true;  // one touch brings both a pointerup and a touchend
    root.requestFullscreen({ navigationUI: 'hide' }).then(lockPortrait, () => {}).finally(() => { fullscreenAsked = false; });
  }

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', dataDir].concat(queryOptions()),
    preRun: [() => {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      addRunDependency('stored progress');
      FS.syncfs(true, (err) => {
        if (err) console.error('rollmaze: the stored progress could not be read from the browser: ' + err);
        storedStamp = storeStamp();
        removeRunDependency('stored progress');
      });
    }],
    print: (line) => console.log(line),
    printErr: (line) => (line.startsWith('rollmaze: ') ? console.error(line) : console.warn(line)),
    onRuntimeInitialized: () => { status.hidden = true; },
    rollmazeFrames: 0,  // frames drawn so far
    // Called by the game after each frame.
    rollmazeAfterFrame: () => {
      Module.rollmazeFrames++;
      if (!Module.rollmazeFirstFrame) {
        Module.rollmazeFirstFrame = performance.now();
        performance.mark('rollmaze-first-frame');
      }
      const stamp = storeStamp();
      if (stamp !== storedStamp) {
        storedStamp = stamp;
        saveStore();
      }
      // A frame has seen the focus lost; now it may come back.
      if (focusGainedPending) {
        focusGainedPending = false;
        Module._RollmazeFocus(1);
      }
    },
    rollmazeStopped: (why) => {
      status.textContent = 'Rollmaze has ended (' + why + '). Reload the page to play again.';
      status.hidden = false;
    },
    // True while stored progress is still on its way to the browser's storage.
    rollmazeSaving: () => saving.running || saving.again,
    // The game's state dump (as the desktop's `state` script command writes it); null before the
    // first frame.
    rollmazeState: () => (Module.rollmazeFrames ? JSON.parse(Module.UTF8ToString(Module._RollmazeStateDump())) : null),
  };

  // The game's links open in a new tab that cannot reach back into this one.
  const openWindow = window.open.bind(window);
  window.open = (url, target) => openWindow(url, target, 'noopener');

  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, onGesture, true);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  window.addEventListener('popstate', () => {
    if (Module._RollmazeBack) Module._RollmazeBack();
  });

  document.addEventListener('visibilitychange', () => {
    const audio = audioContext();
    if (document.hidden) {
      if (Module._RollmazeFocus) Module._RollmazeFocus(0);
      focusGainedPending = false;
      if (audio && audio.state === 'running') audio.suspend().catch(() => {});
      saveStore();
    } else {
      focusGainedPending = !!Module._RollmazeFocus;
      if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
    }
  });
})();
