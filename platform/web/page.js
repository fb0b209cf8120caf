// The page around the game: the stored progress in the browser's storage, sound and full screen
// after the first touch, the page's back navigation as the back key, leaving the tab or turning
// the phone sideways as losing focus, the loading bar, the content that loads behind the main
// menu, the service worker for offline starts, the device's tilt and vibration. The game itself
// (index.js) reads the Module set up here.
'use strict';
(function () {
  const dataDir = '/data';
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const progress = document.getElementById('progress');
  const saving = { running: false, again: false };
  const query = new URLSearchParams(location.search);
  const sideways = matchMedia('(orientation: landscape) and (pointer: coarse)');
  let storedStamp = '';
  // Set when the game's file calls touched the stored files; looked at after the frame.
  let storeTouched = true;
  // Frames since the stored files were last looked at, touched or not.
  let unlookedFrames = 0;
  let focusGainedPending = false;
  let fullscreenAsked = false;
  // The content beyond the main menu: 'waiting' until the first frame, 'loading', 'ready'.
  let rest = 'waiting';
  let tiltAsked = false;
  let tilt = null;  // the latest [beta, gamma] not yet given to the game
  // The game's functions may be called once it has drawn a frame.
  const gameUp = () => Module.rollmazeFrames > 0;

  // Names, sizes and change times of the stored files: a change means the game wrote.
  function storeStamp() {
    return FS.readdir(dataDir).filter((name) => name !== '.' && name !== '..').map((name) => {
      const stat = FS.stat(dataDir + '/' + name);
      return name + ':' + stat.size + ':' + stat.mtime.getTime();
    }).join('|');
  }

  // Marks the store touched whenever the game writes, truncates, renames or removes a file in it,
  // or makes one: reading the folder after every frame cost a tenth of a level's frame.
  function watchStore() {
    const inStore = (p) => typeof p === 'string' && (p === dataDir || p.startsWith(dataDir + '/'));
    const watch = (name, touches) => {
      const call = FS[name];
      FS[name] = function (...args) {
        if (touches(...args)) storeTouched = true;
        return call.apply(this, args);
      };
    };
    watch('write', (stream) => !stream || !stream.path || inStore(stream.path));
    watch('open', (p) => typeof p !== 'string' || inStore(p));
    for (const name of ['truncate', 'unlink', 'rmdir', 'mknod']) watch(name, (p) => typeof p !== 'string' || inStore(p));
    watch('ftruncate', () => true);
    watch('rename', (from, to) => inStore(from) || inStore(to));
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
  // No ad service fills a browser: the stand-in's test ads show only when the address asks.
  const queryAllowed = new Set(['seed', 'ads', 'network', 'scene', 'debug-draw']);
  function queryOptions() {
    const options = query.has('ads') ? [] : ['--ads', 'nofill'];
    for (const [name, value] of query) {
      if (!queryAllowed.has(name)) {
        console.warn('rollmaze: the page address option "' + name + '" is not one the page takes');
        continue;
      }
      options.push('--' + name);
      if (value !== '') options.push(value);
    }
    return options;
  }

  // The biggest files come gzipped as well, unpacked here: a plain static server sends files as
  // they are, and a phone's first visit would wait for three times the bytes. Without the
  // browser's decompression the plain files are fetched.
  const unpacks = typeof DecompressionStream === 'function';
  const fetched = new Map();  // file name -> [bytes so far, bytes in all], for the loading bar
  function showFetched() {
    let got = 0;
    let all = 0;
    for (const [g, a] of fetched.values()) {
      got += g;
      all += a;
    }
    if (all > 0) progress.value = got / all;
  }
  // The file `name` unpacked from name.gz, as a response.
  function fetchUnpacked(name) {
    return fetch(name + '.gz').then((response) => {
      if (!response.ok) throw new Error(name + '.gz: HTTP ' + response.status);
      const all = Number(response.headers.get('Content-Length')) || 0;
      let got = 0;
      const count = new TransformStream({
        transform(chunk, out) {
          got += chunk.byteLength;
          fetched.set(name, [got, all]);
          showFetched();
          out.enqueue(chunk);
        },
      });
      const body = response.body.pipeThrough(count);
      // A server that names .gz files' encoding has the browser unpack them already.
      const unpacked = /gzip/.test(response.headers.get('Content-Encoding') || '');
      return new Response(unpacked ? body : body.pipeThrough(new DecompressionStream('gzip')));
    });
  }
  function instantiateUnpacked(imports, receive) {
    const wasm = { headers: { 'Content-Type': 'application/wasm' } };
    fetchUnpacked('index.wasm')
      .then((r) => WebAssembly.instantiateStreaming(new Response(r.body, wasm), imports))
      .catch((e) => {
        console.warn('rollmaze: ' + e.message + '; fetching index.wasm as it is');
        return fetch('index.wasm').then((r) => WebAssembly.instantiateStreaming(new Response(r.body, wasm), imports));
      })
      .then((result) => receive(result.instance, result.module), (e) => stopped('the game could not be loaded: ' + e.message));
    return {};
  }

  // The phone's safe-area insets (a notch, a home bar) in the canvas's pixels, given to the game
  // after its first frame and whenever the page's size changes, so the top bar stays in sight.
  const insetProbe = document.createElement('div');
  insetProbe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; '
    + 'padding-top: env(safe-area-inset-top, 0px); padding-bottom: env(safe-area-inset-bottom, 0px)';
  document.body.appendChild(insetProbe);
  let insetsDue = true;
  let insetsGiven = '';
  addEventListener('resize', () => { insetsDue = true; });
  function giveInsets() {
    insetsDue = false;
    const style = getComputedStyle(insetProbe);
    const ratio = canvas.clientHeight > 0 ? canvas.height / canvas.clientHeight : devicePixelRatio;
    const insets = [style.paddingTop, style.paddingBottom].map((v) => (parseFloat(v) || 0) * ratio);
    if (insets.join(',') === insetsGiven) return;
    insetsGiven = insets.join(',');
    Module._RollmazeSafeInsets(insets[0], insets[1]);
  }

  // The rest of the content, fetched once the main menu is up. Until it is in, the game takes
  // no input: every other scene is in it.
  function loadRest() {
    rest = 'loading';
    const packed = unpacks ? fetchUnpacked('rest.data').then((r) => r.arrayBuffer()) : Promise.resolve(null);
    packed.catch(() => null).then((data) => {
      if (data) Module.getPreloadedPackage = (name) => (name === 'rest.data' ? data : null);
      const script = document.createElement('script');
      script.src = 'rest.data.js';
      script.onerror = () => console.error('rollmaze: the game\'s content could not be loaded; reload the page');
      document.body.appendChild(script);
    });
  }
  function holdInput(event) {
    if (rest !== 'ready') event.stopImmediatePropagation();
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
    askForTilt();
    const audio = audioContext();
    if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
    if (!history.state || !history.state.rollmaze) history.pushState({ rollmaze: true }, '');
    const root = document.documentElement;
    if (document.fullscreenElement || fullscreenAsked || !root.requestFullscreen) return;
    fullscreenAsked = true;  // one touch brings both a pointerup and a touchend
    root.requestFullscreen({ navigationUI: 'hide' }).then(lockPortrait, () => {}).finally(() => { fullscreenAsked = false; });
  }

  // The device's tilt, in degrees, to the game (which steers by it only when chosen). Some
  // browsers give it only after the user allowed it, asked at a touch.
  // Given to the game after its next frame: the page may read the tilt before the game is up.
  function onOrientation(event) {
    if (event.beta !== null && event.gamma !== null) tilt = [event.beta, event.gamma];
  }
  function askForTilt() {
    if (tiltAsked || typeof DeviceOrientationEvent === 'undefined') return;
    tiltAsked = true;
    if (typeof DeviceOrientationEvent.requestPermission !== 'function') return;
    DeviceOrientationEvent.requestPermission().then((answer) => {
      if (answer !== 'granted') console.warn('rollmaze: tilt steering was not allowed; drag to steer');
    }, () => {});
  }

  // The site kept for offline starts, once everything is in: its copies then come from the
  // browser's HTTP cache, not again over a phone's network while the game loads.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    // A registration the browser already holds is not checked again by register(): update() asks
    // whether a new deploy's service worker is there.
    navigator.serviceWorker.register('sw.js').then((r) => r.update())
      .catch((e) => console.warn('rollmaze: no offline start: ' + e));
  }

  // The packager's "(got/all)" for the content.
  function showProgress(text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) {
      fetched.set('content', [Number(m[1]), Number(m[2])]);
      showFetched();
    }
  }

  function stopped(why) {
    statusText.textContent = 'Rollmaze has ended (' + why + '). Reload the page to play again.';
    progress.hidden = true;
    status.hidden = false;
  }

  // Held sideways the game is paused as if left; upright it goes on.
  function onSideways() {
    if (!gameUp()) return;
    if (sideways.matches) {
      focusGainedPending = false;
      Module._RollmazeFocus(0);
    } else if (!document.hidden) {
      focusGainedPending = true;
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', dataDir].concat(queryOptions()),
    setStatus: showProgress,
    // Vibrates for `ms` milliseconds where the browser can (called by the game).
    rollmazeVibrate: (ms) => {
      if (navigator.vibrate) navigator.vibrate(ms);
    },
    preRun: [() => {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      addRunDependency('stored progress');
      FS.syncfs(true, (err) => {
        if (err) console.error('rollmaze: the stored progress could not be read from the browser: ' + err);
        storedStamp = storeStamp();
        watchStore();
        removeRunDependency('stored progress');
      });
    }],
    print: (line) => console.log(line),
    printErr: (line) => (line.startsWith('rollmaze: ') ? console.error(line) : console.warn(line)),
    onRuntimeInitialized: () => {
      status.hidden = true;
    },
    monitorRunDependencies: (left) => {
      if (left === 0 && rest === 'loading') {
        rest = 'ready';
        keepForOffline();
      }
    },
    rollmazeFrames: 0,  // frames drawn so far
    // Called by the game after each frame.
    rollmazeAfterFrame: () => {
      Module.rollmazeFrames++;
      if (!Module.rollmazeFirstFrame) {
        Module.rollmazeFirstFrame = performance.now();
        performance.mark('rollmaze-first-frame');
        if (rest === 'waiting') loadRest();
        if (sideways.matches) onSideways();
      }
      if (insetsDue) giveInsets();
      if (tilt) {
        Module._RollmazeTilt(tilt[0], tilt[1]);
        tilt = null;
      }
      // Once a second the files are looked at anyway, should a change have come another way.
      if (storeTouched || ++unlookedFrames >= 60) {
        storeTouched = false;
        unlookedFrames = 0;
        const stamp = storeStamp();
        if (stamp !== storedStamp) {
          storedStamp = stamp;
          saveStore();
        }
      }
      // A frame has seen the focus lost; now it may come back.
      if (focusGainedPending) {
        focusGainedPending = false;
        Module._RollmazeFocus(1);
      }
    },
    // The game ended: with status 0 (the player left) a card to play again, else what went wrong.
    rollmazeStopped: (exitStatus, why) => {
      saveStore();
      if (exitStatus === 0) {
        document.getElementById('thanks').hidden = false;
        return;
      }
      stopped(why);
    },
    // True once every scene's content is in.
    rollmazeContentReady: () => rest === 'ready',
    // True while stored progress is still on its way to the browser's storage.
    rollmazeSaving: () => saving.running || saving.again,
    // The game's state dump (as the desktop's `state` script command writes it); null before the
    // first frame.
    rollmazeState: () => (Module.rollmazeFrames ? JSON.parse(Module.UTF8ToString(Module._RollmazeStateDump())) : null),
  };

  // The game's links open in a new tab that cannot reach back into this one.
  if (unpacks) Module.instantiateWasm = instantiateUnpacked;

  const openWindow = window.open.bind(window);
  window.open = (url, target) => openWindow(url, target, 'noopener');

  // With a scene named in the address, that scene must be in before the game starts.
  if (query.has('scene')) {
    rest = 'loading';
    document.write('<script src="rest.data.js"><\/script>');
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'pointerdown', 'pointerup',
                      'mousedown', 'mouseup', 'keydown', 'keyup']) {
    window.addEventListener(type, holdInput, true);
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, onGesture, true);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('deviceorientation', onOrientation);
  sideways.addEventListener('change', onSideways);
  document.getElementById('again').addEventListener('click', () => location.reload());

  // Each back navigation is the back key, and the page stays: a second Back (resuming a paused
  // level) must not leave it.
  window.addEventListener('popstate', () => {
    if (gameUp()) Module._RollmazeBack();
    history.pushState({ rollmaze: true }, '');
  });

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  document.addEventListener('visibilitychange', () => {
    const audio = audioContext();
    if (document.hidden) {
      if (gameUp()) Module._RollmazeFocus(0);
      focusGainedPending = false;
      if (audio && audio.state === 'running') audio.suspend().catch(() => {});
      saveStore();
    } else {
      focusGainedPending = gameUp() && !sideways.matches;
      if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
    }
  });
})();
