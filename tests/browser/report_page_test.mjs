// The page of `sortie play --format html` in a real browser: Debian's Chromium, headless, driven
// over its DevTools pipe (no library, nothing downloaded). For each run it makes the page,
// opens it and checks that the summary, every track and the map are drawn, that Japanese text
// draws as glyphs (not as the boxes of a missing font), that selecting an
// event shows its whole text, that moving the time cursor moves the ships on the map as their
// moves say, that the page asks for nothing over the network and logs no error; then it saves
// a screenshot.
//
//   node report_page_test.mjs --sortie PATH --work FOLDER [--chromium PATH]
//
// Chromium: --chromium, else $SORTIE_CHROMIUM, else `chromium` or `chromium-browser` on PATH.
// Without one the test is skipped (exit 77). Exit 1 when a check fails.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { Browser, Page, findOnPath } from './chromium.mjs';

const SKIP = 77;

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}


const sortie = option('--sortie');
const work = option('--work', path.join(os.tmpdir(), 'sortie-browser-test'));
const chromium = option('--chromium') || process.env.SORTIE_CHROMIUM || findOnPath(['chromium', 'chromium-browser']);
if (!sortie) {
  console.error('usage: node report_page_test.mjs --sortie PATH --work FOLDER [--chromium PATH]');
  process.exit(2);
}
if (!chromium) {
  console.log("skipped: no Chromium on PATH (install Debian's chromium, or give its path in " +
    'SORTIE_CHROMIUM or with --chromium)');
  process.exit(SKIP);
}

// ---------------------------------------------------------------------------------------------
// Checks.
let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) {
    passed++;
    console.log('ok - ' + name);
  } else {
    failed++;
    console.log('not ok - ' + name + (detail === undefined ? '' : ': ' + detail));
  }
  return ok;
}



// ---------------------------------------------------------------------------------------------
// What the page should show, worked out here from its data (not with the page's own code).
function legAt(ship, t) {
  let leg = ship.legs[0];
  for (const l of ship.legs) if (l[0] <= t) leg = l;
  return leg;
}
function positionAt(ship, t) {
  const [, fx, fz, tx, tz, start, n] = legAt(ship, t);
  if (n <= 0 || t >= start + n) return [tx, tz];
  if (t <= start) return [fx, fz];
  const k = (t - start) / n;
  return [fx + (tx - fx) * k, fz + (tz - fz) * k];
}
function alive(ship, t) {
  return t >= ship.placed && (ship.gone < 0 || t < ship.gone);
}
// The value of a sampled series ([frame, value] pairs) at t; -1 before the first.
function valueAt(series, t) {
  let value = -1;
  for (const [frame, v] of series) {
    if (frame > t) break;
    value = v;
  }
  return value;
}
// How many ships fight a living foe at t, as the map draws them.
function fightsAt(data, t) {
  const byId = new Map(data.ships.map((s) => [(s.side === 'enemy' ? 'e' : 'f') + s.index, s]));
  let n = 0;
  for (const s of data.ships) {
    if (!alive(s, t)) continue;
    const foe = valueAt(s.foes, t);
    const other = foe < 0 ? null : byId.get((s.side === 'enemy' ? 'f' : 'e') + foe);
    if (other && alive(other, t)) n++;
  }
  return n;
}
// A frame at which ships fight, well into the fight; -1 when none ever does.
function firstFight(data) {
  for (let t = 0; t <= data.frames; t += 60) {
    if (fightsAt(data, t) > 1) return Math.min(data.frames, t + 120);
  }
  return -1;
}
// A ship that moves while alive, and two frames a good way apart on that move.
function movingShip(data) {
  for (const ship of data.ships) {
    for (const [frame, fx, fz, tx, tz, start, n] of ship.legs) {
      const a = Math.max(frame, start);
      const b = Math.min(start + n, ship.gone < 0 ? data.frames : ship.gone - 1, data.frames);
      if (n > 0 && b - a > 120 && Math.hypot(tx - fx, tz - fz) > 100) return { ship, a: a + 30, b: b - 30 };
    }
  }
  return null;
}

