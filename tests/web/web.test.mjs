// The exported web game in real headless Chromium: what a player sees, clicks,
// types and hears, against what the native vok does.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  build, canvasPixels, consoleShows, consoleText, exportWeb, makeGame, openGame, serve, startBrowser,
  statusText, stopBrowser, vokDev, waitFor,
} from './page.mjs';
import { nativeFrame } from './native.mjs';

const demoScript = fs.readFileSync(path.join(build, 'game/levels/level1/script.txt'), 'utf8');
// The demo with the peons where they stand in every run.
const seededDemo = demoScript.replace('int main() {\n', 'int main() {\n    setrandomseed(7);\n');

// Exports a game, serves it and opens it in a page, which closes when `context`
// (a test or a suite) ends: a game keeps drawing frames while its page is open.
async function play(context, name, script) {
  const server = await serve(exportWeb(makeGame(name, script)));
  const page = await openGame(server.url);
  context.after(async () => {
    await page.close();
    server.close();
  });
  await waitFor(async () => !(await statusText(page)).startsWith('Loading'));
  return page;
}

before(startBrowser);
after(stopBrowser);

describe('the demo', () => {
  let page;
  const closers = [];
  after(async () => {
    for (const close of closers) await close();
  });
  before(async () => {
    page = await play({ after: (close) => closers.push(close) }, 'demo', seededDemo);
    await consoleShows(page, 'The meadow is ready. Peons: 5');
  });

  test('its first frame is the native one, within the renderers\' differences', async () => {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const web = await canvasPixels(page);
    const native = await nativeFrame(makeGame('native-demo', seededDemo), 'The meadow is ready', 1);
    let differing = 0;
    for (let i = 0; i < web.length; i += 4)
      if (Math.max(...[0, 1, 2].map((c) => Math.abs(web[i + c] - native[i + c]))) > 48) ++differing;
    // The clock's digits may have turned in one of the two.
    assert.ok(differing < 0.01 * 640 * 480, `${differing} pixels differ`);
  });

  test('a frame dragged over the meadow selects the peons', async () => {
    const canvas = await (await page.$('#canvas')).boundingBox();
    await page.mouse.move(canvas.x + 5, canvas.y + 45);
    await page.mouse.down();
    await page.mouse.move(canvas.x + 320, canvas.y + 240, { steps: 5 });
    await page.mouse.move(canvas.x + 635, canvas.y + 420, { steps: 5 });
    await page.mouse.up();
    await consoleShows(page, 'Selected=5');
  });

  test('a key bound by the script runs its function', async () => {
    await page.focus('#canvas');
    await page.keyboard.press('KeyU');
    await consoleShows(page, 'Peon ');
  });

  test('a timer keeps time', async () => {
    const before = await canvasPixels(page);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const later = await canvasPixels(page);
    // The clock's digits at the top right turned.
    let changed = 0;
    for (let y = 10; y < 30; ++y)
      for (let x = 520; x < 630; ++x) if (before[(y * 640 + x) * 4] !== later[(y * 640 + x) * 4]) ++changed;
    assert.ok(changed > 0);
  });
});

test('a timer\'s output reaches the console pane', async (t) => {
  const page = await play(t, 'timer', 'int n;\nint tick() {\n    n = n + 1;\n    print("tick ");\n    print(n);\n}\n' +
                                   'int main() {\n    createtimer(0, 1000, tick);\n}\n');
  await consoleShows(page, 'tick 3');
});

test('getnum reads the input line', async (t) => {
  const page = await play(t, 'getnum', 'int main() {\n    int n;\n    print("How many? ");\n    n = getnum();\n' +
                                    '    print("Twice that: ");\n    print(n * 2);\n}\n');
  await consoleShows(page, 'How many?');
  await page.type('#input', '21');
  await page.keyboard.press('Enter');
  await consoleShows(page, 'Twice that: 42');
});

// The loop before the error runs long enough for main() to sleep and come back,
// after which the page must still learn the error's status.
test('a script error is reported in the console pane as native vok reports it', async (t) => {
  const script = 'int main() {\n    int i;\n    i = 0;\n    while (i < 50000) {\n        i = i + 1;\n    }\n' +
                 '    i = 1 +;\n}\n';
  const page = await play(t, 'error', script);
  await waitFor(async () => (await statusText(page)).includes('error'), 20, () => statusText(page));
  let native = '';
  try {
    execFileSync('xvfb-run', ['-a', path.join(build, 'app', 'vok')],
                 { cwd: makeGame('error-native', script), encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (failed) {
    native = failed.stdout;
  }
  assert.ok(native.length > 0);
  assert.equal(await consoleText(page), native);
});

test('a runaway loop leaves the page responsive, and Stop ends it', async (t) => {
  const page = await play(t, 'runaway', 'int main() {\n    print("running");\n    while (1) {\n    }\n}\n');
  await consoleShows(page, 'running');
  const started = Date.now();
  assert.equal(await page.evaluate(() => 6 * 7), 42);
  assert.ok(Date.now() - started < 2000, 'the page answered late');
  await page.click('#stop');
  await waitFor(async () => (await statusText(page)) === 'The game ended.');
});

test('a sound played is heard through the page\'s audio', async (t) => {
  const page = await play(t, 'sound', 'int knock;\nint again() {\n    playsound(knock, 128);\n}\n' +
                                   'int main() {\n    knock = loadsound("snd/click.wav");\n    print(knock);\n' +
                                   '    createtimer(0, 2000, again);\n}\n');
  await consoleShows(page, '0');
  await waitFor(async () => (await page.evaluate(() => window.loudestSample)) > 0.01);
});

test('vok-dev export --zip writes the same files into one zip', () => {
  const out = exportWeb(makeGame('zipped'), ['--zip']);
  const listing = execFileSync('unzip', ['-Z1', out + '.zip'], { encoding: 'utf8' }).split('\n').filter(Boolean);
  assert.deepEqual(listing.sort(), fs.readdirSync(out).sort());
  execFileSync('unzip', ['-tq', out + '.zip']);
  assert.equal(execFileSync(vokDev, ['export', '--help'], { encoding: 'utf8' }).includes('--linux'), true);
});

test('an export into the game folder packs neither itself nor its zip, also the second time', () => {
  const game = makeGame('inside');
  for (let i = 0; i < 2; ++i)
    execFileSync(vokDev, ['export', '--web', '--zip', game, path.join(game, 'web')], { stdio: 'pipe' });
  const packed = JSON.parse(fs.readFileSync(path.join(game, 'web', 'game.json'), 'utf8')).files.map((f) => f.path);
  assert.ok(packed.includes('levels/level1/script.txt'));
  assert.deepEqual(packed.filter((name) => name.startsWith('web')), []);
});
