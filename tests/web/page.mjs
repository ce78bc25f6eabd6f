// What the browser tests share: games exported with the real vok-dev, a
// loopback HTTP server for each, and Debian's headless Chromium driven through
// the DevTools protocol (puppeteer-core).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const build = process.env.VOK_BUILD;  // the native build folder
export const vokDev = path.join(build, 'app', 'vok-dev');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vok-web-test-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

// A game folder: the demo's files, with `script` as its level script when given.
export function makeGame(name, script) {
  const game = path.join(scratch, 'games', name);
  fs.cpSync(path.join(build, 'game'), game, { recursive: true });
  if (script !== undefined) fs.writeFileSync(path.join(game, 'levels/level1/script.txt'), script);
  return game;
}

export function exportWeb(game, extra = []) {
  const out = path.join(scratch, 'out', path.basename(game));
  execFileSync(vokDev, ['export', '--web', ...extra, game, out], { stdio: 'pipe' });
  return out;
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };

// Serves `folder` on 127.0.0.1 at a free port; its address.
export async function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

let browser;
export async function startBrowser() {
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
  });
  return browser;
}
export async function stopBrowser() {
  if (browser) await browser.close();
}

// A page that plays the exported game at `url`, with a hook that notes the
// loudest sample the game's audio hands the browser.
export async function openGame(url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 720, height: 900 });
  await page.evaluateOnNewDocument(() => {
    window.loudestSample = 0;
    const create = AudioContext.prototype.createScriptProcessor;
    AudioContext.prototype.createScriptProcessor = function (...args) {
      const node = create.apply(this, args);
      let handler = null;
      Object.defineProperty(node, 'onaudioprocess', {
        get: () => handler,
        set: (f) => {
          handler = f;
          node.addEventListener('audioprocess', (event) => {
            f(event);
            for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
              for (const sample of event.outputBuffer.getChannelData(c))
                window.loudestSample = Math.max(window.loudestSample, Math.abs(sample));
          });
        },
      });
      return node;
    };
  });
  await page.goto(url);
  return page;
}

export const consoleText = (page) => page.$eval('#console', (pane) => pane.textContent);
export const statusText = (page) => page.$eval('#status', (line) => line.textContent);

// Waits until `check` (run in node on the page) holds, up to `seconds`; a
// time-out tells what `tell` gives, if given.
export async function waitFor(check, seconds = 20, tell = async () => '') {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + check.toString() + ' ' + (await tell()));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export const consoleShows = (page, text, seconds) =>
  waitFor(async () => (await consoleText(page)).includes(text), seconds);

// The canvas's pixels, RGBA, 640 x 480.
export async function canvasPixels(page) {
  const data = await page.$eval('#canvas', (canvas) =>
    Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data));
  return Uint8Array.from(data);
}