function makePage(module, extra) {
  const file = path.join(work, module + (extra.length ? '-' + extra.join('').replace(/[^a-z0-9]+/gi, '') : '') + '.html');
  const run = spawnSync(sortie, ['play', module, ...extra, '--format', 'html', '--output', file], { encoding: 'utf8' });
  if (run.status === 2) return { file: null, error: run.stderr.trim() };
  return { file, error: run.status === 0 || run.status === 1 ? null : 'exit ' + run.status + ': ' + run.stderr };
}

// Whether a text draws as glyphs in the page's own font: each character drawn on a canvas must
// differ from every other character and from the box that a character no font has (an
// unassigned code point) draws as. Missing glyphs all draw as that same box.
async function glyphs(page, text) {
  return page.eval(`(() => {
    const font = getComputedStyle(document.getElementById('module') || document.body).font;
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 48;
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    const image = (ch) => {
      ctx.clearRect(0, 0, 48, 48);
      ctx.font = font;
      ctx.textBaseline = 'top';
      ctx.fillText(ch, 4, 4);
      return Array.from(ctx.getImageData(0, 0, 48, 48).data).join(',');
    };
    const box = image('\\u0378');
    const chars = [...new Set(Array.from(${JSON.stringify(text)}).filter((c) => c.trim()))];
    const images = chars.map(image);
    return { font, chars: chars.length, distinct: new Set(images).size,
             boxes: images.filter((i) => i === box).length };
  })()`);
}

