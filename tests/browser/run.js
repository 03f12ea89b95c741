// The browser version played in headless chromium from a local server:
//   node run.js WEB_DIR DESKTOP_BUILD [SHOTS_DIR]
// 1. the page reaches the lobby;  2. Memory's e2e script wins Memory;  3. a reload keeps the
// win in the browser's storage;  4. with the server stopped, a reload still plays (the service
// worker);  5. the lobby at a fixed seed is drawn as the desktop's headless program draws it.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Server, launch, Console, scriptOptions, readPageFile, run } = require('./harness');

const [web, desktop, shots] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!web || !desktop) {
  console.error('usage: node run.js WEB_DIR DESKTOP_BUILD [SHOTS_DIR]');
  process.exit(2);
}
const source = path.resolve(__dirname, '../..');
const here = __dirname;
const DATA = '/home/web_user/.local/share/wheelix';
const PROFILE = DATA + '/Saves/UserInfoWheelix.binary';
// The lobby's greeting is asked for once its entrance is under way.
const LOBBY = /ManagerSound: play lobby_greeting/;
const ENDED = /The program ended with exit code (\d+)/;

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'wheelix-browser-test-'));
// The page as a studio builds it with a catalogue address (the page's files, the address set
// in its index.html), and that catalogue, on a server of its own as it would be.
const withCatalogue = path.join(tmp, 'with-catalogue'), catalogueDir = path.join(tmp, 'catalogue');
fs.mkdirSync(withCatalogue);
fs.mkdirSync(catalogueDir);
for (const f of fs.readdirSync(web))
  if (f !== 'index.html') fs.symlinkSync(path.join(web, f), path.join(withCatalogue, f));
const catalogue = new Server({ '/': catalogueDir }, { 'Access-Control-Allow-Origin': '*' });
const server = new Server({ '/e2e/': path.join(source, 'games'), '/browser-tests/': here,
                            '/with-catalogue/': withCatalogue, '/': web });
const results = [];

// WHEELIX_BROWSER_ONLY=REGEX runs only the steps it names (those after the first depend on
// what the ones before leave in the browser's storage).
const only = process.env.WHEELIX_BROWSER_ONLY ? new RegExp(process.env.WHEELIX_BROWSER_ONLY) : null;

