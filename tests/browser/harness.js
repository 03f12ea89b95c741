// What the browser tests and the browser benchmark share: a static server that can be stopped
// and started again on the same port, Debian's chromium started headless, and the page's
// console read line by line.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.script': 'text/plain', '.txt': 'text/plain',
  '.xml': 'application/xml', '.css': 'text/css',
};

// Serves `roots` (url prefix -> folder) on 127.0.0.1; only files inside those folders, with
// `headers` on each answer. `asked` lists the paths asked for.
class Server {
  constructor(roots, headers = {}) {
    this.roots = roots; this.headers = headers; this.port = 0; this.server = null; this.bytes = 0;
    this.asked = [];
  }

  start() {
    this.server = http.createServer((req, res) => {
      const url = new URL(req.url, 'http://x');
      let name = decodeURIComponent(url.pathname);
      this.asked.push(name);
      if (name.endsWith('/')) name += 'index.html';
      for (const [prefix, dir] of Object.entries(this.roots)) {
        if (!name.startsWith(prefix)) continue;
        const file = path.resolve(dir, '.' + name.slice(prefix.length - 1));
        if (!file.startsWith(path.resolve(dir) + path.sep)) break;
        fs.readFile(file, (err, body) => {
          if (err) { res.writeHead(404); res.end(); return; }
          this.bytes += body.length;
          res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-cache', ...this.headers });
          res.end(body);
        });
        return;
      }
      res.writeHead(404);
      res.end();
    });
    // Connections are not kept, so that stop() ends at once.
    this.server.keepAliveTimeout = 1;
    return new Promise((resolve) => this.server.listen(this.port, '127.0.0.1', () => {
      this.port = this.server.address().port;
      resolve(`http://127.0.0.1:${this.port}/`);
    }));
  }

  stop() {
    return new Promise((resolve) => {
      this.server.close(() => resolve());
      this.server.closeAllConnections();
    });
  }
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  throw new Error('chromium not found: install it (scripts/install-deps.sh --web) or set CHROMIUM');
}

// A headless chromium with a fresh profile of its own, removed by close().
async function launch(viewport = { width: 1334, height: 750 }) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wheelix-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
    defaultViewport: { ...viewport, deviceScaleFactor: 1 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// Keeps the page's console and errors, and waits for a line.
class Console {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => { this.errors.push(e.message); this.add('pageerror: ' + e.message); });
  }

  add(line) {
    this.lines.push(line);
    if (process.env.WHEELIX_BROWSER_VERBOSE) console.log('  | ' + line);
    this.waiters = this.waiters.filter((w) => !w.test(line));
  }

  clear() { this.lines = []; this.errors = []; }

  // Resolves with the first line (already seen or to come) that matches `re`.
  waitFor(re, ms, what) {
    const seen = this.lines.find((l) => re.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        reject(new Error(`${what || re}: not seen in ${ms / 1000} s; last lines:\n    ` +
                         this.lines.slice(-15).join('\n    ')));
      }, ms);
      this.waiters.push({ test: (l) => { if (!re.test(l)) return false; clearTimeout(timer); resolve(l); return true; } });
    });
  }
}

// The lines at the top of an e2e script that say how it is played ("#! --seed 7 --scene X").
function scriptOptions(file) {
  const params = new URLSearchParams({ seed: '1' });
  let check = '';
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line.startsWith('#!')) continue;
    const words = line.slice(2).trim().split(/\s+/).filter(Boolean);
    if (words[0] === 'won' || words[0] === 'not-won') { check = words[0]; continue; }
    for (let i = 0; i < words.length; i += 2) params.set(words[i].replace(/^--/, ''), words[i + 1]);
  }
  return { params, check };
}

// The page's own PNG bytes (a file the program wrote in its memory file system).
async function readPageFile(page, file) {
  const bytes = await page.evaluate((f) => Array.from(FS.readFile(f)), file);
  return Buffer.from(bytes);
}

function run(cmd, args, opts = {}) {
  return execFileSync(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'], ...opts }).toString();
}

module.exports = { Server, launch, Console, scriptOptions, readPageFile, run };