async function checkPage(browser, module, extra, moves) {
  const name = [module, ...extra].join(' ');
  const made = makePage(module, extra);
  if (!check(name + ': sortie play --format html writes the page', made.file && !made.error && fs.existsSync(made.file), made.error)) return;
  const data = JSON.parse(fs.readFileSync(made.file, 'utf8').match(/<script type="application\/json" id="run-data">([\s\S]*?)<\/script>/)[1]);
  const page = await Page.open(browser);
  const url = pathToFileURL(made.file).href;
  await page.send('Page.navigate', { url });
  const ready = await page.waitFor('document.body && document.body.dataset.ready === "true"', 15000);
  if (!check(name + ': the page opens and draws itself', ready, page.errors.join('; '))) {
    await page.close();
    return;
  }
  console.log('# ' + name + ': drawn in ' + (await page.eval('document.body.dataset.drawnMs')) + ' ms');

  // The summary.
  const summary = await page.eval(`({ module: document.getElementById('module').textContent,
    outcome: (document.querySelector('.chip[data-key="outcome"]') || {}).textContent || '' })`);
  check(name + ': the summary names the module and the outcome',
    summary.module === data.summary.module && summary.outcome.includes(data.summary.outcome), JSON.stringify(summary));

  // Japanese text draws as Japanese glyphs, not as boxes; the check itself knows a box.
  const message = (data.texts || []).find((t) => /[\u3040-\u30ff\u4e00-\u9fff]/.test(t) && t.length < 200);
  const japanese = data.summary.title_jp + (message || '');
  const seen = await glyphs(page, japanese);
  check(name + ': Japanese text draws as glyphs, not boxes (' + japanese.slice(0, 24) + ')',
    seen.chars > 0 && seen.boxes === 0 && seen.distinct === seen.chars, JSON.stringify(seen));
  const unassigned = await glyphs(page, '\u0378\u0379\u0380\u0381');
  check(name + ': characters that no font has are seen as boxes', unassigned.boxes === unassigned.chars, JSON.stringify(unassigned));

  // Every track, every event.
  const drawn = await page.eval(`Array.from(document.querySelectorAll('#tl-svg .track')).map((g) => ({
    id: g.dataset.track, events: g.querySelectorAll('.ev').length }))`);
  const expected = data.tracks.map((t) => ({ id: t.id, events: t.events.length }));
  check(name + ': every track is drawn with all its events (' + expected.length + ' tracks)',
    JSON.stringify(drawn) === JSON.stringify(expected), JSON.stringify(drawn) + ' != ' + JSON.stringify(expected));
  const labels = await page.eval(`document.querySelectorAll('#tl-labels .tl-label').length`);
  check(name + ': every track has its label', labels === data.tracks.length + 1, labels);

  // Selecting an event shows its text; hovering shows it too.
  const pick = ['messages', 'telops', 'phases'].map((id) => data.tracks.findIndex((t) => t.id === id && t.events.length))
    .find((i) => i >= 0);
  const event = data.tracks[pick].events[0];
  const selector = '#track-' + data.tracks[pick].id + ' .ev[data-e="0"]';
  const at = await page.centre(selector);
  await page.mouse('mouseMoved', at.x, at.y);
  const tip = await page.eval(`({ hidden: document.getElementById('tip').hidden, text: document.getElementById('tip').textContent })`);
  check(name + ': hovering over an event of ' + data.tracks[pick].id + ' shows its text', !tip.hidden && tip.text.includes(event[3]), JSON.stringify(tip));
  await page.click(at.x, at.y);
  const shown = await page.eval(`({ label: (document.querySelector('#detail .sel-label') || {}).textContent,
    text: (document.querySelector('#detail .sel-text') || {}).textContent,
    selected: document.querySelectorAll('#tl-svg .ev.selected').length, cursor: +document.body.dataset.cursor })`);
  check(name + ': selecting an event of ' + data.tracks[pick].id + ' shows its whole text',
    shown.label === event[2] && shown.text === event[3] && shown.selected === 1, JSON.stringify(shown));
  check(name + ': selecting an event puts the cursor at its start', shown.cursor === event[0], shown.cursor + ' != ' + event[0]);

  // Moving the cursor moves the ships on the map.
  const grid = await page.eval(`document.querySelectorAll('#map-grid line').length`);
  check(name + ': the map draws its grid', grid > 4, grid);
  // A ship that moves, or in a run where none does, the player's ship at two moments.
  const moving = movingShip(data);
  if (moves) check(name + ': the run has a ship that moves', moving !== null);
  const probe = moving || { ship: data.ships.find((s) => s.side === 'player'), a: Math.round(data.frames / 3), b: Math.round(data.frames * 2 / 3) };
  if (check(name + ': the run has a ship to follow on the map', probe.ship !== undefined)) {
    const { ship, a, b } = probe;
    const id = (ship.side === 'enemy' ? 'e' : 'f') + ship.index;
    const axis = await page.eval(`(() => { const r = document.getElementById('tl-svg').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width }; })()`);
    const pxf = (axis.width - 12) / data.frames;
    const seen = [];
    for (const t of [a, b]) {
      // A click on the time axis, above the tracks, moves the cursor there.
      await page.eval(`document.getElementById('tl-scroll').scrollLeft = 0`);
      const box = await page.eval(`(() => { const r = document.getElementById('tl-svg').getBoundingClientRect(); return { left: r.left, top: r.top }; })()`);
      await page.click(box.left + t * pxf + 0.5, box.top + 12);
      seen.push(await page.eval(`(() => {
        const dot = document.querySelector('#map-ships [data-ship="${id}"]');
        return { cursor: +document.body.dataset.cursor, range: +document.getElementById('cursor-range').value,
          dot: dot ? [+dot.getAttribute('cx'), +dot.getAttribute('cy')] : null,
          shapes: document.querySelectorAll('#map-shapes [data-s]').length };
      })()`));
    }
    const [first, second] = seen;
    check(name + ': clicking the time axis moves the cursor and its slider',
      Math.abs(first.cursor - a) <= Math.max(2, 2 / pxf) && second.cursor > first.cursor && first.range === first.cursor && second.range === second.cursor,
      JSON.stringify(seen));
    const near = (dot, t) => {
      if (!dot) return false;
      const want = positionAt(ship, t);
      return Math.hypot(dot[0] - want[0], dot[1] - want[1]) < 1;
    };
    check(name + ': the ship ' + id + ' is on the map where its move puts it at each cursor',
      near(first.dot, first.cursor) && near(second.dot, second.cursor),
      JSON.stringify(seen) + ' expected ' + JSON.stringify([positionAt(ship, first.cursor), positionAt(ship, second.cursor)]));
    if (moving) check(name + ': moving the cursor moves the ship', first.dot && second.dot && (first.dot[0] !== second.dot[0] || first.dot[1] !== second.dot[1]), JSON.stringify(seen));
    // Placements stay (dimmed once their ships are gone); the other shapes last until replaced
    // or removed.
    const shapes = data.shapes.filter((s) => s.from <= second.cursor &&
      (s.kind === 'placement' || second.cursor < s.to || s.to >= data.frames)).length;
    check(name + ': the map shows the shapes of the moment (' + shapes + ')', second.shapes === shapes, second.shapes + ' != ' + shapes);

    // The keyboard moves the cursor by a second.
    await page.eval(`document.activeElement && document.activeElement.blur()`);
    await page.key('ArrowRight', 'ArrowRight', 39);
    const stepped = await page.eval(`+document.body.dataset.cursor`);
    check(name + ': the right arrow moves the cursor a second on', stepped === Math.min(data.frames, second.cursor + 60), stepped + ' after ' + second.cursor);

    // Every ship alive at the cursor is on the map, no other.
    const dots = await page.eval(`document.querySelectorAll('#map-ships .ship').length`);
    const living = data.ships.filter((s) => alive(s, stepped)).length;
    check(name + ': every ship alive at the cursor is on the map', dots === living, dots + ' != ' + living);
  }

  // The battle on the map: a fire line from each ship to the ship it fights, at a moment of
  // the fight; the strength tracks fall from a full 100.
  const fightAt = firstFight(data);
  if (fightAt >= 0) {
    const fire = await page.eval(`(() => { const r = document.getElementById('cursor-range');
      r.value = ${fightAt}; r.dispatchEvent(new Event('input'));
      return { lines: document.querySelectorAll('#map-ships line.fire').length,
        fights: +document.getElementById('map').dataset.fights }; })()`);
    const want = fightsAt(data, fightAt);
    check(name + ': the map draws a fire line for each ship that fights (' + want + ' at frame ' + fightAt + ')',
      fire.lines === want && fire.fights === want, JSON.stringify(fire));
  }
  const strengths = data.tracks.filter((t) => t.id.startsWith('strength-'));
  if (fightAt >= 0) check(name + ': the run has strength tracks', strengths.length > 0);
  for (const track of strengths) {
    const values = track.events.map((e) => e[5]);
    const drawnEvents = await page.eval(`document.querySelectorAll('#track-${track.id} .ev').length`);
    check(name + ': the strength track ' + track.id + ' is drawn, from 100 down, never above',
      drawnEvents === track.events.length && values.length > 0 && values[0] === 100 &&
        values.every((v) => v >= 0 && v <= 100), JSON.stringify(values.slice(0, 8)) + ' drawn ' + drawnEvents);
  }
  // The player's ship destroyed: a cross where it fell, and the host's end in the log.
  const lost = data.ships.find((s) => s.side === 'player' && s.destroyed && s.gone >= 0);
  if (lost) {
    const wreck = await page.eval(`(() => { const r = document.getElementById('cursor-range');
      r.value = ${lost.gone - 1}; r.dispatchEvent(new Event('input'));
      const before = document.querySelectorAll('#map-ships [data-wreck]').length;
      const ship = document.querySelectorAll('#map-ships [data-ship="f0"]').length;
      r.value = ${lost.gone}; r.dispatchEvent(new Event('input'));
      return { before, ship, after: document.querySelectorAll('#map-ships [data-wreck="f0"]').length,
        gone: document.querySelectorAll('#map-ships [data-ship="f0"]').length,
        log: Array.from(document.querySelectorAll('#track-log .ev.s-end')).length }; })()`);
    check(name + ': the player\'s ship is on the map until it is destroyed, then a cross where it fell',
      wreck.before === 0 && wreck.ship === 1 && wreck.after === 1 && wreck.gone === 0, JSON.stringify(wreck));
    check(name + ': the log shows the host\'s end', wreck.log === 1, JSON.stringify(wreck));
  }

  // Nothing from outside, no error.
  const resources = await page.eval(`performance.getEntriesByType('resource').length`);
  const outside = page.requests.filter((u) => u !== url);
  check(name + ': the page asks for nothing but itself', outside.length === 0 && resources === 0, outside.join(', ') + ' resources ' + resources);
  check(name + ': the page logs no error', page.errors.length === 0, page.errors.join('; '));

  const shot = made.file.replace(/\.html$/, '.png');
  await page.screenshot(shot);
  check(name + ': a screenshot is saved (' + shot + ')', fs.statSync(shot).size > 10000);
  await page.close();
}

