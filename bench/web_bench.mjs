// The interpreter in the page against the native one, side by side in one run:
// each program of bench/programs/ runs as the main() of a game, once with the
// native vok under Xvfb and once exported to the web in headless Chromium, and
// times its own work with gettime(). Needs the native build and the web
// runtime (tools/web-build.sh) and the browser tests' node modules:
//
//     VOK_BUILD=build node bench/web_bench.mjs [REPETITIONS]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  consoleShows, consoleText, exportWeb, makeGame, openGame, serve, startBrowser, stopBrowser,
} from '../tests/web/page.mjs';
import { nativeOutput } from '../tests/web/native.mjs';

const programs = path.join(path.dirname(fileURLToPath(import.meta.url)), 'programs');
const repetitions = Number(process.argv[2] || 3);
// A quarter of the large sizes of bench_programs.cpp, so that each run takes
// a second or so natively.
const sizes = { count: 2500000, locals: 2500000, nested: 250000, fib: 27, calls: 750000, expressions: 500000,
                builtins: 250000 };

// The program with its main() renamed and a main() that times it.
function timedScript(name) {
  const text = fs.readFileSync(path.join(programs, name + '.vok'), 'utf8').replace('int main() {', 'int work() {');
  return text + `\nint main() {\n    int started;\n    n = ${sizes[name]};\n    started = gettime();\n` +
         '    work();\n    print("took ");\n    print(gettime() - started);\n    print("done");\n}\n';
}
const took = (output) => Number(/took (\d+)/.exec(output)[1]);

await startBrowser();
console.log('| program | n | native ms | web ms | web / native |');
console.log('| --- | ---: | ---: | ---: | ---: |');
for (const name of Object.keys(sizes)) {
  const game = makeGame('bench-' + name, timedScript(name));
  const server = await serve(exportWeb(game));
  let native = Infinity, web = Infinity;
  for (let i = 0; i < repetitions; ++i) {
    native = Math.min(native, took(await nativeOutput(game, 'done', 120)));
    const page = await openGame(server.url);
    await consoleShows(page, 'done', 120);
    web = Math.min(web, took(await consoleText(page)));
    await page.close();
  }
  server.close();
  console.log(`| ${name} | ${sizes[name]} | ${native} | ${web} | ${(web / native).toFixed(2)} |`);
}
await stopBrowser();
