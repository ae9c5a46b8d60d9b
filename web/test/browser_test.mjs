// The page in a real browser: `node web/test/browser_test.mjs BUILD/web` serves the web build,
// opens it in Debian's chromium (headless, WebGL2 on SwiftShader) as a phone held upright
// (360 x 640 CSS pixels at devicePixelRatio 2, touch, Brazilian Portuguese) and checks that
//   - the page's download (the files it fetched, gzipped) is at most 1.5 MB, its code and asset
//     package come compressed, and the package holds no README or licence text;
//   - a packaged level (?level=d3) opens the game scene, in the page's language, on a drawing
//     buffer of the canvas's CSS size times devicePixelRatio;
//   - the picture is not blank and its blocks show where the camera puts them;
//   - a touch tap (Input.dispatchTouchEvent, as a finger) on a free block selects that block,
//     and the sound, held back by the browser until then, runs; a mouse click acts as a tap;
//   - two fingers spread apart zoom the board: its blocks are drawn larger, where the game says
//     they now are, and a tap still selects the block under the finger;
//   - the first tap asks for fullscreen on the phone, and a click never does on a desktop;
//   - a phone turned sideways and back while playing redraws at each new size; one held sideways
//     (640 x 360) from the start gets a canvas of its shape on which a touch selects a block, and on a laptop's 1366 x 768 page a pair is taken by the keys alone (H, the arrows,
//     Enter and Space);
//   - the game scene asks for the screen's wake lock, and asks again when the page is shown after
//     being hidden (the browser drops the lock meanwhile);
//   - the game starts in the splash, and a preference it wrote (the main menu's launch counter)
//     is still there after a reload, read back from IndexedDB before the menu counts again;
//   - a game in progress (two pairs taken by touch) is offered back after a reload: "Continue"
//     puts the same blocks in the same places; and so it is after the page dies mid-game;
//   - a save copies only the files the page changed, never deleting or overwriting another
//     page's; a second tab says in the page's language that the game is open elsewhere and
//     saves nothing, and "play here" takes the data over, read afresh, from the first tab, which
//     stops saving; a store that refuses writes or never answers is reported to the game and
//     tried again until it takes the copy;
//   - a build with no store page never asks to be rated, and Yes on the main menu's quit dialog
//     goes back to the splash (a page cannot close itself); no bare number reached the console;
//   - a still game board costs nothing: over 5 s without input it draws about one frame a second
//     (its clock) and takes little of a core (Chrome's Performance.getMetrics TaskDuration), both
//     printed with the goal ("idle: 5 frames drawn in 5.0 s, 3.6 % of a core (goal 2 %, ...)"),
//     while its animation-frame callback keeps running ("page fps: 58.3");
//   - the second skin's sky and the menu's music are fetched after the first frame, each once:
//     the board in the second skin chosen before its sky arrived shows the sky when it comes, and
//     offline it comes from the service worker's cache;
//   - the first load's bytes on the wire (the files fetched after the first frame apart), and the
//     first frame over a 10 Mbit/s, 40 ms link and a phone's 1.6 Mbit/s, 150 ms one set through
//     CDP ("throttled first frame: 1.62 s", "phone first frame: 7.30 s"), are printed with their
//     goals; only a page that shows no frame at all fails there, a slow one does not;
//   - the manifest parses and names icons that are there, at the sizes it says, the maskable one
//     inside its safe circle;
//   - after the first visit the service worker holds the whole build in a cache named after its
//     hash: offline, the page reloads and a game is played by touch, its loading bar counting the
//     package's true bytes; a cache entry cut short or lost is fetched again, and offline the
//     loading box says why the page cannot start; a new build whose files are not all there yet
//     is refused, and a whole one replaces that cache once the old build's page is gone;
//   - the Brazilian page fetches no Chinese, Japanese or Korean font; a Japanese one (?lang= and a
//     device set to ja-JP) fetches its font once, and offline it comes from the worker's cache.
// The page is served from a copy of the build, over which the test lays that new build.
// The wake lock, the page's visibility and fullscreen are stand-ins put in by an init script,
// which records what the page asks of them.
// With PYRAMIDS_SHOTS set to a folder it also saves the page's pictures there (a large and a
// small board, the map, the new-game screen and the main menu, in English and Russian), for
// judging the layout at phone size.
// It asks the game through its read-only probe (Module.ccall of pyramids_*). Without chromium or
// playwright-core it fails, or skips with exit code 77 outside CI (CI=true makes it fail).
import assert from 'node:assert/strict';
import { accessSync, appendFileSync, constants, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serve } from '../server.mjs';
import { pageBuild, pageFiles, stampServiceWorker } from '../stamp_service_worker.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = process.argv[2];
const inCi = Boolean(process.env.CI);
const timeout = 120_000;  // SwiftShader on two busy cores is slow to start
const downloadBudget = 1_500_000;  // bytes of gzip, over every file the page fetches
// Where the first load should get to (bytes on the wire, seconds to the first frame); printed with
// the figures, as this build does not reach them yet (bench/README.md says where the cost lies).
const firstLoadGoal = 600_000;
const firstFrameLinks = [
  { label: 'throttled first frame', bits: 10e6, latency: 40, goal: 1 },
  { label: 'phone first frame', bits: 1.6e6, latency: 150, goal: 4 },
];
const idleGoal = 2;  // percent of a core for a still board
const verdict = (value, goal) => (value <= goal ? 'within' : `over by ${Math.round((value / goal - 1) * 100)} %`);

function missing(what) {
  console.error(`browser test: ${what}`);
  if (inCi) process.exit(1);
  console.error('browser test: skipped (set CI=true to make this a failure)');
  process.exit(77);
}

function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

if (!pageDir) {
  console.error('usage: node web/test/browser_test.mjs BUILD_DIR/web');
  process.exit(2);
}
try {
  accessSync(path.join(pageDir, 'pyramids.wasm'));
} catch {
  console.error(`browser test: ${pageDir} holds no web build (pyramids.wasm)`);
  process.exit(1);
}
const executablePath = chromiumOnPath();
if (!executablePath) missing('no chromium on PATH (scripts/setup.sh installs it)');
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  missing(`playwright-core is not installed in ${path.join(here, '..')} (npm ci --prefix web)`);
}