// A page of two runs of one module (`--compare`): both summaries, each track twice (run A above
// run B) on one axis as long as the longer run, one cursor that moves both runs' state, and a
// map that shows either run.
async function checkComparePage(browser, module, extra, compare) {
  const name = [module, ...extra, '--compare', JSON.stringify(compare)].join(' ');
  const made = makePage(module, [...extra, '--compare', compare]);
  if (!check(name + ': sortie play --format html --compare writes the page', made.file && !made.error && fs.existsSync(made.file), made.error)) return;
  const data = JSON.parse(fs.readFileSync(made.file, 'utf8').match(/<script type="application\/json" id="run-data">([\s\S]*?)<\/script>/)[1]);
  const runs = [data, data.compare];
  if (!check(name + ': the page holds two runs', runs[1] !== undefined)) return;
  const page = await Page.open(browser);
  const url = pathToFileURL(made.file).href;
  await page.send('Page.navigate', { url });
  const ready = await page.waitFor('document.body && document.body.dataset.ready === "true"', 15000);
  if (!check(name + ': the page opens and draws itself', ready, page.errors.join('; '))) {
    await page.close();
    return;
  }

  const summaries = await page.eval(`Array.from(document.querySelectorAll('.run-summary')).map((s) => ({
    run: s.dataset.run, module: s.querySelector('h1 [id^="module"]').textContent,
    outcome: s.querySelector('.chip[data-key="outcome"]').textContent, mode: s.querySelector('.chip[data-key="mode"]').textContent }))`);
  check(name + ': both summaries head the page, each with its own outcome',
    summaries.length === 2 && summaries.every((s, i) => s.run === 'AB'[i] && s.module === runs[i].summary.module &&
      s.outcome.includes(runs[i].summary.outcome) && s.outcome.includes('frame ' + runs[i].summary.completed_at)), JSON.stringify(summaries));

  // Each track twice, run A's above run B's, with each run's own events.
  const drawn = await page.eval(`Array.from(document.querySelectorAll('#tl-svg .track')).map((g) => ({
    id: g.dataset.track, run: g.dataset.run, events: g.querySelectorAll('.ev').length }))`);
  const expected = [];
  for (const t of data.tracks) {
    runs.forEach((r, i) => {
      const own = r.tracks.find((x) => x.id === t.id);
      expected.push({ id: t.id, run: 'AB'[i], events: own ? own.events.length : 0 });
    });
  }
  for (const t of data.compare.tracks) {
    if (!data.tracks.some((x) => x.id === t.id)) expected.push({ id: t.id, run: 'A', events: 0 }, { id: t.id, run: 'B', events: t.events.length });
  }
  check(name + ': every track is drawn for both runs, A above B (' + expected.length + ' tracks)',
    JSON.stringify(drawn) === JSON.stringify(expected), JSON.stringify(drawn) + ' != ' + JSON.stringify(expected));
  const axis = await page.eval(`(() => { const r = document.getElementById('tl-svg').getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width }; })()`);
  const longer = Math.max(data.summary.frames, data.compare.summary.frames);
  check(name + ': one time axis as long as the longer run', data.frames === longer && +(await page.eval(`document.getElementById('cursor-range').max`)) === longer, data.frames + ' ' + longer);

  // One cursor: each click on the axis moves the state of both runs.
  const pxf = (axis.width - 12) / data.frames;
  const labelAt = (run, id, t) => {
    const track = run.tracks.find((x) => x.id === id);
    const e = track && track.events.find((x) => x[0] <= t && t < x[1]);
    return e ? e[2] : '\u2014';
  };
  const seen = [];
  for (const k of [0.25, 0.7]) {
    const t = Math.round(data.frames * k);
    await page.eval(`document.getElementById('tl-scroll').scrollLeft = 0`);
    await page.click(axis.left + t * pxf + 0.5, axis.top + 12);
    seen.push(await page.eval(`(() => {
      const row = (run) => { const r = document.querySelector('#state tr[data-track="phases"][data-run="' + run + '"] td:last-child'); return r ? r.textContent : null; };
      return { cursor: +document.body.dataset.cursor, a: row('A'), b: row('B') };
    })()`));
  }
  const want = seen.map((s) => ({ a: labelAt(runs[0], 'phases', s.cursor), b: labelAt(runs[1], 'phases', s.cursor) }));
  check(name + ': moving the cursor moves the state of both runs',
    seen.every((s, i) => s.a === want[i].a && s.b === want[i].b) && seen[0].a !== seen[1].a && seen[0].b !== seen[1].b,
    JSON.stringify(seen) + ' expected ' + JSON.stringify(want));

  // The map shows run A, then run B, each at the cursor.
  const cursor = seen[1].cursor;
  for (const [i, r] of runs.entries()) {
    await page.eval(`(() => { const s = document.getElementById('map-run'); s.value = '${'AB'[i]}'; s.dispatchEvent(new Event('change')); })()`);
    const player = r.ships.find((s) => s.side === 'player');
    const shown = await page.eval(`(() => { const d = document.querySelector('#map-ships .ship.player');
      return { run: document.body.dataset.mapRun, dots: document.querySelectorAll('#map-ships .ship').length,
        at: d ? [+d.getAttribute('cx'), +d.getAttribute('cy')] : null, cursor: +document.body.dataset.cursor }; })()`);
    const at = player && alive(player, cursor) ? positionAt(player, cursor) : null;
    check(name + ': the map shows run ' + 'AB'[i] + ' at the cursor',
      shown.run === 'AB'[i] && shown.cursor === cursor && shown.dots === r.ships.filter((s) => alive(s, cursor)).length &&
        (at === null ? shown.at === null : shown.at !== null && Math.hypot(shown.at[0] - at[0], shown.at[1] - at[1]) < 1),
      JSON.stringify(shown) + ' expected ' + JSON.stringify(at));
  }

  const outside = page.requests.filter((u) => u !== url);
  check(name + ': the page asks for nothing but itself', outside.length === 0, outside.join(', '));
  check(name + ': the page logs no error', page.errors.length === 0, page.errors.join('; '));
  const again = makePage(module, [...extra, '--compare', compare]);
  check(name + ': the same command gives the same bytes', again.file && fs.readFileSync(again.file, 'utf8') === fs.readFileSync(made.file, 'utf8'));
  const shot = made.file.replace(/\.html$/, '.png');
  await page.screenshot(shot);
  check(name + ': a screenshot is saved (' + shot + ')', fs.statSync(shot).size > 10000);
  await page.close();
}

