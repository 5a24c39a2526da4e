// The web page of examples/web in a real browser: Debian's Chromium, headless. The page plays
// missions with the runtime built to WebAssembly (sortie_web.js); each run's JSON Lines trace
// in the page must be the very bytes that the native command writes for it. The page must ask
// for nothing beyond its own files and log no error. Saves a screenshot of each run.
//
//   node web_player_test.mjs --page build/wasm32-emscripten/examples/web/index.html
//        --sortie build/default/sortie --work FOLDER [--chromium PATH]
//
// Chromium: --chromium, else $SORTIE_CHROMIUM, else `chromium` or `chromium-browser` on PATH.
// Without one the test is skipped (exit 77). Exit 1 when a check fails.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { Browser, Page, findOnPath } from './chromium.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const pageFile = option('--page');
const sortie = option('--sortie');
const work = option('--work', path.join(os.tmpdir(), 'sortie-web-player-test'));
const chromium = option('--chromium') || process.env.SORTIE_CHROMIUM || findOnPath(['chromium', 'chromium-browser']);
if (!pageFile || !sortie) {
  console.error('usage: node web_player_test.mjs --page PATH --sortie PATH --work FOLDER [--chromium PATH]');
  process.exit(2);
}
if (!chromium) {
  console.log("skipped: no Chromium on PATH (install Debian's chromium, or give its path in " +
    'SORTIE_CHROMIUM or with --chromium)');
  process.exit(77);
}

let failed = 0;
function check(name, ok, detail) {
  console.log((ok ? 'ok - ' : 'not ok - ') + name + (ok || detail === undefined ? '' : ': ' + detail));
  if (!ok) failed++;
  return ok;
}

// The first line where two texts differ, for a failure's message.
function firstDifference(a, b) {
  const x = a.split('\n');
  const y = b.split('\n');
  for (let i = 0; i < Math.max(x.length, y.length); i++) {
    if (x[i] !== y[i]) return `line ${i + 1}: page ${JSON.stringify(x[i])}, command ${JSON.stringify(y[i])}`;
  }
  return 'none';
}

// A mission with a battle, its failure under another scenario, and the tutorial with its
// Japanese texts.
const runs = [['Mission0003', 'clear'], ['Mission0025', 'timeout'], ['Mission0001', 'clear']];

fs.mkdirSync(work, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sortie-chromium-'));
const browser = new Browser(chromium, profile);
try {
  const base = pathToFileURL(path.resolve(pageFile));
  const own = new Set([base.href, new URL('sortie_web.js', base).href]);
  for (const [module, scenario] of runs) {
    const name = `${module} ${scenario}`;
    const native = spawnSync(sortie, ['play', module, '--scenario', scenario, '--format', 'jsonl'],
      { encoding: 'utf8', maxBuffer: 1 << 28 });
    if (native.status !== 0 && native.status !== 1) {
      check(name + ': the native command plays it', false, native.stderr);
      continue;
    }
    const page = await Page.open(browser);
    const url = new URL(base);
    url.search = new URLSearchParams({ module, scenario }).toString();
    await page.send('Page.navigate', { url: url.href });
    const ended = await page.waitFor(`['done', 'error'].includes(document.getElementById('status')?.dataset.state)`, 60000);
    const state = ended ? await page.eval(`document.getElementById('status').dataset.state`) : 'still loading or playing';
    const status = await page.eval(`document.getElementById('status')?.textContent`);
    if (check(name + ': the page plays it', state === 'done', status)) {
      const trace = await page.eval(`document.getElementById('trace').textContent`);
      check(name + ': its trace is the native command\'s, byte for byte', trace === native.stdout,
        firstDifference(trace, native.stdout));
      const rows = await page.eval(`document.getElementById('calls').rows.length`);
      check(name + ': it shows every call', rows === native.stdout.split('\n').filter((l) => l.includes('"op"')).length, rows);
    }
    const foreign = page.requests.filter((r) => !own.has(r.split('?')[0]) && !r.startsWith('data:'));
    check(name + ': it asks for nothing but its own files', foreign.length === 0, foreign.join(' '));
    check(name + ': it logs no error', page.errors.length === 0, page.errors.join(' | '));
    await page.screenshot(path.join(work, `${module}-${scenario}.png`));
    await page.close();
  }
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failed ? `${failed} checks failed` : 'all checks passed');
process.exit(failed ? 1 : 0);
