(function () {
'use strict';
const started = performance.now();
const data = JSON.parse(document.getElementById('run-data').textContent);
const FPS = data.fps;
const END = Math.max(1, data.frames);
const $ = (id) => document.getElementById(id);
const ESC = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
const esc = (s) => String(s).replace(/[&<>"']/g, (c) => ESC[c]);
const pad = (n, w) => String(n).padStart(w, '0');
const num = (v) => (Math.round(v * 100) / 100).toString();
function fullTime(frame) {
  const h = Math.floor(Math.max(0, frame) * 100 / FPS);
  return pad(Math.floor(h / 6000), 2) + ':' + pad(Math.floor(h / 100) % 60, 2) + '.' + pad(h % 100, 2);
}
function axisTime(frame) {
  const s = Math.round(frame / FPS);
  return Math.floor(s / 60) + ':' + pad(s % 60, 2);
}
function span(e) {
  if (e.to <= e.from) return fullTime(e.from) + ' \u00b7 frame ' + e.from;
  return fullTime(e.from) + ' \u2013 ' + fullTime(e.to) + ' \u00b7 ' + ((e.to - e.from) / FPS).toFixed(2) +
    ' s \u00b7 frames ' + e.from + '\u2013' + e.to;
}
// Width of a text in the 11 px font, roughly: wide for CJK, narrow for the rest.
function textWidth(s) {
  let w = 0;
  for (const ch of s) w += ch.codePointAt(0) >= 0x2e80 ? 11 : 6.3;
  return w;
}
function fitText(s, room) {
  if (textWidth(s) <= room) return s;
  let out = '';
  let w = 9;
  for (const ch of s) {
    const cw = ch.codePointAt(0) >= 0x2e80 ? 11 : 6.3;
    if (w + cw > room) break;
    out += ch;
    w += cw;
  }
  return out ? out + '\u2026' : '';
}

// The runs of the page: one, or two (A, and B as "compare") on one time axis as long as the
// longer run.
const COMPARE = !!data.compare;
const runs = [data].concat(COMPARE ? [data.compare] : []).map((d, i) => {
  const ships = d.ships.map((s) => Object.assign({}, s, {
    legs: s.legs.map((l) => ({ frame: l[0], fx: l[1], fz: l[2], tx: l[3], tz: l[4], start: l[5], n: l[6] })),
    foes: (s.foes || []).map((f) => ({ frame: f[0], value: f[1] })),
    hull: (s.hull || []).map((h) => ({ frame: h[0], value: h[1] })),
  }));
  return { name: 'AB'[i], end: Math.max(1, d.summary.frames), tracks: d.tracks, ships,
    player: ships.find((s) => s.side === 'player'), shapes: d.shapes, lines: d.lines, texts: d.texts };
});
function makeTrack(t, run) {
  return { id: t.id, label: COMPARE ? runs[run].name + ' \u00b7 ' + t.label : t.label, kind: t.kind, run,
    dom: (COMPARE ? 'ab'[run] + '-' : '') + t.id,
    events: t.events.map((e) => ({ from: e[0], to: e[1], label: e[2], text: e[3], style: e[4], value: e[5], lane: e[6] })) };
}
// Each track of run A, with the same track of run B below it (empty where a run has none).
const tracks = [];
if (COMPARE) {
  const order = [];
  const kinds = new Map();
  for (const r of runs) for (const t of r.tracks) if (!kinds.has(t.id)) { order.push(t.id); kinds.set(t.id, t); }
  for (const id of order) {
    runs.forEach((r, i) => {
      const t = r.tracks.find((x) => x.id === id) || Object.assign({}, kinds.get(id), { events: [] });
      tracks.push(makeTrack(t, i));
    });
  }
} else {
  for (const t of data.tracks) tracks.push(makeTrack(t, 0));
}
for (const t of tracks) t.max = Math.max(1, ...t.events.map((e) => e.value));
// The map and the trace show one run at a time.
let mapRun = runs[0];
let ships = mapRun.ships;
let player = mapRun.player;
let lines = mapRun.lines;
let texts = mapRun.texts;

// ---------------------------------------------------------------------------------------------
// Ships over time: each leg holds from its frame until the next leg's.
function legAt(ship, t) {
  let leg = ship.legs[0];
  for (const l of ship.legs) {
    if (l.frame <= t) leg = l; else break;
  }
  return leg;
}
function onLeg(l, t) {
  if (l.n <= 0 || t >= l.start + l.n) return [l.tx, l.tz];
  if (t <= l.start) return [l.fx, l.fz];
  const k = (t - l.start) / l.n;
  return [l.fx + (l.tx - l.fx) * k, l.fz + (l.tz - l.fz) * k];
}
// The value of a sampled series at frame t: its last change at or before t; -1 before the first.
function sampledAt(series, t) {
  let value = -1;
  for (const v of series) {
    if (v.frame > t) break;
    value = v.value;
  }
  return value;
}
function shipAt(ship, t) {
  if (t < ship.placed || (ship.gone >= 0 && t >= ship.gone)) return null;
  return onLeg(legAt(ship, t), t);
}
// The ship's track up to t, as polylines (a jump starts a new one).
function pathTo(ship, t) {
  const runs = [];
  let run = [];
  const put = (p) => {
    const last = run[run.length - 1];
    if (last && last[0] === p[0] && last[1] === p[1]) return;
    run.push(p);
  };
  for (let i = 0; i < ship.legs.length; i++) {
    const l = ship.legs[i];
    const a = Math.max(l.frame, ship.placed);
    if (a > t) break;
    const b = Math.min(t, i + 1 < ship.legs.length ? ship.legs[i + 1].frame : t);
    const first = onLeg(l, a);
    const last = run[run.length - 1];
    if (last && Math.hypot(last[0] - first[0], last[1] - first[1]) > 1) {
      runs.push(run);
      run = [];
    }
    put(first);
    if (l.n > 0) {
      if (l.start > a && l.start < b) put(onLeg(l, l.start));
      const e = l.start + l.n;
      if (e > a && e < b) put(onLeg(l, e));
    }
    put(onLeg(l, b));
  }
  runs.push(run);
  return runs.filter((r) => r.length > 0);
}

// ---------------------------------------------------------------------------------------------
// The timeline.
const LANE = 18;
const PAD = 3;
const AXIS = 26;
const MAX_LANES = 6;
let pxf = 1;
let fitted = true;
let cursor = 0;
let selected = null;
const canvas = $('tl-canvas');
const scroller = $('tl-scroll');

function layout() {
  let y = AXIS;
  const moment = 12 / pxf;
  for (const t of tracks) {
    const ends = [];
    for (const e of t.events) {
      let lane = e.lane;
      const until = e.to > e.from ? e.to : e.from + moment;
      if (lane === undefined || lane < 0) {
        lane = 0;
        while (lane < ends.length && ends[lane] > e.from) lane++;
        lane = Math.min(lane, MAX_LANES - 1);
      }
      while (ends.length <= lane) ends.push(-Infinity);
      ends[lane] = Math.max(ends[lane], until);
      e.row = lane;
    }
    t.lanes = Math.max(1, ends.length);
    t.y = y;
    t.h = t.lanes * LANE + 2 * PAD;
    y += t.h;
  }
  return y;
}

function tickStep() {
  const steps = [1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1200];
  for (const s of steps) if (s * FPS * pxf >= 68) return s * FPS;
  return steps[steps.length - 1] * FPS;
}

function drawTrack(parts, t, ti, width) {
  parts.push('<g class="track" id="track-' + esc(t.dom) + '" data-track="' + esc(t.id) + '" data-run="' + runs[t.run].name + '" transform="translate(0,' + t.y + ')">');
  parts.push('<rect class="track-bg' + (ti % 2 ? ' odd' : '') + '" x="0" y="0" width="' + width + '" height="' + t.h + '"/>');
  // Where the next moment on each lane is, so that a moment's label stops before it.
  const nextOnLane = new Map();
  for (let i = t.events.length - 1; i >= 0; i--) {
    const e = t.events[i];
    e.room = (nextOnLane.has(e.row) ? nextOnLane.get(e.row) : END) - e.from;
    nextOnLane.set(e.row, e.from);
  }
  t.events.forEach((e, ei) => {
    const x = e.from * pxf;
    const y = PAD + e.row * LANE;
    const h = LANE - 3;
    const sel = selected && selected.t === ti && selected.e === ei ? ' selected' : '';
    const attrs = ' data-t="' + ti + '" data-e="' + ei + '"';
    if (t.kind === 'values') {
      const w = Math.max(1, (e.to - e.from) * pxf);
      const bh = Math.max(2, Math.round(h * e.value / t.max));
      parts.push('<rect class="ev value s-' + e.style + sel + '"' + attrs + ' x="' + x + '" y="' + (y + 1 + h - bh) + '" width="' + w + '" height="' + bh + '"/>');
      if (w > 14) parts.push('<text class="ev-label" x="' + (x + 3) + '" y="' + (y + h - 2) + '">' + esc(fitText(e.label, w - 5)) + '</text>');
    } else if (e.to > e.from) {
      const w = Math.max(1.5, (e.to - e.from) * pxf);
      parts.push('<rect class="ev s-' + e.style + sel + '"' + attrs + ' x="' + x + '" y="' + (y + 1) + '" width="' + w + '" height="' + h + '" rx="2"/>');
      if (w > 22) parts.push('<text class="ev-label" x="' + (x + 3) + '" y="' + (y + h - 2) + '">' + esc(fitText(e.label, w - 6)) + '</text>');
    } else {
      const m = h / 2;
      parts.push('<path class="ev moment s-' + e.style + sel + '"' + attrs + ' d="M' + x + ' ' + (y + 1) + 'l5 ' + m + 'l-5 ' + m + 'l-5 ' + (-m) + 'z"/>');
      const room = e.room * pxf - 14;
      if (room > 18) parts.push('<text class="moment-label" x="' + (x + 7) + '" y="' + (y + h - 2) + '">' + esc(fitText(e.label, room)) + '</text>');
    }
  });
  parts.push('</g>');
}

function renderTimeline() {
  const width = Math.max(200, Math.ceil(END * pxf) + 12);
  const height = layout();
  const parts = ['<svg id="tl-svg" width="' + width + '" height="' + height + '">'];
  parts.push('<rect class="axis-bg" x="0" y="0" width="' + width + '" height="' + AXIS + '"/>');
  const step = tickStep();
  parts.push('<g id="tl-axis">');
  for (let f = 0; f <= END; f += step) {
    const x = f * pxf;
    parts.push('<line class="tick" x1="' + x + '" x2="' + x + '" y1="' + (AXIS - 7) + '" y2="' + height + '"/>');
    parts.push('<text class="tick-label" x="' + (x + 3) + '" y="' + (AXIS - 10) + '">' + axisTime(f) + '</text>');
  }
  parts.push('</g>');
  tracks.forEach((t, ti) => drawTrack(parts, t, ti, width));
  parts.push('<line id="tl-cursor" x1="0" x2="0" y1="0" y2="' + height + '"/>');
  parts.push('<path id="tl-cursor-head" d="M-6 0h12l-6 8z"/>');
  parts.push('</svg>');
  canvas.innerHTML = parts.join('');
  const labels = ['<div class="tl-label tl-axis-label" style="height:' + AXIS + 'px">m:ss</div>'];
  for (const t of tracks) {
    labels.push('<div class="tl-label" data-run="' + runs[t.run].name + '" style="height:' + t.h + 'px" title="' + esc(t.label) + '">' + esc(t.label) + '</div>');
  }
  $('tl-labels').innerHTML = labels.join('');
  placeCursor();
}

function placeCursor() {
  const x = cursor * pxf;
  const line = $('tl-cursor');
  if (!line) return;
  line.setAttribute('x1', x);
  line.setAttribute('x2', x);
  $('tl-cursor-head').setAttribute('transform', 'translate(' + x + ',0)');
}

function fitZoom() {
  return Math.max(0.0005, (scroller.clientWidth - 14) / END);
}
function setZoom(p, clientX) {
  const box = scroller.getBoundingClientRect();
  const anchorX = clientX === undefined ? box.width / 2 : clientX - box.left;
  const anchor = (scroller.scrollLeft + anchorX) / pxf;
  const least = fitZoom();
  pxf = Math.min(12, Math.max(least, p));
  fitted = pxf === least;
  renderTimeline();
  scroller.scrollLeft = Math.max(0, anchor * pxf - anchorX);
}
function frameAt(clientX) {
  const svg = $('tl-svg');
  return (clientX - svg.getBoundingClientRect().left) / pxf;
}
function keepCursorInView() {
  const x = cursor * pxf;
  if (x < scroller.scrollLeft || x > scroller.scrollLeft + scroller.clientWidth - 20) {
    scroller.scrollLeft = Math.max(0, x - scroller.clientWidth / 3);
  }
}

// ---------------------------------------------------------------------------------------------
// Hover and selection.
const tip = $('tip');
function showTip(html, clientX, clientY) {
  tip.innerHTML = html;
  tip.hidden = false;
  const w = tip.offsetWidth;
  const h = tip.offsetHeight;
  tip.style.left = Math.min(clientX + 14, window.innerWidth - w - 8) + 'px';
  tip.style.top = (clientY + 16 + h > window.innerHeight ? clientY - h - 10 : clientY + 16) + 'px';
}
function hideTip() { tip.hidden = true; }
function eventOf(el) {
  return tracks[+el.dataset.t].events[+el.dataset.e];
}

function select(ti, ei) {
  const old = canvas.querySelector('.ev.selected');
  if (old) old.classList.remove('selected');
  selected = { t: ti, e: ei };
  const el = canvas.querySelector('.ev[data-t="' + ti + '"][data-e="' + ei + '"]');
  if (el) el.classList.add('selected');
  const t = tracks[ti];
  const e = t.events[ei];
  $('detail').innerHTML = '<div class="sel-track">' + esc(t.label) + '</div><div class="sel-label">' + esc(e.label) +
    '</div><div class="sel-time">' + esc(span(e)) + '</div><pre class="sel-text">' + esc(e.text) + '</pre>';
  $('detail').dataset.track = t.id;
}

let dragging = false;
canvas.addEventListener('pointerdown', (ev) => {
  if (ev.button !== 0) return;
  const el = ev.target.closest('.ev');
  if (el) {
    select(+el.dataset.t, +el.dataset.e);
    setCursor(eventOf(el).from);
    return;
  }
  dragging = true;
  canvas.setPointerCapture(ev.pointerId);
  setCursor(frameAt(ev.clientX));
});
canvas.addEventListener('pointermove', (ev) => {
  if (dragging) {
    setCursor(frameAt(ev.clientX));
    return;
  }
  const el = ev.target.closest('.ev');
  if (!el) {
    hideTip();
    return;
  }
  const t = tracks[+el.dataset.t];
  const e = eventOf(el);
  showTip('<b>' + esc(e.label) + '</b>  <span class="time">' + esc(t.label) + ' \u00b7 ' + esc(span(e)) + '</span>\n' + esc(e.text), ev.clientX, ev.clientY);
});
canvas.addEventListener('pointerup', () => { dragging = false; });
canvas.addEventListener('pointerleave', hideTip);
scroller.addEventListener('wheel', (ev) => {
  if (!ev.ctrlKey && !ev.metaKey) return;
  ev.preventDefault();
  setZoom(pxf * (ev.deltaY < 0 ? 1.25 : 0.8), ev.clientX);
}, { passive: false });
$('zoom-in').addEventListener('click', () => setZoom(pxf * 2));
$('zoom-out').addEventListener('click', () => setZoom(pxf / 2));
$('zoom-fit').addEventListener('click', () => setZoom(0));

// ---------------------------------------------------------------------------------------------
// The map: SVG user units are world units, x across and z down the SVG (so negative z, ahead,
// is up the page).
const mapSvg = $('map');
let shapes = mapRun.shapes;
let view = null;
let home = null;

function bounds(all) {
  let x0 = Infinity, z0 = Infinity, x1 = -Infinity, z1 = -Infinity;
  const take = (x, z) => { x0 = Math.min(x0, x); x1 = Math.max(x1, x); z0 = Math.min(z0, z); z1 = Math.max(z1, z); };
  for (const s of shapes) {
    if (!all && (s.kind === 'front' || s.kind === 'playarea')) continue;
    take(s.x - s.rx, s.z - s.rz);
    take(s.x + s.rx, s.z + s.rz);
  }
  // Where the fight is: the ships that fire at some time, and the player's; all, when none fire.
  const fires = (s) => s.foes.some((f) => f.value >= 0);
  const fighting = ships.filter((s) => s === mapRun.player || fires(s));
  for (const s of (fighting.length > 1 ? fighting : ships)) {
    for (const l of s.legs) { take(l.fx, l.fz); take(l.tx, l.tz); }
  }
  if (x0 > x1) { x0 = -1000; x1 = 1000; z0 = -1000; z1 = 1000; }
  return { x0, z0, x1, z1 };
}
function homeView() {
  let b = bounds(false);
  const all = bounds(true);
  const size = (r) => Math.max(r.x1 - r.x0, r.z1 - r.z0);
  if (size(all) <= 4 * size(b)) b = all;
  const w = Math.max(b.x1 - b.x0, 800);
  const h = Math.max(b.z1 - b.z0, 800);
  const cx = (b.x0 + b.x1) / 2;
  const cz = (b.z0 + b.z1) / 2;
  const box = mapSvg.getBoundingClientRect();
  const aspect = box.width > 0 && box.height > 0 ? box.width / box.height : 1;
  let vw = w * 1.12;
  let vh = h * 1.12;
  if (vw / vh < aspect) vw = vh * aspect; else vh = vw / aspect;
  return { x: cx - vw / 2, y: cz - vh / 2, w: vw, h: vh };
}
function niceStep(span) {
  const raw = span / 8;
  const p = Math.pow(10, Math.floor(Math.log10(raw)));
  for (const m of [1, 2, 5, 10]) if (m * p >= raw) return m * p;
  return 10 * p;
}
function renderGrid() {
  mapSvg.setAttribute('viewBox', view.x + ' ' + view.y + ' ' + view.w + ' ' + view.h);
  const step = niceStep(Math.max(view.w, view.h));
  const u = view.w / 100;
  const parts = [];
  for (let x = Math.ceil(view.x / step) * step; x <= view.x + view.w; x += step) {
    parts.push('<line class="' + (x === 0 ? 'grid-axis' : 'grid-line') + '" x1="' + x + '" x2="' + x + '" y1="' + view.y + '" y2="' + (view.y + view.h) + '"/>');
    parts.push('<text class="grid-label" font-size="' + (u * 1.5) + '" x="' + (x + u * 0.4) + '" y="' + (view.y + view.h - u * 0.6) + '">x ' + x + '</text>');
  }
  for (let z = Math.ceil(view.y / step) * step; z <= view.y + view.h; z += step) {
    parts.push('<line class="' + (z === 0 ? 'grid-axis' : 'grid-line') + '" y1="' + z + '" y2="' + z + '" x1="' + view.x + '" x2="' + (view.x + view.w) + '"/>');
    parts.push('<text class="grid-label" font-size="' + (u * 1.5) + '" x="' + (view.x + u * 0.6) + '" y="' + (z - u * 0.4) + '">z ' + z + '</text>');
  }
  const ax = view.x + view.w - u * 5;
  const ay = view.y + u * 4;
  parts.push('<path class="ahead" d="M' + ax + ' ' + (ay - u * 2) + 'l' + u * 1.4 + ' ' + u * 2.6 + 'h' + (-u * 2.8) + 'z"/>');
  parts.push('<text class="grid-label" font-size="' + (u * 1.6) + '" text-anchor="middle" x="' + ax + '" y="' + (ay + u * 2.6) + '">ahead (\u2212z)</text>');
  $('map-grid').innerHTML = parts.join('');
}

function shapeMarkup(s, i, t, stack) {
  const spent = t >= s.to && s.to < mapRun.end;
  if (spent && s.kind !== 'placement') return '';
  const cls = 'shape ' + s.kind + (s.side ? ' ' + s.side : '') + (spent ? ' spent' : '');
  const a = ' class="' + cls + '" data-s="' + i + '"';
  const u = view.w / 100;
  if (s.kind === 'playarea') {
    return '<rect' + a + ' x="' + (s.x - s.rx) + '" y="' + (s.z - s.rz) + '" width="' + 2 * s.rx + '" height="' + 2 * s.rz + '"/>';
  }
  if (s.kind === 'camera') {
    return '<rect' + a + ' x="' + (s.x - u) + '" y="' + (s.z - u * 0.7) + '" width="' + 2 * u + '" height="' + 1.4 * u + '"/>';
  }
  if (s.kind === 'area') {
    return '<ellipse' + a + ' cx="' + s.x + '" cy="' + s.z + '" rx="' + Math.max(s.rx, u * 0.5) + '" ry="' + Math.max(s.rz, u * 0.5) + '"/>';
  }
  let out = '<circle' + a + ' cx="' + s.x + '" cy="' + s.z + '" r="' + Math.max(s.rx, u * 0.5) + '"/>';
  if (s.kind === 'move') {
    out += '<path class="shape move" d="M' + (s.x - u) + ' ' + s.z + 'h' + 2 * u + 'M' + s.x + ' ' + (s.z - u) + 'v' + 2 * u + '"/>';
  }
  if ((s.kind === 'navi' || (s.kind === 'placement' && !spent)) && s.label) {
    // Labels of shapes about one centre stack up above it.
    const key = Math.round(s.x) + ',' + Math.round(s.z - Math.max(s.rz, u));
    const row = stack.get(key) || 0;
    stack.set(key, row + 1);
    out += '<text class="map-label ' + s.kind + '" font-size="' + u * 1.5 + '" text-anchor="middle" x="' + s.x + '" y="' + (s.z - Math.max(s.rz, u) - u * (0.6 + 1.8 * row)) + '">' + esc(s.label) + '</text>';
  }
  return out;
}

function renderMap() {
  const t = cursor;
  const u = view.w / 100;
  const out = [];
  const stack = new Map();
  shapes.forEach((s, i) => { if (s.from <= t) out.push(shapeMarkup(s, i, t, stack)); });
  $('map-shapes').innerHTML = out.join('');
  const path = [];
  if (player) {
    for (const run of pathTo(player, t)) {
      if (run.length > 1) path.push('<polyline class="path" points="' + run.map((p) => p[0] + ',' + p[1]).join(' ') + '"/>');
    }
  }
  $('map-path').innerHTML = path.join('');
  const dots = [];
  let enemies = 0;
  let friends = 0;
  // Who fights whom at the cursor: a line from each ship to the ship it fires on.
  const byId = new Map(ships.map((s) => [(s.side === 'enemy' ? 'e' : 'f') + s.index, s]));
  let fights = 0;
  for (const s of ships) {
    const p = shipAt(s, t);
    const foe = p ? sampledAt(s.foes, t) : -1;
    if (foe < 0) continue;
    const other = byId.get((s.side === 'enemy' ? 'f' : 'e') + foe);
    const q = other ? shipAt(other, t) : null;
    if (!q) continue;
    fights++;
    dots.push('<line class="fire ' + s.side + '" x1="' + num(p[0]) + '" y1="' + num(p[1]) + '" x2="' + num(q[0]) + '" y2="' + num(q[1]) + '"/>');
  }
  mapSvg.dataset.fights = fights;
  for (const s of ships) {
    const p = shipAt(s, t);
    if (!p) continue;
    const leg = legAt(s, t);
    if (leg.n > 0 && t < leg.start + leg.n) {
      dots.push('<line class="heading" x1="' + p[0] + '" y1="' + p[1] + '" x2="' + leg.tx + '" y2="' + leg.tz + '"/>');
    }
    const id = (s.side === 'enemy' ? 'e' : 'f') + s.index;
    const r = s.side === 'player' ? u * 1.1 : u * 0.65;
    if (s.side === 'enemy') enemies++; else if (s.side === 'friendly') friends++;
    // A ship fades as its durability goes.
    const hull = sampledAt(s.hull, t);
    const fade = hull >= 0 && hull < 100 ? ' opacity="' + (0.35 + 0.65 * hull / 100).toFixed(2) + '"' : '';
    dots.push('<circle class="ship ' + s.side + '" data-ship="' + id + '" cx="' + num(p[0]) + '" cy="' + num(p[1]) + '" r="' + r + '"' + fade + '/>');
  }
  // The player's ship destroyed: a cross where it was lost, from then on.
  let wrecks = 0;
  for (const s of ships) {
    if (s.side !== 'player' || !s.destroyed || s.gone < 0 || t < s.gone) continue;
    const w = onLeg(legAt(s, s.gone), s.gone);
    const d = u * 1.6;
    wrecks++;
    dots.push('<g class="wreck" data-wreck="f' + s.index + '"><title>the player\'s ship was destroyed at ' + fullTime(s.gone) +
      '</title><line x1="' + num(w[0] - d) + '" y1="' + num(w[1] - d) + '" x2="' + num(w[0] + d) + '" y2="' + num(w[1] + d) +
      '"/><line x1="' + num(w[0] - d) + '" y1="' + num(w[1] + d) + '" x2="' + num(w[0] + d) + '" y2="' + num(w[1] - d) + '"/></g>');
  }
  $('map-ships').innerHTML = dots.join('');
  mapSvg.dataset.wrecks = wrecks;
  mapSvg.dataset.enemies = enemies;
  mapSvg.dataset.friendly = friends;
}

mapSvg.addEventListener('mousemove', (ev) => {
  const el = ev.target.closest('.shape, .ship');
  if (!el) { hideTip(); return; }
  if (el.dataset.s !== undefined) {
    const s = shapes[+el.dataset.s];
    showTip('<b>' + esc(s.label) + '</b>  <span class="time">' + esc(s.kind) + ' from ' + fullTime(s.from) +
      '</span>\ncentre (' + num(s.x) + ', ' + num(s.z) + ')' + (s.rx ? ', radius ' + num(s.rx) + (s.rz !== s.rx ? ' \u00d7 ' + num(s.rz) : '') : ''), ev.clientX, ev.clientY);
  } else {
    const side = el.dataset.ship[0] === 'e' ? 'enemy' : 'friendly';
    const s = ships.find((x) => (x.side === side || (side === 'friendly' && x.side === 'player')) && x.index === +el.dataset.ship.slice(1));
    if (!s) return;
    const p = shipAt(s, cursor) || [0, 0];
    showTip('<b>' + (s.side === 'player' ? 'the player' : esc(s.side + ' ship ' + s.index)) + '</b>  <span class="time">' + esc(s.group) + '</span>\n' +
      esc(s.ship) + ' at (' + num(p[0]) + ', ' + num(p[1]) + ')' + '\nplaced at ' + fullTime(s.placed) +
      (s.gone >= 0 ? (s.destroyed ? ', destroyed at ' : ', removed at ') + fullTime(s.gone) : ''), ev.clientX, ev.clientY);
  }
});
mapSvg.addEventListener('mouseleave', hideTip);
mapSvg.addEventListener('wheel', (ev) => {
  ev.preventDefault();
  const box = mapSvg.getBoundingClientRect();
  const k = ev.deltaY < 0 ? 0.8 : 1.25;
  const scale = Math.max(view.w / box.width, view.h / box.height);
  const mx = view.x + (ev.clientX - box.left - (box.width - view.w / scale) / 2) * scale;
  const my = view.y + (ev.clientY - box.top - (box.height - view.h / scale) / 2) * scale;
  view = { x: mx - (mx - view.x) * k, y: my - (my - view.y) * k, w: view.w * k, h: view.h * k };
  renderGrid();
  renderMap();
}, { passive: false });
let pan = null;
mapSvg.addEventListener('pointerdown', (ev) => {
  pan = { x: ev.clientX, y: ev.clientY, view: Object.assign({}, view) };
  mapSvg.setPointerCapture(ev.pointerId);
  mapSvg.classList.add('panning');
});
mapSvg.addEventListener('pointermove', (ev) => {
  if (!pan) return;
  const box = mapSvg.getBoundingClientRect();
  const scale = Math.max(view.w / box.width, view.h / box.height);
  view = Object.assign({}, pan.view, { x: pan.view.x - (ev.clientX - pan.x) * scale, y: pan.view.y - (ev.clientY - pan.y) * scale });
  renderGrid();
  renderMap();
});
mapSvg.addEventListener('pointerup', () => { pan = null; mapSvg.classList.remove('panning'); });
mapSvg.addEventListener('dblclick', () => { view = homeView(); renderGrid(); renderMap(); });

// ---------------------------------------------------------------------------------------------
// The state at the cursor and the trace around it.
function stateOf(t, at) {
  const open = t.events.filter((e) => e.to > e.from && e.from <= at && at < e.to);
  if (t.kind === 'values') {
    const e = t.events.find((x) => x.from <= at && (at < x.to || (x.to === END && at === END)));
    return e ? String(e.value) : '\u2014';
  }
  if (t.id === 'clock' && open.length) {
    const e = open[0];
    if (e.style === 'clock-run') return fullTime(Math.max(0, e.value - (at - e.from))) + ' left, running';
    if (e.style === 'clock-frozen') return fullTime(e.value) + ' left, frozen';
    return e.label;
  }
  if (t.id === 'script' && open.length) {
    const e = open[0];
    return e.style === 'wait' ? e.text.split('\n')[0] : 'running';
  }
  if (open.length) return open.map((e) => e.label).join(', ');
  let last = null;
  for (const e of t.events) if (e.to === e.from && e.from <= at) last = e;
  if (last && at - last.from <= 10 * FPS) return last.label + ' (at ' + fullTime(last.from) + ')';
  return '\u2014';
}
function renderState() {
  const rows = ['<tr><td>time</td><td>' + fullTime(cursor) + ' \u00b7 frame ' + cursor + '</td></tr>'];
  for (const t of tracks) {
    rows.push('<tr data-track="' + esc(t.id) + '" data-run="' + runs[t.run].name + '"><td>' + esc(t.label) + '</td><td>' + esc(stateOf(t, cursor)) + '</td></tr>');
  }
  if (player) {
    const p = shipAt(player, cursor);
    if (p) rows.push('<tr><td>' + (COMPARE ? mapRun.name + ' \u00b7 ' : '') + 'the player at</td><td>x ' + num(p[0]) + ', z ' + num(p[1]) + '</td></tr>');
  }
  rows.push('<tr><td>' + (COMPARE ? mapRun.name + ' \u00b7 ' : '') + 'ships on the map</td><td>' + mapSvg.dataset.enemies + ' enemy, ' + mapSvg.dataset.friendly + ' friendly</td></tr>');
  $('state').innerHTML = rows.join('');
}
function renderLines() {
  let lo = 0;
  let hi = lines.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (lines[mid][0] <= cursor) lo = mid + 1; else hi = mid;
  }
  const now = lo - 1;
  const first = Math.max(0, now - 14);
  const last = Math.min(lines.length, now + 11);
  const out = [];
  for (let i = first; i < last; i++) {
    const cls = i === now ? 'now' : i > now ? 'future' : 'past';
    out.push('<li class="' + cls + '" data-frame="' + lines[i][0] + '"><span class="t">' + fullTime(lines[i][0]) + ' ' + pad(lines[i][0], 6) + '</span>' + esc(texts[lines[i][1]]) + '</li>');
  }
  $('lines').innerHTML = out.join('');
  const here = $('lines').querySelector('.now');
  if (here) $('lines').scrollTop = here.offsetTop - $('lines').clientHeight / 2;
}
$('lines').addEventListener('click', (ev) => {
  const li = ev.target.closest('li');
  if (li) setCursor(+li.dataset.frame);
});

// ---------------------------------------------------------------------------------------------
// The cursor, shared by the timeline and the map.
const range = $('cursor-range');
range.max = END;
function setCursor(f) {
  cursor = Math.max(0, Math.min(END, Math.round(f)));
  range.value = cursor;
  $('cursor-time').textContent = fullTime(cursor) + ' \u00b7 frame ' + cursor;
  document.body.dataset.cursor = cursor;
  placeCursor();
  renderMap();
  renderState();
  renderLines();
}
range.addEventListener('input', () => { setCursor(+range.value); keepCursorInView(); });
// Which run the map and the trace show, on a page of two.
function useRun(i) {
  mapRun = runs[Math.max(0, Math.min(runs.length - 1, i))];
  ({ ships, player, shapes, lines, texts } = mapRun);
  $('map-run').value = mapRun.name;
  document.body.dataset.mapRun = mapRun.name;
  setCursor(cursor);
}
if (COMPARE) {
  $('map-run').hidden = false;
  $('map-run').addEventListener('change', () => useRun($('map-run').value === 'B' ? 1 : 0));
  document.body.dataset.mapRun = 'A';
}

let playing = false;
let playFrom = 0;
let playClock = 0;
function playTick(now) {
  if (!playing) return;
  const f = playFrom + (now - playClock) / 1000 * FPS * +$('speed').value;
  if (f >= END) {
    setCursor(END);
    stop();
    return;
  }
  setCursor(f);
  keepCursorInView();
  requestAnimationFrame(playTick);
}
function stop() {
  playing = false;
  $('play').innerHTML = '&#9654;';
}
function play() {
  if (cursor >= END) setCursor(0);
  playing = true;
  playFrom = cursor;
  playClock = performance.now();
  $('play').innerHTML = '&#10074;&#10074;';
  requestAnimationFrame(playTick);
}
$('play').addEventListener('click', () => (playing ? stop() : play()));
$('speed').addEventListener('change', () => { if (playing) { playFrom = cursor; playClock = performance.now(); } });
document.addEventListener('keydown', (ev) => {
  if (ev.target.closest && ev.target.closest('input, select, textarea, button')) return;
  if (ev.key === 'ArrowRight' || ev.key === 'ArrowLeft') {
    ev.preventDefault();
    const d = (ev.shiftKey ? 10 : 1) * FPS * (ev.key === 'ArrowRight' ? 1 : -1);
    setCursor(cursor + d);
    keepCursorInView();
  } else if (ev.key === ' ') {
    ev.preventDefault();
    playing ? stop() : play();
  }
});
window.addEventListener('resize', () => {
  if (fitted) setZoom(0);
});

// ---------------------------------------------------------------------------------------------
// Start: the whole run in view, the cursor at the frame the address asks for (#t=FRAME or
// #t=M:SS), else at the start.
pxf = fitZoom();
renderTimeline();
view = homeView();
home = view;
renderGrid();
let startAt = 0;
const asked = /t=([0-9:.]+)/.exec(location.hash);
if (asked) {
  const parts = asked[1].split(':');
  startAt = parts.length > 1 ? Math.round((+parts[0] * 60 + +parts[1]) * FPS) : +parts[0];
}
setCursor(startAt || 0);
window.sortieReport = { setCursor, cursor: () => cursor, select, tracks, home: () => home, useRun };
const took = Math.round(performance.now() - started);
let events = 0;
for (const t of tracks) events += t.events.length;
let shipCount = 0;
let lineCount = 0;
for (const r of runs) {
  shipCount += r.ships.length;
  lineCount += r.lines.length;
}
// The footer says what the page holds, not how long it took to draw: a picture of the page is
// the same on every load.
$('footer').textContent = tracks.length + ' tracks, ' + events +
   ' events, ' + shipCount + ' ships, ' + lineCount + ' trace lines' + (COMPARE ? ' in two runs' : '') + ' \u00b7 made by sortie play --format html';
document.body.dataset.drawnMs = took;
document.body.dataset.ready = 'true';
})();
