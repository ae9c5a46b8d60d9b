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
//   - the game starts in the splash, and a preference it wrote (the main menu's launch counter)
//     is still there after a reload, read back from IndexedDB before the menu counts again.
// With PYRAMIDS_SHOTS set to a folder it also saves the page's pictures there (a large and a
// small board, the map, the new-game screen and the main menu, in English and Russian), for
// judging the layout at phone size.
// It asks the game through its read-only probe (Module.ccall of pyramids_*). Without chromium or
// playwright-core it fails, or skips with exit code 77 outside CI (CI=true makes it fail).
import assert from 'node:assert/strict';
import { accessSync, constants, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serve } from '../server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = process.argv[2];
const inCi = Boolean(process.env.CI);
const timeout = 120_000;  // SwiftShader on two busy cores is slow to start
const downloadBudget = 1_500_000;  // bytes of gzip, over every file the page fetches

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
async function ask(expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}
const call = (fn, type, ...args) =>
  ask(`Module.ccall(${JSON.stringify(fn)}, ${JSON.stringify(type)}, ${JSON.stringify(args.map((a) => typeof a))}, ${JSON.stringify(args)})`);
const probe = {
  frames: () => ask('window.Module && Module.calledRun ? Module._pyramids_frames() : 0'),
  scene: () => call('pyramids_scene', 'string'),
  language: () => call('pyramids_language', 'string'),
  count: (name) => call('pyramids_count', 'number', name),
  pref: (key) => call('pyramids_pref', 'number', key),
  audio: () => ask('Module.pyramidsAudioStates()'),
  async locate(name, index) {
    const at = await call('pyramids_locate', 'string', name, index);
    if (!at) return null;
    const [x, y] = at.split(' ').map(Number);
    return { x, y };
  },
};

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

// What the canvas shows, worked out by the browser's own PNG decoder: how varied the picture is
// and how much of each given point's neighbourhood is the ivory of a block's face.
async function picture(png, points) {
  const analyse = async ([data, spots]) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data: rgba, width, height } = context.getImageData(0, 0, image.width, image.height);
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
    const ivory = (r, g, b) => r > 200 && g > 185 && b > 150 && r >= g - 8 && g >= b - 8 && r - b < 80;
    const ivoryShare = spots.map(({ x, y }) => {
      let hits = 0;
      let all = 0;
      const cx = Math.round(x * width / window.innerWidth);
      const cy = Math.round(y * height / window.innerHeight);
      for (let py = cy - 12; py <= cy + 12; ++py) {
        for (let px = cx - 12; px <= cx + 12; ++px) {
          if (px < 0 || py < 0 || px >= width || py >= height) continue;
          const i = (py * width + px) * 4;
          ++all;
          if (ivory(rgba[i], rgba[i + 1], rgba[i + 2])) ++hits;
        }
      }
      return all ? hits / all : 0;
    });
    return { width, height, colours: colours.size, spread: Math.sqrt(squares / n - (sum / n) ** 2), ivoryShare };
  };
  return ask(`(${analyse})(${JSON.stringify([png.toString('base64'), points])})`);
}