async function step(name, fn) {
  if (only && !only.test(name)) return;
  const t0 = Date.now();
  try {
    await fn();
    results.push([name, true]);
    console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push([name, false]);
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

// Differing pixels between two PNGs, counted in the page: a channel off by more than `tol`.
// With `inA`, `b` is compared with the part of `a` at that place ([x, y]) of its own size.
async function comparePngs(page, a, b, tol, inA) {
  return page.evaluate(async (a, b, tol, inA) => {
    const load = (b64) => new Promise((ok, bad) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = bad;
      img.src = 'data:image/png;base64,' + b64;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    const [x, y] = inA || [0, 0];
    if ((!inA && (ia.width !== ib.width || ia.height !== ib.height)) ||
        x + ib.width > ia.width || y + ib.height > ia.height)
      return { sizeA: [ia.width, ia.height], sizeB: [ib.width, ib.height] };
    const px = (img, x, y) => {
      const c = new OffscreenCanvas(ib.width, ib.height);
      const g = c.getContext('2d');
      g.drawImage(img, -x, -y);
      return g.getImageData(0, 0, ib.width, ib.height).data;
    };
    const pa = px(ia, x, y), pb = px(ib, 0, 0);
    let differ = 0, maxDelta = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let d = 0;
      for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(pa[i + k] - pb[i + k]));
      maxDelta = Math.max(maxDelta, d);
      if (d > tol) ++differ;
    }
    return { differ, total: pa.length / 4, maxDelta };
  }, a.toString('base64'), b.toString('base64'), tol, inA || null);
}

// From now on, the canvas is kept as it is whenever the program writes a screenshot, between
// two frames: the screenshot is the frame last shown (the window is gone once the script quits).
async function keepCanvasAtScreenshots(page) {
  await page.waitForFunction(() => typeof FS !== 'undefined' && FS.close, { timeout: 30000 });
  await page.evaluate(() => {
    const close = FS.close;
    window.canvasAt = {};
    FS.close = (stream) => {
      const written = (stream.flags & 3) !== 0, at = stream.path;
      const r = close(stream);
      if (written && /\.png$/.test(at))
        window.canvasAt[at] = [document.getElementById('canvas').toDataURL('image/png').split(',')[1],
                               (Module.wheelixCanvas || {}).presents || 0];
      return r;
    };
  });
}

// The program's screenshot `file` against the canvas kept at that moment: every pixel the
// same, after the whole first frame and the frames drawn in part since.
async function expectCanvasShows(page, file, canvasSize) {
  const frame = await readPageFile(page, file);
  const kept = await page.evaluate((f) => window.canvasAt[f], file);
  assert.ok(kept, 'the canvas was not kept at the screenshot');
  const png = Buffer.from(kept[0], 'base64'), presents = kept[1];
  assert.ok(presents > 0, 'no frame was put on the canvas in part');
  const size = (b) => [b.readUInt32BE(16), b.readUInt32BE(20)];
  const [cw, ch] = size(png), [fw, fh] = size(frame);
  if (canvasSize) assert.deepStrictEqual([cw, ch], canvasSize, 'the canvas is not the window');
  // The program's picture is letterboxed in the middle of a canvas of another shape.
  const d = await comparePngs(page, png, frame, 0, [Math.floor((cw - fw) / 2), Math.floor((ch - fh) / 2)]);
  assert.ok(d.total, `sizes: ${JSON.stringify(d)}`);
  assert.strictEqual(d.differ, 0, `${d.differ} of ${d.total} pixels of the canvas differ from the program's frame ` +
                     `(largest difference ${d.maxDelta}; ${presents} presents in part)`);
}

(async () => {
  const base = await server.start();
  const browser = await launch();
  const page = await browser.newPage();
  const log = new Console(page);
  const shot = async (name) => { if (shots) await page.screenshot({ path: path.join(shots, name) }); };

  await step('the page reaches the lobby', async () => {
    await page.goto(base + '?log=debug');
    await log.waitFor(LOBBY, 30000, 'the lobby');
    await new Promise((r) => setTimeout(r, 1500));
    await shot('lobby-1334x750.png');
    assert.deepStrictEqual(log.errors, [], 'errors on the page');
    // Drawn, not a blank canvas: the picture has many colours.
    const colours = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const g = document.createElement('canvas');
      g.width = 64; g.height = 36;
      const x = g.getContext('2d');
      x.drawImage(c, 0, 0, 64, 36);
      const d = x.getImageData(0, 0, 64, 36).data, seen = new Set();
      for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 4) * 256 + (d[i + 1] >> 4) * 16 + (d[i + 2] >> 4));
      return seen.size;
    });
    assert.ok(colours > 20, `the canvas shows ${colours} colours`);
  });

  const touchOf = async (p) => {
    const cdp = await p.target().createCDPSession();
    return (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  };
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));

  await step('a touch on Play goes on and starts the sound; Return opens a character', async () => {
    // Headless chromium lets a page play at once; a phone's browser does not: hold the sound
    // as such a browser does until the touch.
    const state = () => page.evaluate(() => AL.currentCtx.audioCtx.state);
    await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
    assert.strictEqual(await state(), 'suspended');
    log.clear();
    const touch = await touchOf(page);
    await touch('touchStart', [{ x: 667, y: 480, id: 1 }]);
    await pause(100);
    await touch('touchEnd', []);
    await log.waitFor(/Transition: Start/, 5000, 'the carousel after the tap on Play');
    await log.waitFor(/Audio: unlocked by the first touch/, 5000, 'the sound unlocked');
    assert.strictEqual(await state(), 'running');
    // The keyboard: Return opens the character in front of the carousel.
    await pause(2500);
    log.clear();
    await page.keyboard.press('Enter');
    await log.waitFor(/Transition: Start/, 5000, 'a character menu on Return');
  });

  await step('two fingers play two piano keys at once', async () => {
    const p = await browser.newPage();
    const l = new Console(p);
    await p.goto(base + '?scene=Piano&seed=1');
    await l.waitFor(/Desplegable SetMode/, 30000, 'the piano');
    await pause(3000);
    const touch = await touchOf(p);
    await touch('touchStart', [{ x: 757, y: 283, id: 9 }]);  // its Play button
    await pause(100);
    await touch('touchEnd', []);
    await pause(3000);
    l.clear();
    const first = { x: 177, y: 640, id: 1 }, second = { x: 597, y: 640, id: 2 };
    await touch('touchStart', [first]);
    await pause(150);
    await touch('touchStart', [first, second]);  // the first finger still down
    await pause(150);
    await touch('touchEnd', []);
    await pause(1000);
    const keys = l.lines.filter((x) => /Key pressed in controller/.test(x));
    await p.close();
    assert.deepStrictEqual(keys, ['Key pressed in controller: 0', 'Key pressed in controller: 3']);
  });

  await step("the language is the browser's, through the desktop's guess table", async () => {
    // A fresh browser each time: a saved profile keeps the language chosen before.
    for (const [list, code] of [[['es-MX', 'en-US'], 'la'], [['fr-FR', 'de'], 'fr'], [['xx', 'de'], 'en']]) {
      const fresh = await launch();
      const p = await fresh.newPage();
      const l = new Console(p);
      await p.evaluateOnNewDocument((list) => {
        Object.defineProperty(navigator, 'languages', { get: () => list });
      }, list);
      await p.goto(base);
      const line = await l.waitFor(/Final language: /, 30000, 'the language');
      await fresh.close();
      assert.strictEqual(line, 'Final language: ' + code, list.join(','));
    }
  });

  await step('the picture follows the window: a phone turned, a tablet', async () => {
    const p = await browser.newPage();
    const l = new Console(p);
    await p.goto(base);
    await l.waitFor(/Transition: Load completed/, 30000, 'the lobby');
    for (const [width, height] of [[390, 844], [1024, 768]]) {
      await p.setViewport({ width, height, deviceScaleFactor: 1 });
      await pause(1500);
      // The canvas is the window, and the program drew into all of it (no stretched old frame:
      // its pixels are the window's).
      const got = await p.evaluate(() => {
        const c = document.getElementById('canvas');
        return [c.width, c.height, innerWidth, innerHeight];
      });
      assert.deepStrictEqual(got, [width, height, width, height]);
      // Held upright, a phone shows the turning phone above the picture, and lets taps through.
      const turn = await p.evaluate(() => {
        const t = getComputedStyle(document.getElementById('turn'));
        return [t.display, t.pointerEvents];
      });
      assert.deepStrictEqual(turn, [height > width ? 'flex' : 'none', 'none'], `the turn hint at ${width}x${height}`);
      if (shots) await p.screenshot({ path: path.join(shots, `lobby-resized-${width}x${height}.png`) });
    }
    await p.close();
  });

  const memory = path.join(source, 'games/memory/e2e/win.script');
  await step("Memory's e2e script wins Memory", async () => {
    const { params } = scriptOptions(memory);
    params.set('script', 'e2e/memory/e2e/win.script');
    params.set('log', 'debug');
    log.clear();
    await page.goto(base + '?' + params);
    const end = await log.waitFor(ENDED, 240000, 'the end of the script');
    assert.strictEqual(end.match(ENDED)[1], '0', 'the script failed:\n' + log.lines.filter((l) => /rror|FAIL|fail/.test(l)).join('\n'));
    assert.ok(log.lines.some((l) => /Main: OnEndLevel Memory won/.test(l)), 'Memory was not won');
    // The save after the win reached IndexedDB.
    await page.waitForFunction(() => (Module.wheelixFlushes || 0) > 0, { timeout: 10000 });
    assert.ok(!log.lines.some((l) => /browser's storage refused/.test(l)), 'a flush failed');
  });

  await step('a tab closed as soon as Memory is won keeps the win', async () => {
    const { params } = scriptOptions(memory);
    params.set('script', 'e2e/memory/e2e/win.script');
    params.set('log', 'debug');
    const fresh = await launch();
    const p = await fresh.newPage();
    const l = new Console(p);
    await p.goto(base + '?' + params);
    await l.waitFor(/Main: OnEndLevel Memory won/, 240000, 'the win');
    await p.close();
    const q = await fresh.newPage();
    const m = new Console(q);
    await q.goto(base + '?log=debug');
    await m.waitFor(LOBBY, 30000, 'the lobby after the tab was closed');
    const file = path.join(tmp, 'profile-closed.binary');
    fs.writeFileSync(file, await readPageFile(q, PROFILE));
    run(path.join(desktop, 'tools/profile_check'), [file, '--won', 'Memory']);
    await fresh.close();
  });

  await step('a reload shows the win kept', async () => {
    log.clear();
    await page.goto(base + '?log=debug');
    await log.waitFor(LOBBY, 30000, 'the lobby after the reload');
    // Reading the saved files in must not set off a flush of the half-read folder.
    assert.ok(!log.lines.some((l) => /syncfs operations in flight/.test(l)), 'a flush while the store was read');
    const saved = await readPageFile(page, PROFILE);
    const file = path.join(tmp, 'profile.binary');
    fs.writeFileSync(file, saved);
    // The desktop's own reader of the save file says Memory is won.
    run(path.join(desktop, 'tools/profile_check'), [file, '--won', 'Memory']);
  });

  // A browser takes up a new build only when the worker's bytes change, so its cache name must
  // carry the build's own files: a placeholder left in it keeps every player on the first build.
  await step('the service worker is stamped with this build', async () => {
    const sw = fs.readFileSync(path.join(web, 'service-worker.js'), 'utf8');
    assert.ok(!/@[A-Z]+@/.test(sw), 'a placeholder was left in the service worker');
    assert.match(sw, /const VERSION = '[0-9.]+-[0-9a-f]{16}';/);
  });

  // What every player downloads: the program alone, without the names and debug sections a
  // stray -g flag of the desktop build keeps (once more than half of the .wasm).
  await step('the page carries no debug sections', async () => {
    const wasm = fs.readFileSync(path.join(web, 'wheelix.wasm'));
    let at = 8;
    const leb = () => { let v = 0, shift = 0, b; do { b = wasm[at++]; v += (b & 0x7f) * 2 ** shift; shift += 7; } while (b & 0x80); return v; };
    const custom = [];
    while (at < wasm.length) {
      const id = wasm[at++], size = leb(), end = at + size;
      if (id === 0) { const n = leb(); custom.push(wasm.toString('utf8', at, at + n)); }
      at = end;
    }
    assert.deepStrictEqual(custom.filter((n) => n === 'name' || n.startsWith('.debug')), []);
  });

  await step('a reload with the server stopped still plays', async () => {
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
      return reg.active.state;
    });
    await server.stop();
    try {
      log.clear();
      await page.reload();
      await log.waitFor(LOBBY, 30000, 'the lobby offline');
      // And it is the same profile: still won.
      const saved = await readPageFile(page, PROFILE);
      const file = path.join(tmp, 'profile-offline.binary');
      fs.writeFileSync(file, saved);
      run(path.join(desktop, 'tools/profile_check'), [file, '--won', 'Memory']);
    } finally {
      await server.start();
    }
  });

  await step('a failed flush is logged, and the next save goes through', async () => {
    log.clear();
    const flushes = await page.evaluate(() => Module.wheelixFlushes || 0);
    await page.evaluate((dir) => {
      window.realReconcile = IDBFS.reconcile;
      IDBFS.reconcile = (src, dst, done) => done(new Error('QuotaExceededError'));
      FS.writeFile(dir + '/probe.txt', 'one');
    }, DATA);
    await log.waitFor(/Storage: the browser's storage refused the save \(QuotaExceededError\)/, 5000, 'the failure in the log');
    await page.evaluate((dir) => {
      IDBFS.reconcile = window.realReconcile;
      FS.writeFile(dir + '/probe.txt', 'two');
    }, DATA);
    await page.waitForFunction((n) => Module.wheelixFlushes >= n + 2, { timeout: 5000 }, flushes);
    assert.strictEqual(log.lines.filter((l) => /refused the save/.test(l)).length, 1);
  });

  // A script of this folder played to its end in a browser of its own, at seed 1, with the
  // canvas kept at each of its screenshots.
  const playScript = async (name) => {
    const fresh = await launch();
    const p = await fresh.newPage();
    const l = new Console(p);
    await p.goto(base + '?seed=1&script=browser-tests/' + name);
    await keepCanvasAtScreenshots(p);
    const end = await l.waitFor(ENDED, 60000, name);
    assert.strictEqual(end.match(ENDED)[1], '0', name + ' failed');
    return { fresh, p };
  };

  await step("the lobby at a fixed seed is the desktop's picture", async () => {
    // The same script on both, on the simulated clock: the same frame, drawn by the same code.
    const script = path.join(here, 'lobby.script');
    const desk = path.join(tmp, 'desktop');
    fs.mkdirSync(desk);
    run(path.join(desktop, 'wheelix'), ['--headless', '--seed', '1', '--data-dir', path.join(desk, 'data'),
      '--cache-dir', path.join(desk, 'cache'), '--script', script], { cwd: desk });
    const { fresh, p } = await playScript('lobby.script');
    const ours = await readPageFile(p, '/lobby.png');
    const theirs = fs.readFileSync(path.join(desk, 'lobby.png'));
    if (shots) fs.writeFileSync(path.join(shots, 'lobby-program-framebuffer.png'), ours);
    const d = await comparePngs(p, ours, theirs, 8);
    // And the page shows that frame.
    await expectCanvasShows(p, '/lobby.png');
    await fresh.close();
    assert.ok(d.total, `sizes differ: ${JSON.stringify(d)}`);
    const share = d.differ / d.total;
    console.log(`     ${d.differ} of ${d.total} pixels differ by more than 8 of 255 ` +
                `(${(100 * share).toFixed(3)}%), largest difference ${d.maxDelta}`);
    assert.ok(share < 0.005, 'more than 0.5% of the pixels differ');
  });

  await step('resized, the canvas shows the frames drawn since, pixel for pixel', async () => {
    const { fresh, p } = await playScript('resized.script');
    await expectCanvasShows(p, '/resized.png', [844, 390]);
    await fresh.close();
  });

  await step('a hidden page draws nothing and is silent, but keeps its time; seen again, it draws', async () => {
    const p = await browser.newPage();
    const l = new Console(p);
    await p.goto(base + '?log=debug');
    await l.waitFor(/Transition: Load completed/, 30000, 'the lobby');
    await pause(1500);
    // Every picture put on the canvas, by the program's present or SDL's.
    await p.evaluate(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      window.puts = 0;
      CanvasRenderingContext2D.prototype.putImageData = function (...a) { ++window.puts; return put.apply(this, a); };
    });
    const now = () => p.evaluate(() => ({ frames: Module.wheelixLoop.frames, puts: window.puts,
                                          audio: AL.currentCtx.audioCtx.state }));
    // What the browser does when the tab is put away or comes back.
    const hide = (hidden) => p.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => hidden ? 'hidden' : 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const before = await now();
    await pause(1000);
    const seen = await now();
    assert.ok(seen.puts > before.puts, 'the lobby is not drawn at all');
    assert.strictEqual(seen.audio, 'running');
    await hide(true);
    await l.waitFor(/Loop: the page is hidden/, 5000, 'the loop told of it');
    const a = await now();
    await pause(2000);
    const b = await now();
    assert.strictEqual(b.puts - a.puts, 0, 'drawn while hidden');
    assert.ok(b.frames > a.frames, 'no frame ran while hidden: the time stood still');
    assert.strictEqual(b.audio, 'suspended', 'heard while hidden');
    await hide(false);
    await pause(1000);
    const c = await now();
    assert.ok(c.puts > b.puts, 'not drawn again once seen');
    assert.strictEqual(c.audio, 'running', 'silent once seen');
    await p.close();
  });

  // A file the program writes, once it is there.
  const pageFile = async (p, file, ms) => {
    await p.waitForFunction((f) => FS.analyzePath(f).exists, { timeout: ms }, file);
    return readPageFile(p, file);
  };
  const centre = (dump, suffix) => {
    const o = dump.objects.find((x) => (x.path || '').endsWith(suffix));
    assert.ok(o && o.rect, `${suffix} is not drawn`);
    return { x: o.rect[0] + o.rect[2] / 2, y: o.rect[1] + o.rect[3] / 2 };
  };

  await step('a link asks the gate first, then opens in a new tab that cannot reach back', async () => {
    const fresh = await launch();
    const p = await fresh.newPage();
    const l = new Console(p);
    await p.goto(base + '?seed=1&lang=en&scene=Menu&script=browser-tests/gate.script&log=debug');
    const menu = JSON.parse(await pageFile(p, '/menu.json', 60000));
    const opened = [];
    fresh.on('targetcreated', (t) => { if (t.type() === 'page') opened.push(t); });
    // Taps as a person's: the browser lets a page open a tab only right after one.
    const web = centre(menu, 'Desplegable/Language/Web');
    await p.mouse.click(web.x, web.y);
    const gate = JSON.parse(await pageFile(p, '/gate.json', 30000));
    assert.deepStrictEqual(opened, [], 'a tab opened before the gate was answered');
    const words = gate.objects.find((x) => (x.path || '').endsWith('ParentalControl/Panel/Challenge'));
    const digits = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
    const code = words.text.split(/\W+/).map((w) => digits.indexOf(w) + 1).filter((d) => d > 0);
    assert.ok(code.length >= 3, `the challenge "${words.text}"`);
    const tab = fresh.waitForTarget((t) => t.type() === 'page' && t.opener() === p.target(), { timeout: 10000 });
    for (const d of code) {
      const b = centre(gate, 'Numbers/Number' + d);
      await p.mouse.click(b.x, b.y);
      await pause(300);
    }
    const t = await tab;
    const q = await t.page();
    await q.waitForFunction(() => document.readyState === 'complete', { timeout: 10000 });
    // The program's own privacy page, served beside the page (it is kept offline too).
    assert.strictEqual(q.url(), base + 'privacy/en.html');
    assert.match(await q.title(), /\S/);
    assert.strictEqual(await q.evaluate(() => window.opener), null, 'the new tab can reach the game');
    assert.ok(!l.lines.some((x) => /OpenURL refused|cannot start/.test(x)), 'the link was refused');
    await fresh.close();
  });

  await step('the catalogue comes over fetch from the address the page was built with; without one, nothing is asked', async () => {
    const at = await catalogue.start();
    try {
      fs.copyFileSync(path.join(web, 'icons/wheelix-192.png'), path.join(catalogueDir, 'app.png'));
      fs.writeFileSync(path.join(catalogueDir, 'moreapps_button.xml'),
        `<moreapps><app id="farm" imagesrc="${at}app.png"/></moreapps>`);
      fs.writeFileSync(path.join(catalogueDir, 'moreapps_panel.xml'),
        '<moreapps><app id="farm"><googleplayurl>https://play.example/farm</googleplayurl>' +
        '<applestoreurl>https://apple.example/farm</applestoreurl><appbundleid>com.maker.farm</appbundleid>' +
        `<icon active="1">${at}app.png</icon><banner active="1">${at}app.png</banner>` +
        '<title><translation lang="en">Farm</translation></title></app></moreapps>');
      const index = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
      assert.match(index, /<meta name="wheelix-catalogue" content="">/, 'the page was built with a catalogue');
      fs.writeFileSync(path.join(withCatalogue, 'index.html'),
        index.replace('<meta name="wheelix-catalogue" content="">', `<meta name="wheelix-catalogue" content="${at}">`));
      const fresh = await launch();
      for (const [page, expected] of [['', []], ['with-catalogue/', ['/moreapps_button.xml', '/app.png', '/moreapps_panel.xml']]]) {
        catalogue.asked = [];
        const p = await fresh.newPage();
        const l = new Console(p);
        const foreign = [];
        p.on('request', (r) => { if (!r.url().startsWith(base)) foreign.push(r.url()); });
        // The address bar cannot set it.
        await p.goto(base + page + '?scene=Menu&log=debug&catalogue=' + encodeURIComponent(at + 'evil/'));
        if (!expected.length) {
          await l.waitFor(/More apps: no catalogue address set/, 30000, 'the catalogue off');
          await pause(2000);
          assert.deepStrictEqual(foreign, [], 'asked of another server');
        } else {
          await l.waitFor(/Count popup: 1/, 30000, 'the panel feed read');
          await pause(1000);
          for (const f of expected) assert.ok(catalogue.asked.includes(f), `${f} not fetched: ${catalogue.asked}`);
          assert.ok(!catalogue.asked.some((f) => f.startsWith('/evil')), 'the address bar chose the catalogue');
          assert.ok(l.lines.some((x) => x === 'Count button: 1'), 'the button feed not read');
        }
        await p.close();
      }
      await fresh.close();
    } finally {
      await catalogue.stop();
    }
  });

  await browser.close();
  await server.stop();
  fs.rmSync(tmp, { recursive: true, force: true });
  const failed = results.filter((r) => !r[1]).length;
  console.log(failed ? `${failed} of ${results.length} browser tests failed` : `all ${results.length} browser tests passed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
