// The page's side of the game, run before the runtime starts: the command
// line from the browser, the save in IndexedDB, the game's assets and the
// cut-down font.

// The assets come in packs (scripts/web/pack-assets.py): the title's files
// and the font, which the game starts with, then the rest (and the art of
// the screen's density, when the build packed it), fetched after the first
// frame while the title shows. The title leads on to the game only once
// they have arrived (WebBrowser::assetsArrived).
// With `received`, each part of the pack is counted as it comes (its bytes
// as unpacked: the server may send them compressed).
function broodyFetchPack(name, received) {
  return fetch(name).then((response) => {
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    if (!received || !response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    const read = () =>
      reader.read().then((part) => {
        if (part.done) {
          const whole = new Uint8Array(length);
          let at = 0;
          for (const p of parts) {
            whole.set(p, at);
            at += p.length;
          }
          return whole.buffer;
        }
        parts.push(part.value);
        length += part.value.length;
        received(part.value.length);
        return read();
      });
    return read();
  });
}

// A pack is a 32-bit little-endian length, that much JSON naming the files
// and their sizes, then the files' bytes in that order. Gives the JSON.
function broodyUnpack(buffer) {
  const length = new DataView(buffer).getUint32(0, true);
  const header = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
  const files = header.files;
  let at = 4 + length;
  // No destructuring in the loop's head: emscripten's JavaScript optimizer
  // garbles it.
  for (const file of files) {
    const path = file[0];
    const size = file[1];
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(buffer, at, size));
    at += size;
  }
  return header;
}

// Fetched at once, beside the runtime; unpacked before the game starts.
const broodyTitlePack = broodyFetchPack('broody-title.data');

// The page's shell shows how far the rest has come
// (Module.broodyRestProgress, a fraction) and when it is there
// (Module.broodyRestArrived).
Module.broodyAssets = {
  arrived: false,
  // What the title's pack says of the others: the densities of art packed
  // besides 1x, and each pack's size.
  densities: [],
  sizes: {},
  // Fetches the rest after the first frame, and the art of the density the
  // frame draws from when it was packed; tries again after a failure.
  fetchRest() {
    const density = Module.ccall('broody_picture_density', 'number', [], []);
    const packs = ['broody-rest.data'];
    if (this.densities.includes(density)) packs.push(`broody-${density}x.data`);
    const total = packs.reduce((n, name) => n + (this.sizes[name] || 0), 0);
    let got = 0;
    const received = (bytes) => {
      got += bytes;
      if (total > 0 && Module.broodyRestProgress) Module.broodyRestProgress(Math.min(1, got / total));
    };
    Promise.all(packs.map((name) => broodyFetchPack(name, received)))
      .then((buffers) => {
        const art = buffers.slice(1).map(broodyUnpack);
        broodyUnpack(buffers[0]);
        // What was drawn from the 1x files is drawn again from this art.
        for (const pack of art)
          for (const file of pack.files)
            Module.ccall('broody_art_arrived', null, ['string'], [file[0].replace(/\/\dx\//, '/')]);
        this.arrived = true;
        if (Module.broodyRestArrived) Module.broodyRestArrived();
      })
      .catch((error) => {
        console.warn('assets: the rest could not be fetched, trying again:', error.message);
        setTimeout(() => this.fetchRest(), 3000);
      });
  },
};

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
  addRunDependency('broody-title');
  broodyTitlePack
    .then((buffer) => {
      const header = broodyUnpack(buffer);
      Module.broodyAssets.densities = header.densities || [];
      Module.broodyAssets.sizes = header.sizes || {};
      removeRunDependency('broody-title');
    })
    // The page's error handler says the game could not start.
    .catch((error) => setTimeout(() => {
      throw error;
    }));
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
