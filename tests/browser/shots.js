// Pictures of the page as chromium shows it: the lobby, a game (Memory) and the finish screen
// after Memory is won, at a phone's, a tablet's and the design's sizes.
//   node shots.js WEB_DIR OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { Server, launch, Console } = require('./harness');

const [web, out] = process.argv.slice(2);
const source = path.resolve(__dirname, '../..');
const sizes = [[1334, 750], [1024, 768], [844, 390]];
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

(async () => {
  fs.mkdirSync(out, { recursive: true });
  // Memory's winning script, held at the finish screen instead of quitting.
  const win = fs.readFileSync(path.join(source, 'games/memory/e2e/win.script'), 'utf8')
    .split('\n').filter((l) => l.trim() !== 'quit').join('\n') + '\nwait 60\n';
  const scripts = fs.mkdtempSync(path.join(require('os').tmpdir(), 'wheelix-shots-'));
  fs.writeFileSync(path.join(scripts, 'finish.script'), win);
  const server = new Server({ '/shots/': scripts, '/': web });
  const base = await server.start();
  for (const [width, height] of sizes) {
    const browser = await launch({ width, height });
    const page = await browser.newPage();
    const log = new Console(page);
    const name = (what) => path.join(out, `${what}-${width}x${height}.png`);
    await page.goto(base);
    await log.waitFor(/ManagerSound: play lobby_greeting|Transition: Load completed/, 30000, 'the lobby');
    await pause(4000);
    await page.screenshot({ path: name('lobby') });
    log.clear();
    await page.goto(base + '?seed=7&scene=Memory');
    await log.waitFor(/Desplegable SetMode: BACK/, 30000, 'Memory');
    await pause(3000);
    await page.mouse.click(width / 2 - 0.09 * width * Math.min(1, (16 / 9) / (width / height)), height / 3);  // a card turned
    await pause(800);
    await page.screenshot({ path: name('game-memory') });
    log.clear();
    await page.goto(base + '?seed=7&scene=Memory&script=shots/finish.script&log=debug');
    await log.waitFor(/finish screen requested over Memory/, 240000, 'the finish screen');
    await pause(5000);
    await page.screenshot({ path: name('finish') });
    await browser.close();
    console.log(`pictures at ${width}x${height} in ${out}`);
  }
  await server.stop();
  fs.rmSync(scripts, { recursive: true, force: true });
})().catch((e) => { console.error(e); process.exit(1); });