// ---------------------------------------------------------------------------------------------
fs.mkdirSync(work, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sortie-chromium-'));
const browser = new Browser(chromium, profile);
const guard = setTimeout(() => {
  console.log('not ok - the browser test took more than two minutes');
  browser.child.kill('SIGKILL');
  process.exit(1);
}, 120000);
try {
  await browser.send('Browser.getVersion').then((v) => console.log('# ' + v.product + ' at ' + chromium));
  // Each run: the module, its options, and whether ships move in it.
  const runs = [
    ['Mission0002', [], true],
    ['Mission0000', ['--scenario', 'timeout'], true],
    ['Mission0001', ['--mode', 'expert'], true],
    // The longest mission of the game when nothing falls: 3-6 until its clock runs out.
    ['Mission0025', ['--scenario', 'timeout'], false],
    // The fierce battle far above its level: the player's ship is destroyed.
    ['Mission0022', ['--level', '10'], true],
    // The longest run: the template idles until the frame budget of thirty minutes.
    ['MissionTemplate', [], false],
  ];
  // Mission 1-1 joins once its phases are built.
  if (makePage('Mission0003', []).file) runs.splice(1, 0, ['Mission0003', [], true]);
  else console.log('# Mission0003 cannot be played yet: its page is not checked');
  for (const [module, extra, moves] of runs) await checkPage(browser, module, extra, moves);
  // Two runs on one page: touch against expert mode.
  await checkComparePage(browser, 'Mission0001', [], '--mode expert');
} catch (error) {
  check('the browser test runs to its end', false, error.stack || String(error));
} finally {
  clearTimeout(guard);
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(passed + ' passed, ' + failed + ' failed');
process.exit(failed === 0 ? 0 : 1);
