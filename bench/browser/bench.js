// The browser version's figures, in one run (scripts/test-browser.sh WEB BUILD bench):
//   transfer size of the page, raw and gzip -9 (goal: under 12 MB gzip);
//   first frame in chromium from a local server, nothing cached (goal: 1 s or less);
//   CPU of the tab's processes idle at the lobby (goal: 3 CPU-s a minute or less);
//   a menu frame's cost against the desktop build's, the same script on the simulated clock.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');
const { Server, launch, Console } = require('../../tests/browser/harness');

const [web, desktop] = process.argv.slice(2).map((p) => path.resolve(p));
// The lobby comes in after the splash's curtain (the first transition).
const LOBBY = /Transition: Load completed/;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

function transferSizes() {
  const sw = fs.readFileSync(path.join(web, 'service-worker.js'), 'utf8');
  const files = JSON.parse('[' + /const FILES = \[(.*)\];/.exec(sw)[1].replace(/'/g, '"').replace(/,\s*$/, '') + ']');
  files.push('service-worker.js');
  let raw = 0, gz = 0;
  console.log('Transfer size (raw / gzip -9):');
  for (const f of files) {
    const body = fs.readFileSync(path.join(web, f));
    const z = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gz += z;
    console.log(`  ${f.padEnd(22)} ${mb(body.length).padStart(9)} / ${mb(z).padStart(9)}`);
  }
  console.log(`  ${'all'.padEnd(22)} ${mb(raw).padStart(9)} / ${mb(gz).padStart(9)}  (goal: under 12 MB gzip)`);
}

async function firstFrame(base, loads = 7) {
  const browser = await launch();
  const times = [], paints = [];
  for (let i = 0; i < loads; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setBypassServiceWorker(true);
    await page.goto(base);
    await page.waitForFunction(() => Module.wheelixLoop && Module.wheelixLoop.firstFrameAt, { timeout: 30000 });
    times.push(await page.evaluate(() => Module.wheelixLoop.firstFrameAt));
    paints.push(await page.evaluate(() => (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime || 0));
    await page.close();
  }
  await browser.close();
  console.log(`First frame of the program, ${loads} loads, nothing cached: median ${median(times).toFixed(0)} ms ` +
              `(${Math.min(...times).toFixed(0)}-${Math.max(...times).toFixed(0)}); the page's own first paint ` +
              `(loading screen) median ${median(paints).toFixed(0)} ms (goal: 1000 ms or less)`);
}

// utime+stime of a process and all of its descendants, in seconds.
function treeCpu(root) {
  const tick = 100;  // USER_HZ on Linux
  const kids = {};
  const stat = {};
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const s = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = s.slice(s.lastIndexOf(')') + 2).split(' ');
      stat[d] = (+f[11] + +f[12]) / tick;
      (kids[f[1]] = kids[f[1]] || []).push(d);
    } catch (e) { /* gone */ }
  }
  let sum = 0;
  const walk = (p) => { sum += stat[p] || 0; (kids[p] || []).forEach(walk); };
  walk(String(root));
  return sum;
}

async function idleCpu(base, seconds = 30) {
  const browser = await launch();
  const page = await browser.newPage();
  const log = new Console(page);
  await page.goto(base);
  await log.waitFor(LOBBY, 30000, 'the lobby');
  await new Promise((r) => setTimeout(r, 8000));  // the entrance, then the calm rates
  const pid = browser.process().pid;
  const before = treeCpu(pid);
  // The loop's own counters, and the canvas's: how long presenting took (the rest of a frame is
  // the program's drawing and play).
  const counters = () => page.evaluate(() => {
    const l = Module.wheelixLoop, c = Module.wheelixCanvas || { ms: 0, presents: 0, pixels: 0 };
    return { loop: { frames: l.frames, sleeps: l.sleeps, busyMs: l.busyMs },
             canvas: { ms: c.ms, presents: c.presents, pixels: c.pixels } };
  });
  const c0 = await counters();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const used = treeCpu(pid) - before;
  const c1 = await counters();
  await browser.close();
  const frames = c1.loop.frames - c0.loop.frames;
  const per = (x) => (x / Math.max(1, frames)).toFixed(2);
  const busy = c1.loop.busyMs - c0.loop.busyMs, shown = c1.canvas.ms - c0.canvas.ms;
  const presents = c1.canvas.presents - c0.canvas.presents;
  console.log(`Idle at the lobby, ${seconds} s after the entrance: ${(used * 60 / seconds).toFixed(2)} CPU-s a minute ` +
              `for all of chromium's processes (goal: 3 or less); ${(frames / seconds).toFixed(1)} frames a second, ` +
              `${per(busy)} ms each (drawing and play ${per(busy - shown)} ms, presenting ${per(shown)} ms ` +
              `in ${presents} presents of ${((c1.canvas.pixels - c0.canvas.pixels) / Math.max(1, presents) / 1000).toFixed(1)} ` +
              `thousand pixels each), the loop asleep between ${c1.loop.sleeps - c0.loop.sleeps} times`);
}

async function menuFrame(base) {
  const script = path.resolve(__dirname, '../../tests/browser/lobby.script');
  // The desktop: the same script headless, its frames timed from the first one to the quit.
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'wheelix-bench-'));
  const desk = [];
  for (let i = 0; i < 3; ++i) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync(path.join(desktop, 'wheelix'), ['--headless', '--seed', '1', '--log-level', 'debug',
      '--data-dir', path.join(tmp, 'd' + i), '--cache-dir', path.join(tmp, 'c' + i), '--script', script], { cwd: tmp });
    const wall = Number(process.hrtime.bigint() - t0) / 1e6;
    const out = r.stdout.toString() + r.stderr.toString();
    const first = +/First frame rendered (\d+) ms/.exec(out)[1];
    const m = /Drawing: (\d+) frames unchanged, (\d+) in part, (\d+) whole/.exec(out);
    const frames = +m[1] + +m[2] + +m[3];
    desk.push((wall - first) / frames);
  }
  fs.rmSync(tmp, { recursive: true, force: true });
  const browser = await launch();
  const ours = [];
  for (let i = 0; i < 3; ++i) {
    const page = await browser.newPage();
    const log = new Console(page);
    await page.goto(base + '?seed=1&script=browser-tests/lobby.script');
    await log.waitFor(/The program ended/, 60000, 'the lobby script');
    const l = await page.evaluate(() => Module.wheelixLoop);
    ours.push(l.busyMs / l.frames);
    await page.close();
  }
  await browser.close();
  console.log(`A menu frame (the lobby's entrance and first seconds, 1334x750, simulated clock): ` +
              `browser ${median(ours).toFixed(2)} ms, desktop headless ${median(desk).toFixed(2)} ms ` +
              `(medians of 3; ${(median(ours) / median(desk)).toFixed(1)}x)`);
}

(async () => {
  const server = new Server({ '/browser-tests/': path.resolve(__dirname, '../../tests/browser'), '/': web });
  const base = await server.start();
  // WHEELIX_BENCH_ONLY=REGEX measures only the figures it names (transfer, first, idle, menu).
  const only = process.env.WHEELIX_BENCH_ONLY ? new RegExp(process.env.WHEELIX_BENCH_ONLY) : /./;
  if (only.test('transfer')) transferSizes();
  if (only.test('first')) await firstFrame(base);
  if (only.test('idle')) await idleCpu(base);
  if (only.test('menu')) await menuFrame(base);
  await server.stop();
})().catch((e) => { console.error(e); process.exit(1); });
