// The native vok under its own Xvfb, for the frames that the page's are
// compared with; xwd reads the screen back.
import { execFileSync, spawn } from 'node:child_process';
import path from 'node:path';
import { build, waitFor } from './page.mjs';

// The screen is the window's size, and without a window manager the window
// sits at its top left corner, so the screen is the frame.
async function startXvfb() {
  const server = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '640x480x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  let number = '';
  server.stdout.on('data', (chunk) => { number += chunk; });
  await waitFor(async () => number.includes('\n'), 20);
  return { display: ':' + number.trim(), stop: () => server.kill('SIGKILL') };
}

// RGBA pixels of an XWD dump of a 24-bit TrueColor screen (32 bits a pixel).
function xwdPixels(dump) {
  const header = (at) => dump.readUInt32BE(at);
  const width = header(16), height = header(20), lsbFirst = header(28) === 0, bytesPerLine = header(48);
  const start = header(0) + header(76) * 12;
  const pixels = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const at = start + y * bytesPerLine + x * 4;
      const value = lsbFirst ? dump.readUInt32LE(at) : dump.readUInt32BE(at);
      pixels.set([(value >> 16) & 255, (value >> 8) & 255, value & 255, 255], (y * width + x) * 4);
    }
  return pixels;
}

// Plays `game` with the native vok on a screen of its own until its output
// holds `ready`, then hands `act` the screen and the output so far; what
// `act` gives.
async function playNatively(game, ready, act, seconds = 20) {
  const xvfb = await startXvfb();
  const vok = spawn(path.join(build, 'app', 'vok'), [], { cwd: game, env: { ...process.env, DISPLAY: xvfb.display },
                                                       stdio: ['ignore', 'pipe', 'ignore'] });
  let output = '';
  vok.stdout.on('data', (chunk) => { output += chunk; });
  try {
    await waitFor(async () => output.includes(ready), seconds);
    return await act(xvfb.display, output);
  } finally {
    vok.kill('SIGKILL');
    xvfb.stop();
  }
}

// The frame `seconds` after the output holds `ready`.
export const nativeFrame = (game, ready, seconds) => playNatively(game, ready, async (display) => {
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return xwdPixels(execFileSync('xwd', ['-silent', '-root', '-display', display], { maxBuffer: 1 << 26 }));
});

// The output up to and with `ready`.
export const nativeOutput = (game, ready, seconds) =>
  playNatively(game, ready, async (display, output) => output, seconds);
