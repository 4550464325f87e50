// The page's side of the game, run before the runtime starts: the command
// line from the browser, the save in IndexedDB, the cut-down font.

// The save lives under /save, a folder of Emscripten's IndexedDB file system.
// It is read from the browser's database before the game starts, and every
// change the store makes (a flush writes, truncates or removes a file there)
// is written back right after the frame that made it, in one IndexedDB
// transaction, so that a page closed right after a coin was counted keeps it.
const broodySaveFolder = '/save';

// The game is made for phones: on a window wider than 2:3 (a laptop, a
// landscape tablet) it shows in a phone-shaped box of the window's height,
// centred, and the ad bands follow that box, not the window.
const broodyWidestShape = 2 / 3;

// The canvas's box in CSS pixels: the whole window when it is phone-shaped,
// else the widest phone shape that fits; with `shape` (width / height, the
// frame the game started with), that shape fitted into the window.
function broodyCanvasBox(shape) {
  const w = window.innerWidth;
  const h = window.innerHeight;
  const aspect = shape || Math.min(w / h, broodyWidestShape);
  const width = Math.min(w, h * aspect);
  return { width, height: shape ? width / aspect : h };
}

function broodyPlaceCanvas(box) {
  const canvas = document.getElementById('canvas');
  canvas.style.width = `${box.width}px`;
  canvas.style.height = `${box.height}px`;
}

// The device frame is the canvas's box in device pixels: the game picks its
// canvas for that shape and letterboxes it, crisp on high-density screens.
// The frame stays for the page's life; a resized window shows it fitted.
function broodyArguments() {
  const ratio = window.devicePixelRatio || 1;
  const box = broodyCanvasBox();
  const width = Math.max(1, Math.round(box.width * ratio));
  const height = Math.max(1, Math.round(box.height * ratio));
  broodyPlaceCanvas(box);
  window.addEventListener('resize', () => broodyPlaceCanvas(broodyCanvasBox(width / height)));
  const args = ['--frame', `${width}x${height}`, '--save', `${broodySaveFolder}/save.db`, '--assets', '/assets'];
  const language = (navigator.language || 'en').split('-')[0].toLowerCase();
  if (/^[a-z]{2,3}$/.test(language)) args.push('--lang', language);
  return args;
}

Module.arguments = broodyArguments();

// Text handed to the game: a malloc'ed UTF-8 copy the game frees.
Module.broodyText = (value) => {
  const size = lengthBytesUTF8(value) + 1;
  const out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
};

Module.broodySave = {
  scheduled: false,
  running: false,
  again: false,
  // Write-backs finished, for the page's tests.
  written: 0,
  changed() {
    if (this.scheduled) return;
    this.scheduled = true;
    // After the frame that made the change: the frame runs to its end before
    // any queued task.
    setTimeout(() => {
      this.scheduled = false;
      this.writeBack();
    }, 0);
  },
  // One write-back at a time; a change during one asks for another.
  writeBack() {
    if (this.running) {
      this.again = true;
      return;
    }
    this.running = true;
    FS.syncfs(false, (error) => {
      this.running = false;
      if (error) console.warn('save: cannot write to IndexedDB:', error);
      else this.written++;
      if (this.again) {
        this.again = false;
        this.writeBack();
      }
    });
  },
};

function broodyWatchSave() {
  const inSave = (path) => typeof path === 'string' && path.startsWith(broodySaveFolder + '/');
  const watch = (name, pathOf) => {
    const original = FS[name];
    FS[name] = function (...args) {
      const result = original.apply(this, args);
      if (inSave(pathOf(args))) Module.broodySave.changed();
      return result;
    };
  };
  watch('write', (args) => args[0] && args[0].path);
  watch('ftruncate', (args) => {
    const stream = FS.getStream(args[0]);
    return stream && stream.path;
  });
  watch('truncate', (args) => args[0]);
  watch('unlink', (args) => args[0]);
  watch('rename', (args) => args[1]);
}

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  ENV.BROODY_FONT = '/fonts/NotoSansCJK-game.otf';
  FS.mkdir(broodySaveFolder);
  FS.mount(IDBFS, {}, broodySaveFolder);
  addRunDependency('broody-save');
  FS.syncfs(true, (error) => {
    if (error) console.warn('save: cannot read from IndexedDB, starting fresh:', error);
    broodyWatchSave();
    removeRunDependency('broody-save');
  });
});

// Engine log lines are the game's diary, not page errors.
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.info(text);