const server = await serve(pageDir, 0);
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
const page = await context.newPage();
cdp = await context.newCDPSession(page);
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(error.message));
page.on('console', (message) => {
  if (message.type() === 'error') pageErrors.push(message.text());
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
  const firstLoad = fetched.slice();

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

  // Free blocks carry a "mark"; their places on the page are where the tap goes.
  const marks = [];
  for (let i = 0, n = await probe.count('mark'); i < n; ++i) {
    const at = await probe.locate('mark', i);
    if (at) marks.push(at);
  }

  await check('the canvas shows the board: a varied picture with ivory blocks where the marks are', async () => {
    assert.ok(marks.length >= 4, `only ${marks.length} free blocks located`);
    const shot = await picture(await page.screenshot(), marks);
    assert.equal(shot.width, 720);
    assert.ok(shot.colours > 300, `${shot.colours} colours: the canvas looks blank`);
    assert.ok(shot.spread > 20, `brightness spread ${shot.spread.toFixed(1)}: the canvas looks flat`);
    const onBlocks = shot.ivoryShare.filter((share) => share > 0.3).length;
    assert.ok(onBlocks >= marks.length / 2, `only ${onBlocks} of ${marks.length} free blocks look like blocks: ${shot.ivoryShare.map((s) => s.toFixed(2))}`);
  });

  // Two places are on the same block when nearer than half a block's width: some 22 pixels on
  // d3, whose pile the camera frames to fill the phone's width.
  const sameBlock = (a, b) => Math.hypot(a.x - b.x, a.y - b.y) < 22;

  let tapped = null;
  await check('a touch tap on a free block selects that block', async () => {
    assert.equal(await probe.count('select'), 0);
    assert.deepEqual(await probe.audio(), ['suspended'], 'sound before any gesture');
    // A block free only from the back cannot be taken from the front: try the marks in turn.
    for (const at of marks) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
      await waitFramesMore(2);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await waitFramesMore(4);
      if ((await probe.count('select')) === 1) {
        tapped = at;
        break;
      }
    }
    assert.ok(tapped, `no tap on any of the ${marks.length} free blocks selected one`);
    // The selection sits on the tapped block, not on a neighbour.
    const selection = await probe.locate('select', 0);
    assert.ok(sameBlock(selection, tapped),
      `the selection is at ${JSON.stringify(selection)}, the tap was at ${JSON.stringify(tapped)}`);
  });

  await check('the first touch lets the sound play', async () => {
    await until('the sound to run', async () => (await probe.audio()).join() === 'running');
  });

  await check('a mouse click on another free block acts as a tap', async () => {
    assert.ok(tapped, 'no block was selected by touch');
    const selection = async () => ({ count: await probe.count('select'), at: await probe.locate('select', 0) });
    const before = await selection();
    // It moves the selection there, or takes the pair away; a block free only behind does nothing.
    for (const at of marks) {
      if (sameBlock(at, tapped)) continue;
      await page.mouse.click(at.x, at.y);
      await waitFramesMore(4);
      const after = await selection();
      if (after.count !== before.count) return;
      if (sameBlock(after.at, at)) return;
    }
    assert.fail('no click on a free block changed the selection');
  });

  await check('the phone\'s back button opens the exit dialog, as Escape does', async () => {
    assert.equal(await probe.count('levelExitMessage'), 0);
    await page.goBack();
    await waitFramesMore(3);
    assert.equal(await probe.count('levelExitMessage'), 1);
    assert.equal(await probe.scene(), 'dualSideGame', 'the page itself must not go back');
  });

  const fps = await (async () => {
    const start = await probe.frames();
    const began = Date.now();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    return ((await probe.frames()) - start) / ((Date.now() - began) / 1000);
  })();
  console.log(`# the game scene draws ${fps.toFixed(1)} frames per second here (720 x 1280, SwiftShader)`);

  await check('the game starts in the splash, and a preference survives a reload (IndexedDB)', async () => {
    await page.goto(origin);
    await waitForFrames(1);
    assert.equal(await probe.scene(), 'splash');
    await waitForScene('mainmenu');
    await waitFramesMore(2);
    const launches = await probe.pref('GameLaunch');
    assert.ok(launches > 0, 'the main menu counted no launch');
    await until('the copy to IndexedDB', () => ask('Module.pyramidsStorage.copies > 0 && Module.pyramidsStorage.idle()'));

    await page.reload();
    await waitForFrames(1);
    assert.equal(await probe.scene(), 'splash');
    assert.equal(await probe.pref('GameLaunch'), launches, 'the counter was not read back after the reload');
    await waitForScene('mainmenu');
    await waitFramesMore(2);
    assert.ok((await probe.pref('GameLaunch')) > launches, 'the main menu did not count on from the stored value');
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

  await check('nothing went wrong on the page', async () => {
    assert.deepEqual(pageErrors, []);
  });
} catch (error) {
  ++failed;
  console.log(`not ok - the page could not be driven\n  ${String(error.stack || error).replace(/\n/g, '\n  ')}`);
} finally {
  await browser.close();
  server.close();
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