let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}\n  ${String(error.stack || error).replace(/\n/g, '\n  ')}`);
  }
}

// --- the game's probe, run in the page ---
// Questions go through CDP's Runtime.evaluate, which (unlike page.evaluate) does not count as a
// gesture of the player: only the real touch below may let the sound start.
let cdp;
async function ask(expression, session = cdp) {
  const { result, exceptionDetails } = await session.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}
const call = (fn, type, ...args) =>
  ask(`Module.ccall(${JSON.stringify(fn)}, ${JSON.stringify(type)}, ${JSON.stringify(args.map((a) => typeof a))}, ${JSON.stringify(args)})`);
const probe = {
  frames: () => ask('window.Module && Module.calledRun ? Module._pyramids_frames() : 0'),
  drawn: () => ask('window.Module && Module.calledRun ? Module._pyramids_drawn() : 0'),
  scene: () => call('pyramids_scene', 'string'),
  language: () => call('pyramids_language', 'string'),
  count: (name) => call('pyramids_count', 'number', name),
  pref: (key) => call('pyramids_pref', 'number', key),
  zoom: () => call('pyramids_zoom', 'number'),
  audio: () => ask('Module.pyramidsAudioStates()'),
  async locate(name, index) {
    const at = await call('pyramids_locate', 'string', name, index);
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    return { x, y };
  },
};

// What the loading bar last said: [bytes received, bytes in all] of the asset package.
const loadingBar = () => ask("['aria-valuenow', 'aria-valuemax'].map((name) => Number(document.getElementById('bar').getAttribute(name)))");
const packageSize = () => statSync(path.join(servedDir, 'pyramids.data')).size;

// The files in the named cache, as paths inside the page's folder.
const cachedFiles = (cacheName) => ask(`caches.open(${JSON.stringify(cacheName)})
  .then((cache) => cache.keys())
  .then((requests) => requests.map((r) => new URL(r.url).pathname.slice(1)).sort())`);

async function until(what, condition) {
  const end = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
const waitForFrames = (count) => until(`${count} frames`, async () => (await probe.frames()) >= count);
const waitFramesMore = async (more) => waitForFrames((await probe.frames()) + more);
const waitForScene = (name) => until(`the scene ${name}`, async () => (await probe.scene()) === name);

// The canvas's drawing buffer and its CSS box: [width, height, CSS width, CSS height].
const canvasSize = () => ask(`(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return [c.width, c.height, r.width, r.height];
})()`);
// Frames the page runs per second (drawn or not), counted over `ms` milliseconds of wall time.
async function framesPerSecond(ms) {
  const start = await probe.frames();
  const began = Date.now();
  await new Promise((resolve) => setTimeout(resolve, ms));
  return ((await probe.frames()) - start) / ((Date.now() - began) / 1000);
}

// --- playing: free blocks carry a "mark", and their places on the page are where taps go ---
async function freeBlocks() {
  const marks = [];
  for (let i = 0, n = await probe.count('mark'); i < n; ++i) {
    const at = await probe.locate('mark', i);
    if (at) marks.push(at);
  }
  return marks;
}
// Every block on the board: its name ("y_0_z_1_x_2_TILE_NUMBER"), tile, place, and whether it is
// free, lit by the hint, ringed by the keys' focus and selected.
async function blocksOnBoard() {
  const lines = (await call('pyramids_blocks', 'string')).split('\n').filter(Boolean);
  return lines.map((line) => {
    const [name, x, y, ...signs] = line.split(' ');
    return {
      name, tile: name.split('_')[6], x: Number(x), y: Number(y),
      free: signs.includes('free'), hint: signs.includes('hint'), focus: signs.includes('focus'), select: signs.includes('select'),
    };
  });
}
// Two places are on the same block when nearer than half a block's width: some 22 pixels on d3,
// whose pile the camera frames to fill the phone's width.
const near = (a, b) => Math.hypot(a.x - b.x, a.y - b.y) < 22;
async function touch(at) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await waitFramesMore(2);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFramesMore(4);
}
async function click(at) {
  await page.mouse.click(at.x, at.y);
  await waitFramesMore(4);
}

// Taps the free blocks in turn until one is selected (a block free only from the back cannot be
// taken from the front); the block tapped, or null.
async function selectBlock(marks) {
  for (const at of marks) {
    await touch(at);
    if ((await probe.count('select')) === 1) return at;
  }
  return null;
}

// Presses the other free blocks in turn until one changes the selection: it moves there, or the
// pair is taken away. True when one did.
async function pressAnother(marks, selected, press) {
  const selection = async () => ({ count: await probe.count('select'), at: await probe.locate('select', 0) });
  const before = await selection();
  for (const at of marks) {
    if (near(at, selected)) continue;
    await press(at);
    const after = await selection();
    if (after.count !== before.count || near(after.at, at)) return true;
  }
  return false;
}

// Takes a pair of the free blocks shown: selects each in turn and presses the others until a press
// takes the pair away (the selection goes). True when one did.
async function takeAPair(marks) {
  for (const first of marks) {
    await touch(first);
    if ((await probe.count('select')) !== 1) continue;  // free only from the back
    for (const second of marks) {
      if (near(second, first)) continue;
      await touch(second);
      if ((await probe.count('select')) === 0) return true;
      const at = await probe.locate('select', 0);
      if (at && near(at, second)) await touch(first);  // the selection moved there: back to the first
    }
  }
  return false;
}

// Run in the page: the pixels of a picture at `src`, by the browser's own decoder.
const pagePixels = async (src) => {
  const image = new Image();
  image.src = src;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  return context.getImageData(0, 0, image.width, image.height);
};

// What the canvas shows: how varied the picture is, how much of each given point's neighbourhood
// (`radius` drawing-buffer pixels about it) is the ivory of a block's face, and how long its rows
// of ivory run.
async function picture(png, points, radius = 12) {
  const analyse = async (pixels, [data, spots, radius]) => {
    const { data: rgba, width, height } = await pixels('data:image/png;base64,' + data);
    const colours = new Set();
    let sum = 0;
    let squares = 0;
    for (let i = 0; i < rgba.length; i += 4) {
      colours.add((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4);
      const luma = 0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2];
      sum += luma;
      squares += luma * luma;
    }
    const n = rgba.length / 4;
    // A block's face, also where the layers below the top darken it: warm and pale, red at least
    // green at least blue, blue no less than 62 % of red, at any brightness but the darkest.
    const ivory = (r, g, b) => r > 100 && r >= g - 8 && g >= b - 8 && b >= 0.62 * r;
    const ivoryShare = spots.map(({ x, y }) => {
      let hits = 0;
      let all = 0;
      const cx = Math.round(x * width / window.innerWidth);
      const cy = Math.round(y * height / window.innerHeight);
      for (let py = cy - radius; py <= cy + radius; ++py) {
        for (let px = cx - radius; px <= cx + radius; ++px) {
          if (px < 0 || py < 0 || px >= width || py >= height) continue;
          const i = (py * width + px) * 4;
          ++all;
          if (ivory(rgba[i], rgba[i + 1], rgba[i + 2])) ++hits;
        }
      }
      return all ? hits / all : 0;
    });
    // The mean length of the picture's rows of ivory (four pixels or more): block faces drawn
    // larger make longer ones, whatever their tiles show.
    let runs = 0;
    let runPixels = 0;
    for (let py = 0; py < height; ++py) {
      let run = 0;
      for (let px = 0; px <= width; ++px) {
        const i = (py * width + px) * 4;
        if (px < width && ivory(rgba[i], rgba[i + 1], rgba[i + 2])) {
          ++run;
          continue;
        }
        if (run >= 4) {
          ++runs;
          runPixels += run;
        }
        run = 0;
      }
    }
    return { width, height, colours: colours.size, spread: Math.sqrt(squares / n - (sum / n) ** 2), ivoryShare, ivoryRun: runs ? runPixels / runs : 0 };
  };
  return ask(`(${analyse})(${pagePixels}, ${JSON.stringify([png.toString('base64'), points, radius])})`);
}

// How bright the band across the picture is between the counters at its top and the side's label
// under them (9.4 % to 11 % of its height), where only the sky shows: untextured, it is white.
async function skyBand(png) {
  const analyse = async (pixels, data) => {
    const { data: rgba, width, height } = await pixels('data:image/png;base64,' + data);
    let sum = 0;
    let n = 0;
    for (let py = Math.round(height * 0.094); py < Math.round(height * 0.11); ++py) {
      for (let px = 0; px < width; ++px) {
        const i = (py * width + px) * 4;
        sum += 0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2];
        ++n;
      }
    }
    return sum / n;
  };
  return ask(`(${analyse})(${pagePixels}, ${JSON.stringify(png.toString('base64'))})`);
}

// Stand-ins the page sees instead of the browser's own: a wake lock that always grants, a
// visibility the test sets (hiding the page releases every lock, as browsers do) and a fullscreen
// that only counts (a headless window would change nothing, and a real one might).
function standIns() {
  const seen = { wakeLocks: [], fullscreen: 0 };
  const held = [];
  let visibility = 'visible';
  Object.defineProperty(document, 'visibilityState', { get: () => visibility });
  Object.defineProperty(document, 'hidden', { get: () => visibility !== 'visible' });
  const wakeLock = {
    request(type) {
      seen.wakeLocks.push({ type, visibility });
      const sentinel = new EventTarget();
      sentinel.type = type;
      sentinel.released = false;
      sentinel.release = async () => {
        if (sentinel.released) return;
        sentinel.released = true;
        sentinel.dispatchEvent(new Event('release'));
      };
      held.push(sentinel);
      return Promise.resolve(sentinel);
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock });
  Element.prototype.requestFullscreen = function() {
    ++seen.fullscreen;
    return Promise.resolve();
  };
  window.pyramidsStandIns = {
    seen,
    show(state) {
      visibility = state;
      if (state !== 'visible') held.splice(0).forEach((sentinel) => sentinel.release());
      document.dispatchEvent(new Event('visibilitychange'));
    },
  };
}

// The page is served from a copy of the build, so that the test can lay a new build over it.
const servedDir = mkdtempSync(path.join(tmpdir(), 'pyramids-page-'));
cpSync(pageDir, servedDir, { recursive: true });
const server = await serve(servedDir, 0);
const origin = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const context = await browser.newContext({
  viewport: { width: 360, height: 640 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  locale: 'pt-BR',
});
await context.addInitScript(standIns);
const page = await context.newPage();
cdp = await context.newCDPSession(page);
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(error.message));
const pageLog = [];
const consoleWarnings = [];
page.on('console', (message) => {
  pageLog.push(message.text());
  if (message.type() === 'error') pageErrors.push(message.text());
  if (message.type() === 'warning') consoleWarnings.push(message.text());
});

// What the first load fetched from our server: the file, and how it came.
const fetched = [];
page.on('requestfinished', async (request) => {
  const url = new URL(request.url());
  if (url.origin + '/' !== origin) return;
  const response = await request.response();
  const sizes = await request.sizes();
  fetched.push({
    file: url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1)),
    status: response.status(),
    encoding: response.headers()['content-encoding'] || 'identity',
    vary: response.headers().vary || '',
    sent: sizes.responseBodySize,
  });
});

try {
  await page.goto(origin + '?level=d3');
  await waitForFrames(30);
  // The files beside the page under assets/ are the ones the first screen does without: the page
  // asks for them after its first frame, so they are no part of the first load.
  const late = (name) => name.startsWith('assets/');
  const firstLoad = fetched.filter(({ file }) => !late(file));

  await check('the page downloads at most 1.5 MB gzip, its code and assets compressed on the way', async () => {
    const files = firstLoad.map((f) => f.file).sort();
    for (const name of ['index.html', 'pyramids.data', 'pyramids.js', 'pyramids.wasm', 'style.css']) {
      assert.ok(files.includes(name), `${name} was not fetched: ${files.join(', ')}`);
    }
    let raw = 0;
    let gzipped = 0;
    let sent = 0;
    for (const f of firstLoad) {
      assert.equal(f.status, 200, f.file);
      const bytes = readFileSync(path.join(pageDir, f.file));
      const size = gzipSync(bytes, { level: 9 }).length;
      console.log(`# ${f.file}: ${bytes.length} bytes, ${size} gzipped, ${f.sent} sent as ${f.encoding}`);
      raw += bytes.length;
      gzipped += size;
      sent += f.sent;
      if (/\.(js|wasm|data)$/.test(f.file)) {
        assert.match(f.encoding, /^(br|gzip)$/, `${f.file} came uncompressed`);
        assert.equal(f.vary, 'Accept-Encoding', f.file);
      }
    }
    console.log(`# the page: ${raw} bytes, ${gzipped} gzipped, ${sent} sent`);
    console.log(`first load on the wire: ${sent} bytes (goal ${firstLoadGoal}, ${verdict(sent, firstLoadGoal)})`);
    for (const name of pageBuild(servedDir).lazy.map((file) => file.name).filter(late)) {
      const bytes = readFileSync(path.join(servedDir, name));
      console.log(`### ${name}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped, fetched after the first frame`);
    }
    assert.deepEqual(await loadingBar(), [packageSize(), packageSize()], 'the loading bar\'s bytes');
    assert.ok(gzipped <= downloadBudget, `the page downloads ${gzipped} bytes gzipped, over ${downloadBudget}`);
    assert.ok(sent <= downloadBudget, `the page sent ${sent} bytes, over ${downloadBudget}`);
    const packaged = [...readFileSync(path.join(pageDir, 'pyramids.js'), 'utf8').matchAll(/"filename":"(\/assets\/[^"]+)"/g)]
      .map((m) => m[1]);
    assert.ok(packaged.length > 50, `only ${packaged.length} packaged files found in pyramids.js`);
    assert.deepEqual(packaged.filter((name) => /README|LICENSE|\.(md|txt)$/i.test(name)), [], 'packaged but never read');
  });

  await check('a packaged level opens the game scene in the page\'s language, at devicePixelRatio', async () => {
    assert.equal(await probe.scene(), 'dualSideGame');
    assert.equal(await probe.language(), 'Portuguese');
    const canvas = await ask(`(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height, loading: !document.getElementById('loading').hidden };
    })()`);
    assert.deepEqual(canvas, { width: 720, height: 1280, cssWidth: 360, cssHeight: 640, loading: false });
  });

  const marks = await freeBlocks();

  await check('the canvas shows the board: a varied picture with ivory blocks where the marks are', async () => {
    assert.ok(marks.length >= 4, `only ${marks.length} free blocks located`);
    const shot = await picture(await page.screenshot(), marks);
    assert.equal(shot.width, 720);
    assert.ok(shot.colours > 300, `${shot.colours} colours: the canvas looks blank`);
    assert.ok(shot.spread > 20, `brightness spread ${shot.spread.toFixed(1)}: the canvas looks flat`);
    const onBlocks = shot.ivoryShare.filter((share) => share > 0.3).length;
    assert.ok(onBlocks >= marks.length / 2, `only ${onBlocks} of ${marks.length} free blocks look like blocks: ${shot.ivoryShare.map((s) => s.toFixed(2))}`);
  });

  let tapped = null;
  await check('a touch tap on a free block selects that block', async () => {
    assert.equal(await probe.count('select'), 0);
    assert.deepEqual(await probe.audio(), ['suspended'], 'sound before any gesture');
    tapped = await selectBlock(marks);
    assert.ok(tapped, `no tap on any of the ${marks.length} free blocks selected one`);
    // The selection sits on the tapped block, not on a neighbour.
    const selection = await probe.locate('select', 0);
    assert.ok(near(selection, tapped), `the selection is at ${JSON.stringify(selection)}, the tap was at ${JSON.stringify(tapped)}`);
  });

  await check('the first tap on a phone asks for fullscreen, once', async () => {
    assert.equal(await ask('window.pyramidsStandIns.seen.fullscreen'), 1);
  });

  await check('the first touch lets the sound play', async () => {
    await until('the sound to run', async () => (await probe.audio()).join() === 'running');
  });

  await check('a mouse click on another free block acts as a tap', async () => {
    assert.ok(tapped, 'no block was selected by touch');
    assert.ok(await pressAnother(marks, tapped, click), 'no click on a free block changed the selection');
  });

  // The frame rate is printed, not asserted: the machine is shared and SwiftShader's speed is not
  // ours. What a still board costs is the page's own work, and that is held to its budget.
  await check('the game scene keeps running frames (the frame rate is printed)', async () => {
    const fps = await framesPerSecond(3000);
    console.log(`page fps: ${fps.toFixed(1)} (game scene, 720 x 1280 drawing buffer, SwiftShader)`);
    assert.ok(fps > 0, 'no frame was run in three seconds');
  });

  await check('a still board draws about one frame a second and costs little of a core', async () => {
    const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    await cdp.send('Performance.enable');
    await new Promise((resolve) => setTimeout(resolve, 2000));  // the last tap's animation ends
    const [drawnBefore, taskBefore, began] = [await probe.drawn(), await taskSeconds(), Date.now()];
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const [drawn, task, seconds] = [(await probe.drawn()) - drawnBefore, (await taskSeconds()) - taskBefore, (Date.now() - began) / 1000];
    const cpu = (task / seconds) * 100;
    console.log(`idle: ${drawn} frames drawn in ${seconds.toFixed(1)} s, ${cpu.toFixed(1)} % of a core (goal ${idleGoal} %, ${verdict(cpu, idleGoal)})`);
    assert.ok(drawn <= seconds + 2, `${drawn} frames drawn in ${seconds.toFixed(1)} s of a still board`);
    // Printed against its goal, held only to a loose bound: SwiftShader draws in the GPU process,
    // so this is the page's main thread, where an empty animation-frame callback alone already
    // takes 1.6 to 2.2 % of a core in headless Chromium; the scene's own frame logic comes on top.
    assert.ok(cpu <= 10, `a still board took ${cpu.toFixed(1)} % of a core`);
  });

  // The drawing buffer is sized again only when the window says it was resized.
  await check('a phone turned sideways and back redraws at the canvas\'s new size in device pixels', async () => {
    for (const viewport of [{ width: 640, height: 360 }, { width: 360, height: 640 }]) {
      await page.setViewportSize(viewport);
      const expected = [2 * viewport.width, 2 * viewport.height, viewport.width, viewport.height].join();
      await until(`the drawing buffer at ${viewport.width} x ${viewport.height}`, async () => (await canvasSize()).join() === expected);
    }
    await waitFramesMore(10);
  });

  await check('a two-finger pinch enlarges the board, and a tap still selects the block under it', async () => {
    const before = await picture(await page.screenshot(), marks);
    const middle = marks.reduce((sum, at) => ({ x: sum.x + at.x / marks.length, y: sum.y + at.y / marks.length }), { x: 0, y: 0 });
    const fingers = (gap) => [{ x: middle.x - gap, y: middle.y, id: 1 }, { x: middle.x + gap, y: middle.y, id: 2 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(30) });
    await waitFramesMore(2);
    for (let gap = 40; gap <= 100; gap += 10) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(gap) });
      await waitFramesMore(1);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFramesMore(3);
    const zoom = await probe.zoom();
    assert.ok(zoom > 2, `the board's zoom is ${zoom} after the fingers spread from 60 to 200 pixels`);

    // Where the game now places the free blocks on the page, blocks are drawn, larger.
    const zoomed = [];
    for (let i = 0, n = await probe.count('mark'); i < n; ++i) {
      const at = await probe.locate('mark', i);
      if (at && at.x > 15 && at.x < 345 && at.y > 160 && at.y < 480) zoomed.push(at);
    }
    assert.ok(zoomed.length >= 2, `only ${zoomed.length} free blocks are on the screen zoomed`);
    // The neighbourhood looked at grows with the blocks, so it covers as much of each face.
    const after = await picture(await page.screenshot(), zoomed, Math.round(12 * zoom));
    const onBlocks = after.ivoryShare.filter((share) => share > 0.3).length;
    assert.ok(onBlocks >= zoomed.length / 2, `only ${onBlocks} of ${zoomed.length} zoomed free blocks look like blocks: ${after.ivoryShare.map((v) => v.toFixed(2))}`);
    console.log(`# zoomed ${zoom.toFixed(2)}x, the rows of ivory run ${before.ivoryRun.toFixed(1)} pixels, then ${after.ivoryRun.toFixed(1)}`);
    assert.ok(after.ivoryRun > 1.4 * before.ivoryRun, 'the blocks are not drawn larger');

    const selected = await probe.locate('select', 0);
    for (const at of zoomed) {
      if (selected && near(selected, at)) continue;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 3 }] });
      await waitFramesMore(2);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await waitFramesMore(4);
      const selection = await probe.locate('select', 0);
      if (selection && near(selection, at)) return;
    }
    assert.fail('no tap on a zoomed free block selected it');
  });

  await check('the phone\'s back button opens the exit dialog, as Escape does', async () => {
    assert.equal(await probe.count('levelExitMessage'), 0);
    await page.goBack();
    await waitFramesMore(3);
    assert.equal(await probe.count('levelExitMessage'), 1);
    assert.equal(await probe.scene(), 'dualSideGame', 'the page itself must not go back');
  });

  await check('the game scene asks for the wake lock, and again when the page is shown anew', async () => {
    const requests = () => ask('window.pyramidsStandIns.seen.wakeLocks');
    assert.deepEqual(await requests(), [{ type: 'screen', visibility: 'visible' }]);
    await ask("window.pyramidsStandIns.show('hidden')");
    await waitFramesMore(2);
    assert.equal((await requests()).length, 1, 'asked while hidden');
    await ask("window.pyramidsStandIns.show('visible')");
    assert.deepEqual((await requests()).slice(1), [{ type: 'screen', visibility: 'visible' }]);
  });

  await check('the game starts in the splash, and a preference survives a reload (IndexedDB)', async () => {
    await page.goto(origin);
    await waitForFrames(1);
    assert.equal(await probe.scene(), 'splash');
    await waitForScene('mainmenu');
    await waitFramesMore(2);
    const launches = await probe.pref('GameLaunch');
    assert.ok(launches > 0, 'the main menu counted no launch');
    // The store must hold this launch's count, not only an earlier copy made before the menu saved.
    await until('the launch count in IndexedDB', () => ask(`new Promise((resolve) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => {
        const db = open.result;
        try {
          const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/preferences.json');
          read.onsuccess = () => {
            db.close();
            const stored = read.result && JSON.parse(new TextDecoder().decode(read.result.contents));
            resolve(stored?.ints?.GameLaunch === ${launches} && Module.pyramidsStorage.idle());
          };
          read.onerror = () => (db.close(), resolve(false));
        } catch (error) {
          db.close();
          resolve(false);
        }
      };
      open.onerror = () => resolve(false);
    })`));

    await page.reload();
    await waitForFrames(1);
    assert.equal(await probe.scene(), 'splash');
    assert.equal(await probe.pref('GameLaunch'), launches, 'the counter was not read back after the reload');
    await waitForScene('mainmenu');
    await waitFramesMore(2);
    assert.ok((await probe.pref('GameLaunch')) > launches, 'the main menu did not count on from the stored value');
  });

  // --- the player's data folder, kept by one page at a time ---
  // The store as IndexedDB holds it: each path's time (ms), or one file's bytes as text.
  const storedTimes = (session = cdp) => ask(`new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = reject;
    open.onsuccess = () => {
      const times = {};
      const cursor = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(times);
        times[at.key] = at.value.timestamp.getTime();
        at.continue();
      };
    };
  })`, session);
  // Writes a file into the data folder as the game would, and has it copied.
  const writeData = (name, text, session = cdp) => ask(`(FS.writeFile('/data/${name}', ${JSON.stringify(text)}), Module.pyramidsPersist())`, session);
  const removeData = (name, session = cdp) => ask(`(FS.unlink('/data/${name}'), Module.pyramidsPersist())`, session);
  const storage = (session = cdp) => ask(`(({ held, busy, again, refused, copies, refusals }) => ({ held, busy, again, refused, copies, refusals }))(Module.pyramidsStorage)`, session);
  const copied = (session = cdp) => until('the copy to IndexedDB', () => ask('Module.pyramidsStorage.idle()', session));

  // --- the game in progress: kept after every move, offered back by "Continue" ---
  async function takeAPair() {
    const before = await blocksOnBoard();
    const free = before.filter((b) => b.free);
    for (let i = 0; i < free.length; ++i) {
      for (let j = i + 1; j < free.length; ++j) {
        if (free[i].tile !== free[j].tile) continue;
        await touch(free[i]);
        await touch(free[j]);
        await waitFramesMore(45);  // the pair's exit takes half a second
        if ((await blocksOnBoard()).length === before.length - 2) return true;
      }
    }
    return false;
  }
  async function playTwoPairs(on = page) {
    await on.goto(origin + '?level=s2');
    await waitForFrames(1);
    await waitForScene('dualSideGame');
    await waitFramesMore(3);
    assert.ok(await takeAPair(), 'no pair of free blocks was taken');
    assert.ok(await takeAPair(), 'no second pair was taken');
  }
  async function continueOnTheMenu() {
    await page.goto(origin);
    await waitForFrames(1);
    await waitForScene('mainmenu');
    await waitFramesMore(3);
    assert.equal(await probe.count('mainmenu_continuebutton'), 1, 'the main menu offers no Continue');
    await touch(await probe.locate('mainmenu_continuebutton', 0));
    await waitForScene('dualSideGame');
    await waitFramesMore(3);
  }

  await check('a game in progress survives a reload: Continue puts the same blocks back', async () => {
    await playTwoPairs();
    const left = await blocksOnBoard();
    await copied();
    await continueOnTheMenu();
    const back = await blocksOnBoard();
    assert.equal(back.length, left.length, 'blocks on the board');
    for (const block of left) {
      const same = back.find((b) => b.name === block.name);
      assert.ok(same && near(same, block), `${block.name} was at ${block.x} ${block.y}, now ${same ? `${same.x} ${same.y}` : 'gone'}`);
    }
  });

  await check('a page that dies mid-game, with no clean exit, still offers the game back', async () => {
    // The game is played on a page of its own, whose renderer then dies: no pagehide, no
    // visibilitychange, nothing written at the end. One game page runs at a time.
    await page.goto('about:blank');
    const dying = await context.newPage();
    const mainSession = cdp;
    let left = 0;
    try {
      cdp = await context.newCDPSession(dying);
      await playTwoPairs(dying);
      left = (await blocksOnBoard()).length;
      await copied();
      const crashed = new Promise((resolve) => dying.once('crash', resolve));
      cdp.send('Page.crash').catch(() => {});
      await crashed;
    } finally {
      cdp = mainSession;
    }
    await dying.close().catch(() => {});
    await continueOnTheMenu();
    assert.equal((await blocksOnBoard()).length, left, 'blocks on the board');
  });

  await check('a save copies only what the page changed: another page\'s file and a newer copy stay', async () => {
    await copied();
    const before = await storedTimes();
    const preferences = Object.keys(before).find((name) => /preferences/.test(name));
    assert.ok(preferences, `no preferences in the store: ${Object.keys(before)}`);
    // Another page wrote a file this one never read, and a newer copy of the preferences.
    await ask(`new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onsuccess = () => {
        const transaction = open.result.transaction('FILE_DATA', 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        const later = new Date(Date.now() + 60000);
        store.put({ timestamp: later, mode: 33206, contents: new TextEncoder().encode('{}') }, '/data/other.json');
        const read = store.get(${JSON.stringify(preferences)});
        read.onsuccess = () => store.put({ ...read.result, timestamp: later }, ${JSON.stringify(preferences)});
        transaction.oncomplete = resolve;
        transaction.onerror = reject;
      };
    })`);
    const theirs = await storedTimes();
    await writeData('scratch', 'this page\'s own');
    await copied();
    const after = await storedTimes();
    assert.equal(after['/data/other.json'], theirs['/data/other.json'], 'another page\'s file was deleted');
    assert.equal(after[preferences], theirs[preferences], 'an unchanged file was copied over the newer one');
    assert.ok(after['/data/scratch'], 'the file this page wrote was not copied');
    await removeData('scratch');
    await copied();
    assert.equal((await storedTimes())['/data/scratch'], undefined, 'the file this page removed is still stored');
  });

  await check('a second tab says the game is open elsewhere and saves nothing; "play here" takes the data over', async () => {
    await page.goto(origin);
    await waitForFrames(1);
    await waitForScene('mainmenu');
    await waitFramesMore(2);
    await copied();
    const second = await context.newPage();
    const other = await context.newCDPSession(second);
    second.on('pageerror', (error) => pageErrors.push(error.message));
    const elsewhereShown = (session) => ask("!document.getElementById('elsewhere').hidden && document.getElementById('elsewhereText').textContent", session);
    try {
      await second.goto(origin);
      await until('the second tab\'s notice', () => elsewhereShown(other));
      assert.equal(await elsewhereShown(other), 'O jogo está aberto em outra aba');
      assert.deepEqual(await ask("[...document.querySelectorAll('#elsewhere button')].map((b) => b.textContent)", other), ['Jogar aqui', 'Fechar']);
      await until('the second tab\'s main menu', async () => (await ask('Module.ccall("pyramids_scene", "string", [], [])', other)) === 'mainmenu');
      const stored = await storedTimes();
      await writeData('second', 'not to be kept', other);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepEqual(await storedTimes(), stored, 'the second tab wrote to the store');
      assert.equal((await storage(other)).held, false);
      assert.equal(await elsewhereShown(cdp), false, 'the first tab says the game is elsewhere');

      // The first tab saves on; the second, once it plays here, must see that.
      await writeData('fresh', 'saved after the second tab opened');
      await copied();
      await second.click('#playHere');
      await until('the first tab to give the data up', () => elsewhereShown(cdp));
      assert.equal((await storage()).held, false);
      const copies = (await storage()).copies;
      await writeData('first', 'no longer kept');
      // The second tab reloads to play here: its new page holds the data and runs the menu.
      const playing = 'window.Module && Module.pyramidsStorage.held && Module.calledRun && Module.ccall("pyramids_scene", "string", [], [])';
      await until('the second tab to play here', async () => (await ask(playing, other).catch(() => '')) === 'mainmenu');
      assert.equal(await ask("FS.analyzePath('/data/fresh').exists", other), true, 'the tab that took over reads a stale copy');
      await removeData('fresh', other);
      await copied(other);
      assert.equal((await storedTimes())['/data/fresh'], undefined, 'the tab that took over does not save');
      assert.equal((await storage()).copies, copies, 'the tab that lost the data still saves');
      assert.equal((await storedTimes())['/data/first'], undefined, 'the tab that lost the data still saves');
    } finally {
      await second.close();
    }
  });

  await check('a store that refuses or never answers is reported to the game and tried again until it takes the copy', async () => {
    await page.goto(origin);
    await waitForFrames(1);
    await waitForScene('mainmenu');
    await copied();
    assert.equal((await storage()).held, true, 'the lock was not taken again once the other tab closed');
    await ask('Module.pyramidsStorage.patience = 400; Module.pyramidsStorage.retryAfter = 200');
    // The store's writes fail as a full one does, or hang: a transaction that never completes.
    await ask(`(() => {
      const real = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function(names, mode) {
        if (mode !== 'readwrite' || !window.pyramidsRefuse) return real.apply(this, arguments);
        if (window.pyramidsRefuse === 'quota') {
          // The one transaction's store refuses (a transaction gives the same store for a name).
          const transaction = real.apply(this, arguments);
          transaction.objectStore(names).put = () => { throw new DOMException('the quota is exhausted', 'QuotaExceededError'); };
          return transaction;
        }
        const never = () => ({});
        return { objectStore: () => ({ put: never, delete: never, get: never }) };
      };
    })()`);
    for (const refusal of ['quota', 'hang']) {
      const before = await storage();
      const logged = pageLog.length;
      await ask(`window.pyramidsRefuse = ${JSON.stringify(refusal)}`);
      await writeData(refusal, refusal);
      await until(`the ${refusal} refusal to be noticed`, async () => (await storage()).refusals > before.refusals && !(await storage()).busy);
      assert.equal((await storage()).refused, true, refusal);
      await ask('window.pyramidsRefuse = null');
      await until(`the copy after the ${refusal}`, async () => (await storage()).copies > before.copies && !(await storage()).refused);
      assert.ok((await storedTimes())[`/data/${refusal}`], `${refusal}: the file was not copied once the store took it`);
      const lines = pageLog.slice(logged);
      assert.equal(lines.filter((line) => /storage refused the saved games/.test(line)).length, 1, `${refusal}: ${lines}`);
      assert.equal(lines.filter((line) => /storage takes the saved games again/.test(line)).length, 1, `${refusal}: ${lines}`);
      await removeData(refusal);
      await copied();
    }
  });

  await check('Yes on the quit dialog goes back to the splash, for a page cannot close itself', async () => {
    assert.equal(await probe.scene(), 'mainmenu');
    assert.equal(await probe.count('gameRateMessage'), 0, 'a build with no store page asked to be rated');
    await page.goBack();  // the phone's back button: Escape
    await waitFramesMore(3);
    const yes = await probe.locate('messageOkButton', 0);
    assert.ok(yes, 'no quit dialog');
    await click(yes);
    await waitForScene('splash');
    assert.equal(await ask("document.getElementById('canvas').hidden"), false, 'the game was hidden');
  });

  await check('the main menu opens the deal of the day, and a pair of it is taken away', async () => {
    await page.goto(origin + '?scene=mainmenu');
    await waitForFrames(1);
    await waitForScene('mainmenu');
    await waitFramesMore(2);
    const button = await probe.locate('mainmenu_dailybutton', 0);
    assert.ok(button, 'no deal of the day on the main menu');
    await click(button);
    await waitForScene('dualSideGame');
    await waitFramesMore(4);
    await touch({ x: 1, y: 1 });  // hides a double-sided deal's swipe tutorial; nothing on a single-sided one
    const marks = await freeBlocks();
    assert.ok(marks.length >= 2, `only ${marks.length} free blocks`);
    assert.ok(await takeAPair(marks), `no two of the ${marks.length} free blocks made a pair`);
    assert.equal(await probe.scene(), 'dualSideGame');
  });

  await check('the game writes no bare numbers to the console while it plays', async () => {
    const numbers = consoleWarnings.filter((text) => /^\s*\d+\s*$/.test(text));
    assert.deepEqual(numbers, []);
  });

  await check('the manifest parses and names icons that are there, at the sizes it says', async () => {
    const href = await ask("document.querySelector('link[rel=manifest]').href");
    const response = await fetch(href);
    assert.equal(response.headers.get('content-type'), 'application/manifest+json');
    const manifest = await response.json();
    assert.match(manifest.display, /^(standalone|fullscreen)$/);
    assert.equal(manifest.orientation, 'any');  // the game screen lays out sideways too
    for (const key of ['start_url', 'scope']) assert.equal(manifest[key], './', key);
    for (const key of ['theme_color', 'background_color']) assert.match(manifest[key], /^#[0-9a-f]{6}$/, key);
    assert.ok(manifest.name && manifest.short_name && manifest.short_name.length <= 12, 'names');
    const offered = [];
    for (const icon of manifest.icons) {
      const bytes = Buffer.from(await (await fetch(new URL(icon.src, href))).arrayBuffer());
      if (icon.type === 'image/svg+xml') {
        assert.match(bytes.toString('utf8'), /^<svg [^>]*viewBox=/, icon.src);
        continue;
      }
      assert.equal(icon.type, 'image/png', icon.src);
      assert.equal(bytes.toString('latin1', 1, 4), 'PNG', `${icon.src} is no PNG`);
      const size = `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
      assert.equal(size, icon.sizes, icon.src);
      offered.push(`${size} ${icon.purpose}`);
    }
    assert.deepEqual(offered.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
    // A phone may cut the maskable icon down to the circle of 80 % of its side: no tile outside it.
    const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
    const outside = await ask(`(async () => {
      const { data, width, height } = await (${pagePixels})(${JSON.stringify(new URL(maskable.src, href).href)});
      // The background runs from top to bottom only: outside the circle every pixel is its row's
      // first one, give or take a faint shadow.
      let drawn = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const i = (y * width + x) * 4;
          const far = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > 0.4 * width;
          const row = y * width * 4;
          if (far && [0, 1, 2].some((c) => Math.abs(data[i + c] - data[row + c]) > 40)) ++drawn;
        }
      }
      return drawn;
    })()`);
    assert.equal(outside, 0, `${outside} pixels of the maskable icon's picture lie outside its safe circle`);
  });

  await check('offline, the page starts from the service worker\'s cache and a game is played by touch', async () => {
    const build = pageBuild(servedDir);
    const cacheName = `pyramids-${build.hash}`;
    await until('the service worker to hold the build', () => ask(`(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration?.active?.state === 'activated' && navigator.serviceWorker.controller)
        && (await caches.keys()).join() === ${JSON.stringify(cacheName)};
    })()`));
    // The files the page fetched after its first frame are laid in beside the build's, if yet.
    const installed = (await cachedFiles(cacheName)).filter((name) => !late(name));
    assert.deepEqual(installed, pageFiles(servedDir).sort());
    await context.setOffline(true);
    try {
      await page.goto(origin + '?level=d3');
      await waitForFrames(10);
      assert.equal(await probe.scene(), 'dualSideGame');
      // A cached body is counted as it is received, not against the length it had on the wire.
      assert.deepEqual(await loadingBar(), [packageSize(), packageSize()], 'the loading bar\'s bytes');
      const offlineMarks = await freeBlocks();
      const selected = await selectBlock(offlineMarks);
      assert.ok(selected, `no tap on any of the ${offlineMarks.length} free blocks selected one`);
      assert.ok(await pressAnother(offlineMarks, selected, touch), 'no second tap changed the selection');
    } finally {
      await context.setOffline(false);
    }
  });

  await check('the second skin chosen before its sky arrived shows the sky once it comes, and offline from the cache; the music is fetched once', async () => {
    const build = pageBuild(servedDir);
    const lateFiles = build.lazy.map(({ name }) => name).filter(late);
    const sky = 'assets/textures/texture2.jpg';
    assert.deepEqual(lateFiles, ['assets/sounds/menu_theme.ogg', sky]);
    const night = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    try {
      await night.addInitScript(standIns);
      // The sky is held back until the board in the second skin is on the screen without it.
      let letSkyThrough;
      const skyHeld = new Promise((resolve) => { letSkyThrough = resolve; });
      await night.route(`${origin}${sky}`, async (route) => {
        await skyHeld;
        await route.continue();
      });
      const tab = await night.newPage();
      const tabErrors = [];
      tab.on('pageerror', (error) => tabErrors.push(error.message));
      const fromServer = new Map(lateFiles.map((name) => [name, []]));
      tab.on('requestfinished', async (request) => {
        const name = new URL(request.url()).pathname.slice(1);
        const response = await request.response();
        if (fromServer.has(name) && !response.fromServiceWorker()) fromServer.get(name).push(response.status());
      });
      const tabCdp = await night.newCDPSession(tab);
      const tabAsk = async (expression) => (await tabCdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true })).result.value;
      const tabCall = (fn, type, ...args) =>
        tabAsk(`Module.ccall(${JSON.stringify(fn)}, ${JSON.stringify(type)}, ${JSON.stringify(args.map((a) => typeof a))}, ${JSON.stringify(args)})`);
      const framesOf = () => tabAsk('window.Module && Module.calledRun ? Module._pyramids_frames() : 0');
      const tabUntil = async (what, condition) => {
        const end = Date.now() + timeout;
        while (!(await condition())) {
          if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      };
      const framesMore = async (more) => {
        const target = (await framesOf()) + more;
        await tabUntil(`${more} more frames`, async () => (await framesOf()) >= target);
      };
      const inScene = (name) => tabUntil(`the scene ${name}`, async () => (await tabCall('pyramids_scene', 'string')) === name);
      const tapOn = async (name) => {
        const [x, y] = (await tabCall('pyramids_locate', 'string', name, 0)).split(' ').map(Number);
        await tabCdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
        await framesMore(2);
        await tabCdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await framesMore(4);
      };
      const kept = (name) => tabAsk(`caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n).then((c) => c.match(${JSON.stringify(name)})))))
        .then((found) => found.some(Boolean))`);

      await tab.goto(origin + '?scene=newGame');
      await inScene('newGame');
      await framesMore(20);
      await tapOn('gui_switcher1');
      await tapOn('gui_pushGameButton');
      await inScene('dualSideGame');
      await framesMore(30);
      const without = await skyBand(await tab.screenshot());
      if (process.env.PYRAMIDS_SHOTS) await tab.screenshot({ path: path.join(process.env.PYRAMIDS_SHOTS, 'page-second-skin-waiting.png') });
      letSkyThrough();
      // The second skin's sky is a dark night blue there.
      assert.ok(without > 200, `the sky band's brightness is ${without.toFixed(1)} before the sky came`);
      await tabUntil('the second skin\'s sky on the board', async () => (await skyBand(await tab.screenshot())) < 100);
      if (process.env.PYRAMIDS_SHOTS) await tab.screenshot({ path: path.join(process.env.PYRAMIDS_SHOTS, 'page-second-skin.png') });
      const arrived = await skyBand(await tab.screenshot());
      await night.unroute(`${origin}${sky}`);

      // The main menu plays the music that came after the first frame (sound is on by default).
      await tab.goto(origin + '?scene=mainmenu');
      await inScene('mainmenu');
      for (const name of lateFiles) await tabUntil(`${name} in the service worker's cache`, () => kept(name));
      await night.setOffline(true);
      try {
        await tab.goto(origin + '?level=d3');
        await inScene('dualSideGame');
        await framesMore(30);
        const offline = await skyBand(await tab.screenshot());
        console.log(`# the sky band's brightness: ${without.toFixed(1)} before the sky came, ${arrived.toFixed(1)} after, ${offline.toFixed(1)} offline`);
        assert.ok(offline < 100, `offline the sky band's brightness is ${offline.toFixed(1)}, against ${arrived.toFixed(1)} online`);
      } finally {
        await night.setOffline(false);
      }
      for (const [name, statuses] of fromServer) assert.deepEqual(statuses, [200], `${name} came from the server ${statuses.length} times`);
      assert.deepEqual(tabErrors, []);
    } finally {
      await night.close();
    }
  });

  await check('a damaged or lost cache entry is fetched again; offline the loading box says why the page cannot start', async () => {
    const cacheName = JSON.stringify(`pyramids-${pageBuild(servedDir).hash}`);
    const cutWasm = `caches.open(${cacheName}).then(async (cache) => {
      const bytes = await (await cache.match('pyramids.wasm')).arrayBuffer();
      await cache.put('pyramids.wasm', new Response(bytes.slice(0, bytes.byteLength >> 1), { headers: { 'Content-Type': 'application/wasm' } }));
    })`;
    const cachedSize = (name) => ask(`caches.open(${cacheName}).then((cache) => cache.match(${JSON.stringify(name)}))
      .then((r) => r ? r.arrayBuffer().then((b) => b.byteLength) : 0)`);
    const fileSize = (name) => statSync(path.join(servedDir, name)).size;

    await ask(cutWasm);
    await page.goto(origin + '?level=d3');
    await waitForFrames(3);
    assert.equal(await probe.scene(), 'dualSideGame', 'the game did not start over a damaged cache entry');
    assert.equal(await cachedSize('pyramids.wasm'), fileSize('pyramids.wasm'), 'the damaged entry was not mended');

    const errorsBefore = pageErrors.length;
    try {
      for (const damage of [cutWasm, `caches.open(${cacheName}).then((cache) => cache.delete('pyramids.data'))`]) {
        await ask(damage);
        await context.setOffline(true);
        try {
          await page.goto(origin + '?level=d3');
          await until('the loading box to show the failure', () => ask("document.getElementById('loading').classList.contains('failed')"));
          await new Promise((resolve) => setTimeout(resolve, 500));  // the other download may still report progress
          const text = await ask("document.getElementById('status').textContent");
          assert.doesNotMatch(text, /MB$|^Loading/, 'the loading box still counts bytes');
          assert.match(text, /offline/, text);
        } finally {
          await context.setOffline(false);
        }
        await page.goto(origin + '?level=d3');
        await waitForFrames(3);
      }
    } finally {
      pageErrors.splice(errorsBefore);  // the failed starts' own complaints
    }
    for (const name of ['pyramids.wasm', 'pyramids.data']) assert.equal(await cachedSize(name), fileSize(name), `${name} back online`);
  });

  await check('an update is whole or not at all: a build caught half laid out is refused, a whole one replaces the cache', async () => {
    const old = pageBuild(servedDir);
    const style = path.join(servedDir, 'style.css');
    const laidOut = readFileSync(style);
    appendFileSync(style, '/* the next build */\n');
    const fresh = stampServiceWorker(servedDir);
    assert.notEqual(fresh.hash, old.hash);

    // The new worker is out, but style.css is not yet the one it names.
    writeFileSync(style, laidOut);
    await ask('navigator.serviceWorker.getRegistration().then((r) => r.update())');
    await until('the refused install to end', () => ask(`navigator.serviceWorker.getRegistration()
      .then((r) => !r.installing && !r.waiting)`));
    assert.deepEqual(await ask('caches.keys()'), [`pyramids-${old.hash}`], 'a half build was kept');

    appendFileSync(style, '/* the next build */\n');
    const cacheName = `pyramids-${fresh.hash}`;
    await page.reload();
    await until('the new build to be installed', () => ask(`navigator.serviceWorker.getRegistration()
      .then((r) => Boolean(r.waiting))`));
    assert.deepEqual(await ask('caches.keys().then((names) => names.sort())'), [`pyramids-${old.hash}`, cacheName].sort(),
      'the running build\'s cache went while its page is open');
    // Leaving the last page of the old build lets the new one take over; the worker answers.
    await page.goto('about:blank');
    const inWorker = async (fn, arg) => {
      const worker = context.serviceWorkers().find((w) => w.url().endsWith('/service_worker.js'));
      return worker ? worker.evaluate(fn, arg) : null;
    };
    await until('the new build\'s cache alone', async () =>
      JSON.stringify(await inWorker(() => caches.keys())) === JSON.stringify([cacheName]));
    const cached = await inWorker(async (name) => {
      const cache = await caches.open(name);
      const files = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
      return { files, style: await (await cache.match('style.css')).text() };
    }, cacheName);
    assert.deepEqual(cached.files, pageFiles(servedDir).sort());
    assert.ok(cached.style.endsWith('/* the next build */\n'), 'the cache holds the old style.css');
  });

  await check('the page in a language without ideographs fetches no CJK font (their sizes are printed)', async () => {
    const cjk = fetched.filter(({ file }) => file.startsWith('fonts/cjk/')).map(({ file }) => file);
    assert.deepEqual(cjk, []);
    let fonts = [];
    try {
      fonts = readdirSync(path.join(servedDir, 'fonts/cjk')).sort();
    } catch {}
    for (const name of fonts) {
      const bytes = readFileSync(path.join(servedDir, 'fonts/cjk', name));
      console.log(`## fonts/cjk/${name}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped, fetched in its language only`);
    }
  });

  await check('in Japanese the page fetches its CJK font once, and offline it comes from the cache', async () => {
    const font = 'fonts/cjk/Japanese.otf';
    try {
      accessSync(path.join(servedDir, font));
    } catch {
      console.log(`  (this build has no Japanese table, so no ${font}: nothing to fetch)`);
      return;
    }
    const japanese = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'ja-JP' });
    try {
      await japanese.addInitScript(standIns);
      const tab = await japanese.newPage();
      const tabErrors = [];
      tab.on('pageerror', (error) => tabErrors.push(error.message));
      const fromServer = [];
      tab.on('requestfinished', async (request) => {
        const url = new URL(request.url());
        const response = await request.response();
        if (url.pathname.slice(1) === font && !response.fromServiceWorker()) fromServer.push(response.status());
      });
      const tabProbe = await japanese.newCDPSession(tab);
      const tabAsk = async (expression) => (await tabProbe.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true })).result.value;
      const framesOf = () => tabAsk('window.Module && Module.calledRun ? Module._pyramids_frames() : 0');
      const fontCached = () => tabAsk(`caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n).then((c) => c.match(${JSON.stringify(font)})))))
        .then((found) => found.some(Boolean))`);
      // ?lang= names the language; the device's ja-JP says the same when the page opens bare.
      for (const [query, online] of [['?lang=Japanese&scene=mainmenu', true], ['?scene=mainmenu', true], ['?scene=mainmenu', false]]) {
        await japanese.setOffline(!online);
        try {
          await tab.goto(origin + query);
          const start = await framesOf();
          const began = Date.now();
          while ((await framesOf()) < start + 30 && Date.now() - began < timeout) await new Promise((r) => setTimeout(r, 100));
          assert.equal(await tabAsk("Module.ccall('pyramids_language', 'string', [], [])"), 'Japanese', query);
          if (online) {
            const waited = Date.now();
            while (!(await fontCached()) && Date.now() - waited < timeout) await new Promise((r) => setTimeout(r, 100));
            assert.ok(await fontCached(), `${font} is not in the service worker's cache after ${query}`);
          }
        } finally {
          await japanese.setOffline(false);
        }
      }
      assert.deepEqual(fromServer, [200], `${font} came from the server ${fromServer.length} times`);
      assert.deepEqual(tabErrors, []);
      if (process.env.PYRAMIDS_SHOTS) await tab.screenshot({ path: path.join(process.env.PYRAMIDS_SHOTS, 'page-Japanese-main-menu-offline.png') });
    } finally {
      await japanese.close();
    }
  });

  await check('a click on a desktop browser asks for no fullscreen', async () => {
    const desktop = await browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      await desktop.addInitScript(standIns);
      // The page's shell alone decides; the game need not load for it.
      await desktop.route('**/pyramids.js', (route) => route.abort());
      const tab = await desktop.newPage();
      await tab.goto(origin);
      await tab.mouse.click(400, 300);
      await tab.mouse.click(400, 300);
      assert.equal(await tab.evaluate(() => window.pyramidsStandIns.seen.fullscreen), 0);
    } finally {
      await desktop.close();
    }
  });
  if (process.env.PYRAMIDS_SHOTS) {
    await check('the layout pictures are saved', async () => {
      const pictures = [['game-large', 'level=d40'], ['game-small', 'level=s13'], ['map', 'scene=Map'],
        ['new-game', 'scene=newGame'], ['main-menu', 'scene=mainmenu']];
      for (const language of ['English', 'Russian']) {
        for (const [name, query] of pictures) {
          await page.goto(`${origin}?${query}&lang=${language}`);
          await waitForFrames(60);
          await page.screenshot({ path: path.join(process.env.PYRAMIDS_SHOTS, `page-${language}-${name}.png`) });
        }
      }
    });
  }

  // Runs `body` on a page of its own in a browser of `options`, opened on `query`, with the
  // probe and the touches pointed at it.
  async function onOwnPage(options, query, body) {
    const own = await browser.newContext(options);
    const firstPage = cdp;
    try {
      await own.addInitScript(standIns);
      const tab = await own.newPage();
      cdp = await own.newCDPSession(tab);
      await tab.goto(origin + query);
      await waitForFrames(30);
      await body(tab);
    } finally {
      cdp = firstPage;
      await own.close();
    }
  }

  await check('a phone held sideways (640 x 360) gets a canvas of its shape, and a touch selects a block', async () => {
    await onOwnPage({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, '?level=d3', async () => {
      assert.deepEqual(await canvasSize(), [1280, 720, 640, 360]);
      const free = await freeBlocks();
      assert.ok(free.length >= 4, `only ${free.length} free blocks located`);
      assert.ok(await selectBlock(free), `no touch on any of the ${free.length} free blocks selected one`);
    });
  });

  await check('on a laptop\'s 1366 x 768 page a pair is taken by the keys alone: H, the arrows, Enter', async () => {
    await onOwnPage({ viewport: { width: 1366, height: 768 } }, '?level=d3', async (tab) => {
      assert.deepEqual(await canvasSize(), [1366, 768, 1366, 768]);
      const press = async (key) => {
        await tab.keyboard.press(key);
        await waitFramesMore(3);
      };
      await press('h');
      await waitFramesMore(90);  // a pair free only on the back turns the pile first
      assert.equal(await probe.count('hint'), 2, 'H shows the hint pair');
      await press('ArrowRight');
      assert.equal(await probe.count('focus'), 1, 'the first arrow shows the ring');
      const pair = (await blocksOnBoard()).filter((block) => block.hint).map((block) => block.name);
      assert.equal(pair.length, 2, 'the hint lights two blocks');
      // Steers the ring to the named block the way a player would: the arrow of the longer way
      // first, another one when that leads back to a block already passed. A pair may be taken
      // across the two sides, so a block the ring cannot reach on this side is sought again after
      // a turn of the pile (T).
      const ringed = async () => (await blocksOnBoard()).find((block) => block.focus)?.name;
      const steer = async (name) => {
        for (let side = 0; side < 2; ++side) {
          const target = await probe.locate(name, 0);
          const passed = [];
          for (let step = 0; step < 60; ++step) {
            if ((await ringed()) === name) return;
            const at = await probe.locate('focus', 0);
            passed.push(await ringed());
            const dx = target.x - at.x, dy = target.y - at.y;
            const across = dx > 0 ? 'ArrowRight' : 'ArrowLeft', along = dy > 0 ? 'ArrowDown' : 'ArrowUp';
            const back = { ArrowRight: 'ArrowLeft', ArrowLeft: 'ArrowRight', ArrowUp: 'ArrowDown', ArrowDown: 'ArrowUp' };
            const ways = Math.abs(dx) > Math.abs(dy) ? [across, along, back[along], back[across]] : [along, across, back[across], back[along]];
            for (const way of ways) {
              await press(way);
              if (!passed.includes(await ringed())) break;
            }
          }
          await press('t');
          await waitFramesMore(60);
        }
        assert.fail(`the ring never reached ${name} on either side`);
      };
      await steer(pair[0]);
      await press('Enter');
      assert.deepEqual((await blocksOnBoard()).filter((block) => block.select).map((block) => block.name), [pair[0]],
        'Enter selected the ringed block');
      await steer(pair[1]);
      await press(' ');
      // The pair shrinks away with the selection on it.
      await until('Space on its twin to take the pair away', async () => (await probe.count('select')) === 0);
      assert.equal(await probe.count('focus'), 0, 'the ring left with its block');
    });
  });

  await check('nothing went wrong on the page', async () => {
    assert.deepEqual(pageErrors, []);
  });

  await check('over a phone\'s 1.6 Mbit/s, 150 ms link and a 10 Mbit/s, 40 ms one the page shows its first frame (the times are printed)', async () => {
    // The first page's game would draw on meanwhile and take the cores this load is timed on.
    await page.close();
    for (const link of firstFrameLinks) {
      const slow = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      try {
        const slowPage = await slow.newPage();
        const slowErrors = [];
        slowPage.on('pageerror', (error) => slowErrors.push(error.message));
        // Notes the first drawn frame within one animation frame, in ms from the navigation's start.
        await slowPage.addInitScript(() => {
          const look = () => {
            if (window.Module && Module.calledRun && Module._pyramids_frames() > 0) window.pyramidsFirstFrameAt = performance.now();
            else requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        });
        const cdp = await slow.newCDPSession(slowPage);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: link.latency, downloadThroughput: link.bits / 8, uploadThroughput: link.bits / 8 });
        await slowPage.goto(origin, { timeout });
        const at = (await (await slowPage.waitForFunction(() => window.pyramidsFirstFrameAt, null, { timeout })).jsonValue()) / 1000;
        console.log(`${link.label}: ${at.toFixed(2)} s (splash; goal ${link.goal} s, ${verdict(at, link.goal)})`);
        assert.deepEqual(slowErrors, []);
      } finally {
        await slow.close();
      }
    }
    // In Japanese the menu's first frame drawn with its font: the frame after the font arrived.
    try {
      accessSync(path.join(servedDir, 'fonts/cjk/Japanese.otf'));
    } catch {
      return;
    }
    const slowJapanese = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'ja-JP' });
    try {
      const slowPage = await slowJapanese.newPage();
      await slowPage.addInitScript(() => {
        let arrivedAt = 0;
        const look = () => {
          const frames = window.Module && Module.calledRun ? Module._pyramids_frames() : 0;
          const font = performance.getEntriesByType('resource').some((e) => e.name.endsWith('/fonts/cjk/Japanese.otf'));
          if (font && !arrivedAt) arrivedAt = frames;
          if (arrivedAt && frames > arrivedAt + 1) window.pyramidsFirstFrameAt = performance.now();
          else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      });
      const link = await slowJapanese.newCDPSession(slowPage);
      await link.send('Network.enable');
      await link.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
      await slowPage.goto(origin + '?scene=mainmenu', { timeout });
      const at = await slowPage.waitForFunction(() => window.pyramidsFirstFrameAt, null, { timeout });
      console.log(`throttled first Japanese frame: ${((await at.jsonValue()) / 1000).toFixed(2)} s (10 Mbit/s, 40 ms, main menu with its font)`);
    } finally {
      await slowJapanese.close();
    }
  });
} catch (error) {
  ++failed;
  console.log(`not ok - the page could not be driven\n  ${String(error.stack || error).replace(/\n/g, '\n  ')}`);
} finally {
  await browser.close();
  server.close();
  rmSync(servedDir, { recursive: true, force: true });
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
